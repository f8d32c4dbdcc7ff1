// What a one-line field costs to redraw and to edit as its text grows: the size where both
// stay well inside a frame decides the longest text a field takes from the user.

#include "qt_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <cstdlib>
#include <memory>

namespace {

QString sample(int n, bool wide) {
    // Mixed text shapes slower than plain ASCII; the Japanese UI sees both.
    const QString unit = wide ? QStringLiteral("Len(\"あa1\")+") : QStringLiteral("a");
    QString s;
    s.reserve(n + unit.size());
    while (s.size() < n) s += unit;
    s.truncate(n);
    return s;
}

std::unique_ptr<QLineEdit> shownField(int n, bool wide) {
    auto edit = std::make_unique<QLineEdit>();
    edit->setMaxLength(INT_MAX);
    edit->resize(300, 24);
    edit->show();
    edit->setText(sample(n, wide));
    edit->setCursorPosition(n);
    QApplication::processEvents();
    return edit;
}

// One full redraw of a field holding n characters, the caret at the end.
void BM_FieldRepaint(benchmark::State& state) {
    auto edit = shownField(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) edit->repaint();
}

// One typed character and its redraw; the character is taken back outside the timing so
// the text keeps its size.
void BM_FieldTypeOne(benchmark::State& state) {
    auto edit = shownField(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
        QApplication::sendEvent(edit.get(), &press);
        edit->repaint();
        state.PauseTiming();
        edit->backspace();
        state.ResumeTiming();
    }
}

// Setting the whole text, as a paste over a selection does, and its redraw.
void BM_FieldSetText(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto edit = shownField(0, false);
    const QString text = sample(n, state.range(1) != 0);
    for (auto _ : state) {
        edit->setText(text);
        edit->repaint();
        state.PauseTiming();
        edit->clear();
        state.ResumeTiming();
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int wide : {0, 1})
        for (int n : {10, 1'000, 4'000, 16'000, 32'000, 64'000, 128'000}) b->Args({n, wide});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FieldRepaint)->Apply(sizes);
BENCHMARK(BM_FieldTypeOne)->Apply(sizes);
BENCHMARK(BM_FieldSetText)->Apply(sizes);

}  // namespace

// Measured under a real display where there is one; offscreen otherwise, as the others run.
int main(int argc, char** argv) { return runBenchmarksInQt(argc, argv, true); }
