// The file dump: making its text against `xxd -c 8` on the same file, the time from a chosen
// file to its first lines drawn, the longest block of the event loop while scrolling from top
// to bottom, and the heap that showing a file adds. Each figure is set against a baseline
// measured in the same run (xxd, or a 1 KiB file), at several sizes.

#include "framework/controls/lineview.h"
#include "framework/services/seams.h"
#include "main/program.h"
#include "tools/dump.h"
#include "tools/file_types.h"
#include "tools/tool_pages.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::int64_t kMiB = 1024 * 1024;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

template <class F>
double bestOf(int runs, F f) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        f();
        best = std::min(best, msSince(start));
    }
    return best;
}

// Random bytes, or a sparse file of zero bytes that takes no room.
std::string makeFile(const QTemporaryDir& dir, const std::string& name, std::int64_t size, bool random) {
    const QString path = dir.filePath(QString::fromStdString(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) std::abort();
    if (random) {
        std::mt19937_64 rng(42);
        std::vector<std::uint64_t> chunk(kMiB / 8);
        for (std::int64_t done = 0; done < size; done += kMiB) {
            for (auto& v : chunk) v = rng();
            f.write(reinterpret_cast<const char*>(chunk.data()), std::min(kMiB, size - done));
        }
    } else {
        f.resize(size);
    }
    return path.toStdString();
}

std::int64_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<std::int64_t>(m.uordblks + m.hblkhd);
}

std::string sizeName(std::int64_t bytes) {
    if (bytes >= 1024 * kMiB) return std::to_string(bytes / (1024 * kMiB)) + " GiB";
    if (bytes >= kMiB) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes / 1024) + " KiB";
}

void textAgainstXxd(const QTemporaryDir& dir) {
    std::printf("Making the dump text\n");
    const std::string path = makeFile(dir, "random16.bin", 16 * kMiB, true);
    const auto dump = kestrin::tools::DumpLines::open(path);
    std::string out(static_cast<std::size_t>(dump->textSize()), '\0');
    const double ours = bestOf(5, [&] { dump->text({}, dump->end(), '\r', out.data()); });
    std::printf("  16 MiB of random bytes, whole text (%s): %.1f ms\n", sizeName(dump->textSize()).c_str(), ours);
    if (std::system("command -v xxd > /dev/null 2>&1") == 0) {
        const std::string command = "xxd -c 8 '" + path + "' > /dev/null";
        const double xxd = bestOf(5, [&] {
            if (std::system(command.c_str()) != 0) std::abort();
        });
        std::printf("  xxd -c 8 on the same file: %.1f ms; xxd / ours = %.1f\n", xxd, xxd / ours);
    } else {
        std::printf("  xxd is not installed: the ratio is skipped\n");
    }
    // The same work per byte whatever the size: texts made 8192 lines at a time.
    for (const std::int64_t size : {16 * kMiB / 10, 16 * kMiB, 160 * kMiB}) {
        const auto lines = kestrin::tools::DumpLines::open(makeFile(dir, "sparse" + std::to_string(size), size, false));
        std::string chunk(static_cast<std::size_t>(lines->textSize({0, 0}, {8192, 0})), '\0');
        const double t = bestOf(3, [&] {
            for (std::int64_t first = 0; first + 8192 < lines->lineCount(); first += 8192)
                lines->text({first, 0}, {first + 8192, 0}, '\r', chunk.data());
        });
        std::printf("  %8s in pieces: %.2f ns a byte of the file\n", sizeName(size).c_str(), t * 1e6 / static_cast<double>(size));
    }
}

struct Shown {
    double firstLinesMs;
    std::int64_t heapAdded;
};

class Page {
public:
    Page() {
        kestrin::FileTypes::initialize();
        w_->widget()->show();
        w_->control<fw::PagePanel>("PP").SetValue(2);
        pages_.dumpArea.SetEnabled(true);
    }

    // From the chosen file to its first lines drawn; the heap is measured against the dump of a
    // tiny file shown before, so what a previous dump held does not count.
    Shown show(const std::string& path, const std::string& baseline) {
        choose(baseline);
        const std::int64_t before = heapInUse();
        const auto start = Clock::now();
        choose(path);
        return {msSince(start), heapInUse() - before};
    }

