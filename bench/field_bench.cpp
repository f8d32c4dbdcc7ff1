// What a one-line field costs as its text grows. First a bare QLineEdit, which lays out and
// draws its whole text on every change and paint: the length where that stays well inside a
// frame decides how much of a text a field gives its view at once. Then, in one run, a plain
// QLineEdit and the program's own field at 1,000 characters, and the field at 10,000, 100,000
// and 1,000,000: a typed character, Backspace, a caret move and a selection step, each timed
// alone with the paint it causes, and the heap each takes; then the commands that move a whole
// long text at once: a paste of 1,000,000 characters and its undo, select-all and cut.

#include "qt_main.h"

#include "framework/controls/textcontrols.h"
#include "framework/services/seams.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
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

// One full redraw of a line edit holding n characters, the caret at the end.
void BM_LineEditRepaint(benchmark::State& state) {
    auto edit = shownField(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) edit->repaint();
}

// One typed character and its redraw; the character is taken back outside the timing so
// the text keeps its size.
void BM_LineEditTypeOne(benchmark::State& state) {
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
void BM_LineEditSetText(benchmark::State& state) {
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

BENCHMARK(BM_LineEditRepaint)->Apply(sizes);
BENCHMARK(BM_LineEditTypeOne)->Apply(sizes);
BENCHMARK(BM_LineEditSetText)->Apply(sizes);

std::int64_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<std::int64_t>(m.uordblks + m.hblkhd);
}

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The paints a view gets: each timed key must have drawn what it changed.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// One field under the keys: the program's or a plain line edit, shown, its text and where its
// caret stands put back before each round.
struct Subject {
    const char* name = "";
    int chars = 0;
    QWidget* view = nullptr;
    std::function<QString()> text;
    std::function<void(int)> putCaret;
    std::int64_t heap = 0;
    std::vector<double> typed, erased, moved, selected;
    double worst = 0;
    int unpainted = 0;
};

// A key as the user gives it: press and release reach the view, then the event loop runs once,
// as before the next frame, and so paints what the key changed.
struct Pressed {
    double ms;
    bool painted;
};

Pressed press(QWidget* view, Qt::Key key, Qt::KeyboardModifiers modifiers,
              const QString& typed = {}) {
    PaintCounter counter;
    view->installEventFilter(&counter);
    QKeyEvent down(QEvent::KeyPress, key, modifiers, typed);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, typed);
    const auto start = Clock::now();
    QApplication::sendEvent(view, &down);
    QApplication::sendEvent(view, &up);
    QApplication::processEvents();
    const double ms = msSince(start);
    view->removeEventFilter(&counter);
    return {ms, counter.paints > 0};
}

