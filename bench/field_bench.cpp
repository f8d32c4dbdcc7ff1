// What a one-line field costs as its text grows. First a bare QLineEdit, which lays out and
// draws its whole text on every change and paint: the length where that stays well inside a
// frame decides how much of a text a field gives its view at once. Then the program's own
// field at 1,000, 100,000 and 1,000,000 characters: a typed character, Backspace, a caret move
// and a selection step, each timed alone, and the heap the field takes for its text, each set
// against the same field at 1,000 characters in the same run.

#include "qt_main.h"

#include "framework/controls/textcontrols.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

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
        for (int n : {1'000, 16'000, 128'000, 1'000'000}) b->Args({n, wide});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FieldRepaint)->Apply(sizes);
BENCHMARK(BM_FieldTypeOne)->Apply(sizes);
BENCHMARK(BM_FieldSetText)->Apply(sizes);

std::int64_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<std::int64_t>(m.uordblks + m.hblkhd);
}

struct KeyCost {
    double character, backspace, move, select;  // median milliseconds
    double worst;                               // the slowest keystroke of all
    std::int64_t heap;                          // bytes the field holds for its text and view
    std::size_t bytes;                          // the text's UTF-8 bytes
};

// Each key is pressed and drawn alone and timed; its pair undoes it (Backspace, then the
// character it took typed again; Left then Right; Shift+Left then Shift+Right), so the field's
// state does not grow, and a full field stays within its limit. The caret stands after the
// ")" at 10, near the start, where an edit moves the most of the text behind it.
KeyCost keyCost(int n) {
    const std::string text = sample(n, true).toStdString();
    const std::int64_t before = heapInUse();
    auto field = std::make_unique<fw::TextField>();
    field->widget()->resize(575, 70);
    field->widget()->show();
    field->SetText(text);
    field->SetFocus();
    field->SetSelStart(10);  // after "Len(\"あa1\")"
    QApplication::processEvents();
    field->widget()->repaint();
    KeyCost cost{};
    cost.heap = heapInUse() - before;
    cost.bytes = text.size();
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& typed) {
        QKeyEvent e(QEvent::KeyPress, key, modifiers, typed);
        const auto start = std::chrono::steady_clock::now();
        QApplication::sendEvent(field->widget(), &e);
        field->widget()->repaint();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        cost.worst = std::max(cost.worst, ms);
        return ms;
    };
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    std::vector<double> typed, erased, moved, selected;
    for (int i = 0; i < 31; ++i) {
        erased.push_back(press(Qt::Key_Backspace, {}, {}));
        typed.push_back(press(Qt::Key_ParenRight, {}, QStringLiteral(")")));
        moved.push_back(press(Qt::Key_Left, {}, {}));
        moved.push_back(press(Qt::Key_Right, {}, {}));
        selected.push_back(press(Qt::Key_Left, Qt::ShiftModifier, {}));
        selected.push_back(press(Qt::Key_Right, Qt::ShiftModifier, {}));
    }
    if (field->Text() != text) std::fprintf(stderr, "the field's text changed while timed\n");
    cost.character = median(typed);
    cost.backspace = median(erased);
    cost.move = median(moved);
    cost.select = median(selected);
    return cost;
}

std::string cell(double ms, double baseMs) {
    char out[32];
    std::snprintf(out, sizeof out, "%6.3f (%4.1fx)", ms, ms / baseMs);
    return out;
}

void printKeyCosts() {
    std::printf(
        "\nThe program's field, mixed Japanese and ASCII text, caret near the start\n"
        "(median ms a keystroke, drawing included; x: against the field at 1,000 characters)\n");
    std::printf("  %9s  %14s  %14s  %14s  %14s  %8s  %10s  %8s  %6s\n", "chars", "character",
                "Backspace", "caret move", "select step", "slowest", "heap", "per byte", "heap x");
    keyCost(1'000);  // the first field also loads the fonts and the style
    const KeyCost base = keyCost(1'000);
    for (int n : {1'000, 100'000, 1'000'000}) {
        const KeyCost c = n == 1'000 ? base : keyCost(n);
        std::printf("  %9d  %14s  %14s  %14s  %14s  %8.2f  %6.2f MiB  %8.2f  %5.0fx\n", n,
                    cell(c.character, base.character).c_str(),
                    cell(c.backspace, base.backspace).c_str(), cell(c.move, base.move).c_str(),
                    cell(c.select, base.select).c_str(), c.worst,
                    static_cast<double>(c.heap) / 1048576.0,
                    static_cast<double>(c.heap) / static_cast<double>(c.bytes),
                    static_cast<double>(c.heap) / static_cast<double>(base.heap));
    }
}

}  // namespace

// Measured under a real display where there is one; offscreen otherwise, as the others run.
int main(int argc, char** argv) { return runBenchmarksInQt(argc, argv, true, printKeyCosts); }