    // The steps while the view goes from its first line to its last: by the scroll bar, in a
    // thousand steps, by Page Down from the start, and by the End key. Each step is one event
    // and the drawing it causes.
    std::vector<double> scrollSteps(const std::string& path) {
        choose(path);
        fw::LineView& v = view();
        QScrollBar* bar = v.verticalScrollBar();
        std::vector<double> steps;
        auto step = [&](auto act) {
            const auto start = Clock::now();
            act();
            v.viewport()->repaint();
            QApplication::processEvents();
            steps.push_back(msSince(start));
        };
        for (int i = 0; i <= 1000; ++i) step([&] { bar->setValue(static_cast<int>(static_cast<std::int64_t>(bar->maximum()) * i / 1000)); });
        step([&] { key(Qt::Key_Home); });
        for (int i = 0; i < 200; ++i) step([&] { key(Qt::Key_PageDown); });
        step([&] { key(Qt::Key_End); });
        std::sort(steps.begin(), steps.end());
        return steps;
    }

private:
    void choose(const std::string& path) {
        dialog_->setAnswer(path);
        pages_.OBB_Action(pages_.openFile);
        view().viewport()->repaint();
    }
    fw::LineView& view() { return *pages_.dumpArea.widget()->findChild<fw::LineView*>(); }
    void key(Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&view(), &press);
    }

    fw::ScopedFake<fw::FakeOpenDialog> dialog_;
    fw::ScopedFake<fw::FakeClipboard> clipboard_;
    fw::ScopedFake<fw::FakeSpeech> speech_;
    fw::ScopedFake<fw::FakeSoundOutput> sound_;
    std::unique_ptr<kestrin::MW> w_ = kestrin::makeMainWindow();
    kestrin::ToolPages& pages_ = w_->page<kestrin::ToolPages>();
};

void showing(const QTemporaryDir& dir) {
    Page page;
    const std::string tiny = makeFile(dir, "tiny.wav", 1024, true);
    std::printf("\nShowing a chosen file (sparse files but the 1 KiB one)\n");
    std::printf("  %8s  %14s  %8s  %10s  %s\n", "size", "first lines", "vs 1 KiB", "heap added", "clipboard");
    double baseline = 0;
    for (const std::int64_t size : std::vector<std::int64_t>{1024, 10 * kMiB, 100 * kMiB, 300 * kMiB, 1024 * kMiB, 16 * 1024 * kMiB}) {
        const std::string path = size == 1024 ? makeFile(dir, "other.wav", 1024, true)
                                              : makeFile(dir, "show" + std::to_string(size) + ".wav", size, false);
        double best = 1e300;
        std::int64_t heap = 0;
        for (int run = 0; run < 5; ++run) {
            const Shown s = page.show(path, tiny);
            best = std::min(best, s.firstLinesMs);
            heap = std::max(heap, s.heapAdded);
        }
        if (size == 1024) baseline = best;
        // A text too large for the clipboard is refused with a message box, which is part of the time.
        const bool offered = kestrin::tools::DumpLines::open(path)->textSize() <= fw::Clipboard::kLargestText;
        std::printf("  %8s  %11.2f ms  %7.1fx  %7lld KiB  %s\n", sizeName(size).c_str(), best, best / baseline,
                    static_cast<long long>(heap / 1024), offered ? "offered lazily" : "too large: told so");
    }
    std::printf("\nScrolling from the top to the bottom: steps of the event loop\n");
    const std::vector<double> small = page.scrollSteps(makeFile(dir, "scroll1.wav", kMiB, true));
    const std::vector<double> large = page.scrollSteps(makeFile(dir, "scroll1g.wav", 1024 * kMiB, false));
    const auto median = [](const std::vector<double>& v) { return v[v.size() / 2]; };
    std::printf("  1 MiB: median %.2f ms, longest %.2f ms\n", median(small), small.back());
    std::printf("  1 GiB: median %.2f ms, longest %.2f ms (median %.1fx the 1 MiB one)\n", median(large),
                large.back(), median(large) / median(small));
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    textAgainstXxd(dir);
    showing(dir);
    return 0;
}