void focus(QWidget* view) {
    view->window()->activateWindow();
    view->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

// The caret stands after the ")" at 10, near the start, where an edit moves the most of the
// text behind it. Each key's pair undoes it (Backspace, then the character it took typed again;
// Left then Right; Shift+Left then Shift+Right), so the text keeps its size and a full field
// stays within its limit.
constexpr int kCaret = 10;  // after "Len(\"あa1\")"

void pressPairs(Subject& s, int pairs) {
    focus(s.view);
    s.putCaret(kCaret);
    QApplication::processEvents();
    const auto key = [&](std::vector<double>& into, Qt::Key k, Qt::KeyboardModifiers m,
                         const QString& typed = {}) {
        const Pressed p = press(s.view, k, m, typed);
        if (!p.painted) ++s.unpainted;
        s.worst = std::max(s.worst, p.ms);
        into.push_back(p.ms);
    };
    for (int i = 0; i < pairs; ++i) {
        key(s.erased, Qt::Key_Backspace, {});
        key(s.typed, Qt::Key_ParenRight, {}, QStringLiteral(")"));
        key(s.moved, Qt::Key_Left, {});
        key(s.moved, Qt::Key_Right, {});
        key(s.selected, Qt::Key_Left, Qt::ShiftModifier);
        key(s.selected, Qt::Key_Right, Qt::ShiftModifier);
    }
}

// The field or line edit at its size in its own window, 575 × 70 as page 4's fields, with the
// heap it took once shown and drawn.
struct Made {
    std::unique_ptr<fw::TextField> field;
    std::unique_ptr<QLineEdit> edit;
};

Subject makeField(Made& made, int n) {
    const std::string text = sample(n, true).toStdString();
    const std::int64_t before = heapInUse();
    made.field = std::make_unique<fw::TextField>();
    fw::TextField* f = made.field.get();
    f->widget()->resize(575, 70);
    f->widget()->show();
    f->SetText(text);
    f->SetSelStart(kCaret);
    focus(f->widget());
    f->widget()->repaint();
    Subject s;
    s.name = "field";
    s.chars = n;
    s.view = f->widget();
    s.text = [f] { return QString::fromStdString(f->Text()); };
    s.putCaret = [f](int at) { f->SetSelStart(at); };
    s.heap = heapInUse() - before;
    return s;
}

// A plain line edit given the field's font, so that both lay out the same glyphs.
Subject makeLineEdit(Made& made, int n, const QFont& font) {
    const QString text = sample(n, true);
    const std::int64_t before = heapInUse();
    made.edit = std::make_unique<QLineEdit>();
    QLineEdit* e = made.edit.get();
    e->setMaxLength(INT_MAX);
    e->setFont(font);
    e->resize(575, 70);
    e->show();
    e->setText(text);
    e->setCursorPosition(kCaret);
    focus(e);
    e->repaint();
    Subject s;
    s.name = "line edit";
    s.chars = n;
    s.view = e;
    s.text = [e] { return e->text(); };
    s.putCaret = [e](int at) { e->setCursorPosition(at); };
    s.heap = heapInUse() - before;
    return s;
}

struct Medians {
    double character, backspace, move, select;
};

Medians medians(const Subject& s) {
    return {median(s.typed), median(s.erased), median(s.moved), median(s.selected)};
}

std::string cell(double ms, double baseMs) {
    char out[32];
    if (baseMs > 0) std::snprintf(out, sizeof out, "%6.3f (%4.2fx)", ms, ms / baseMs);
    else std::snprintf(out, sizeof out, "%6.3f        ", ms);
    return out;
}

void printRow(const Subject& s, const Medians& m, const Medians* against) {
    const auto c = [&](double ms, double Medians::*base) {
        return cell(ms, against ? against->*base : 0);
    };
    std::printf(
        "  %-9s  %9d  %15s  %15s  %15s  %15s  %7.2f  %6.2f MiB  %7.1f\n", s.name, s.chars,
        c(m.character, &Medians::character).c_str(), c(m.backspace, &Medians::backspace).c_str(),
        c(m.move, &Medians::move).c_str(), c(m.select, &Medians::select).c_str(), s.worst,
        static_cast<double>(s.heap) / 1048576.0, static_cast<double>(s.heap) / (s.chars * 1.0));
}

void printKeyCosts() {
    {
        // The first field and line edit load the fonts and the style.
        Made warm;
        Subject f = makeField(warm, 1'000);
        Subject e = makeLineEdit(warm, 1'000, f.view->font());
        pressPairs(f, 5);
        pressPairs(e, 5);
    }
    std::vector<Made> made(5);
    std::vector<Subject> subjects;
    subjects.push_back(makeField(made[0], 1'000));
    subjects.push_back(makeLineEdit(made[1], 1'000, subjects[0].view->font()));
    for (int i = 0, n = 10'000; n <= 1'000'000; ++i, n *= 10)
        subjects.push_back(makeField(made[static_cast<std::size_t>(i) + 2], n));
    std::vector<QString> texts;
    for (const Subject& s : subjects) texts.push_back(s.text());
    // Rounds that take every subject in turn, so that a change in the machine's load falls on
    // all of them alike.
    for (int round = 0; round < 7; ++round)
        for (Subject& s : subjects) pressPairs(s, 9);
    for (std::size_t i = 0; i < subjects.size(); ++i)
        if (subjects[i].text() != texts[i])
            std::fprintf(stderr, "the %s's text changed while timed\n", subjects[i].name);

    std::printf(
        "\nKeystrokes, mixed Japanese and ASCII text, caret near the start: median ms of "
        "%zu a key,\npaint included; x: the field at 1,000 against the line edit, each longer "
        "field against\nthe one a tenth its size\n",
        subjects[0].typed.size());
    std::printf("  %-9s  %9s  %15s  %15s  %15s  %15s  %7s  %10s  %7s\n", "", "chars", "character",
                "Backspace", "caret move", "select step", "slowest", "heap", "per char");
    std::vector<Medians> m;
    for (const Subject& s : subjects) m.push_back(medians(s));
    printRow(subjects[1], m[1], nullptr);
    printRow(subjects[0], m[0], &m[1]);
    printRow(subjects[2], m[2], &m[0]);
    for (std::size_t i = 3; i < subjects.size(); ++i) printRow(subjects[i], m[i], &m[i - 1]);
    const Medians& a = m[2];
    const Medians& z = m.back();
    std::printf("  1,000,000 against 10,000: %.2fx %.2fx %.2fx %.2fx\n", z.character / a.character,
                z.backspace / a.backspace, z.move / a.move, z.select / a.select);
    const Medians& f = m[0];
    const Medians& e = m[1];
    const double worstRatio = std::max({f.character / e.character, f.backspace / e.backspace,
                                        f.move / e.move, f.select / e.select});
    std::printf("  the field against the line edit at 1,000: %.2fx at the most (the aim: 1.2x)\n",
                worstRatio);
    std::printf("  the slowest keystroke at 1,000,000: %.2f ms (a frame: 16 ms)\n",
                subjects.back().worst);
    for (const Subject& s : subjects)
        if (s.unpainted)
            std::printf("  %s at %d: %d keystrokes painted nothing\n", s.name, s.chars,
                        s.unpainted);
}

// The commands that move a whole text of 1,000,000 characters at once, each one keystroke with
// its paint: a paste into an empty field and its undo, and select-all, cut and the cut's undo
// in a full one. Each run ends where it began.
void printWholeTextCosts() {
    constexpr int kLong = 1'000'000;
    const std::string text = sample(kLong, true).toStdString();
    std::vector<double> pasted, pasteUndone, selected, cut, cutUndone;
    bool kept = true;
    {
        fw::TextField field;
        field.widget()->resize(575, 70);
        field.widget()->show();
        focus(field.widget());
        QWidget* v = field.widget();
        for (int i = 0; i < 7; ++i) {
            fw::services().clipboard().setText(text);
            pasted.push_back(press(v, Qt::Key_V, Qt::ControlModifier).ms);
            kept = kept && field.Text().size() == text.size();
            pasteUndone.push_back(press(v, Qt::Key_Z, Qt::ControlModifier).ms);
            kept = kept && field.Text().empty();
        }
    }
    {
        fw::TextField field;
        field.widget()->resize(575, 70);
        field.widget()->show();
        field.SetText(text);
        focus(field.widget());
        QWidget* v = field.widget();
        for (int i = 0; i < 7; ++i) {
            selected.push_back(press(v, Qt::Key_A, Qt::ControlModifier).ms);
            cut.push_back(press(v, Qt::Key_X, Qt::ControlModifier).ms);
            kept = kept && field.Text().empty();
            cutUndone.push_back(press(v, Qt::Key_Z, Qt::ControlModifier).ms);
            kept = kept && field.Text() == text;
        }
    }
    if (!kept) std::fprintf(stderr, "a whole-text command did not do what it should\n");
    std::printf(
        "\nWhole texts of 1,000,000 characters, one keystroke each with its paint "
        "(median and slowest ms of %zu)\n",
        pasted.size());
    const auto row = [](const char* what, const std::vector<double>& v) {
        std::printf("  %-24s %8.2f %8.2f\n", what, median(v),
                    *std::max_element(v.begin(), v.end()));
    };
    row("paste", pasted);
    row("undo of the paste", pasteUndone);
    row("select all", selected);
    row("cut", cut);
    row("undo of the cut", cutUndone);
    double worst = 0;
    for (const auto* v : {&pasted, &pasteUndone, &selected, &cut, &cutUndone})
        worst = std::max(worst, *std::max_element(v->begin(), v->end()));
    std::printf("  the slowest of these: %.2f ms (a frame: 16 ms)\n", worst);
}

void printFieldCosts() {
    printKeyCosts();
    printWholeTextCosts();
}

}  // namespace

// Measured under a real display where there is one; offscreen otherwise, as the others run.
int main(int argc, char** argv) { return runBenchmarksInQt(argc, argv, true, printFieldCosts); }
