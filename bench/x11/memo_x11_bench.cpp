// "=" on page 1 as the user sees it, from outside the program: the real executable runs under
// the X server that DISPLAY names, the keys reach it as XTest key events, and the time is
// taken from sending the Return key to the window's repaint as the server reports it
// (XDamage on the window). The memo is brought to a fixed count of evaluations first by the
// same keys ("1 + 2 Return"), untimed, then K evaluations are timed at that count:
//
//     bench_memo_x11_bench [--sizes 300,3000,30000] [--presses K] [--shots DIR] [--program PATH]
//
// Two copies of the program run side by side: one holds the memo at the sizes in turn, the
// other is the baseline with an empty memo, its clear button clicked (through XTest) before each
// of its presses. Their presses alternate, so the baseline is taken at the same time as every
// size and drift of the machine falls on both. At each size the memo grows by one evaluation
// per timed press: it holds N to N + K - 1 evaluations while it is timed. After each size the
// memo's whole text is copied (a click into it, Ctrl+A, Ctrl+C), read back from the clipboard
// and its evaluations are counted, so the figures are known to belong to that memo. --shots
// writes a picture of the window (PPM) at each size.
//
// Each copy gets preferences, data and cache folders of its own (with the window's place), so no
// real preferences are read or written.

#include "../median.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Rect {
    int x, y, w, h;
    bool intersects(const XRectangle& r) const {
        return r.x < x + w && x < r.x + r.width && r.y < y + h && y < r.y + r.height;
    }
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
};

// Window coordinates of the page-1 controls the bench looks at or clicks (window/ tables).
constexpr Rect kResult{289, 114, 330, 30};   // ST 2, the result line of the display
constexpr Rect kMemo{23, 56, 190, 338};      // EF0
constexpr Rect kClearMemo{128, 398, 80, 16}; // DeletePB

class Program {
public:
    Program(const fs::path& exe, const fs::path& home, int left, int top) {
        for (const char* sub : {"data", "config", "cache"}) fs::create_directories(home / sub);
        fs::create_directories(home / "data" / "Kestrin");
        std::ofstream(home / "data" / "Kestrin" / "Kestrin.json")
            << "{\"Windowleft\":" << left << ",\"Windowtop\":" << top << "}";
        std::vector<std::string> own = {"XDG_DATA_HOME=" + (home / "data").string(),
                                        "XDG_CONFIG_HOME=" + (home / "config").string(),
                                        "XDG_CACHE_HOME=" + (home / "cache").string(), "QT_QPA_PLATFORM=xcb"};
        std::vector<char*> env;
        for (char** e = environ; *e; ++e) {
            const bool replaced = std::strncmp(*e, "XDG_DATA_HOME=", 14) == 0 ||
                                  std::strncmp(*e, "XDG_CONFIG_HOME=", 16) == 0 ||
                                  std::strncmp(*e, "XDG_CACHE_HOME=", 15) == 0 ||
                                  std::strncmp(*e, "QT_QPA_PLATFORM=", 16) == 0;
            if (!replaced) env.push_back(*e);
        }
        for (std::string& e : own) env.push_back(e.data());
        env.push_back(nullptr);
        const std::string log = (home / "program.log").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        std::string path = exe.string();
        char* args[] = {path.data(), nullptr};
        if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, args, env.data()) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Program() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);  // quits as the File menu does
        waitpid(pid_, nullptr, 0);
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = 0;
};

class Session {
public:
    explicit Session(Display* d) : d_(d) {
        int error = 0;
        if (!XDamageQueryExtension(d_, &damageEvent_, &error)) return;
        int major = 0, minor = 0;
        if (!XTestQueryExtension(d_, &error, &error, &major, &minor)) return;
        own_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(d_, own_, PropertyChangeMask);
        ok_ = true;
    }
    bool ok() const { return ok_; }

    // The program's mapped 660 x 460 top-level window, once it is there.
    bool find(pid_t pid, double timeoutMs) {
        const Atom pidAtom = XInternAtom(d_, "_NET_WM_PID", False);
        const double end = nowMs() + timeoutMs;
        while (nowMs() < end) {
            Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (XQueryTree(d_, DefaultRootWindow(d_), &root, &parent, &children, &count)) {
                for (unsigned i = 0; i < count && !win_; ++i) {
                    XWindowAttributes a{};
                    if (!XGetWindowAttributes(d_, children[i], &a) || a.map_state != IsViewable) continue;
                    if (a.width != 660 || a.height != 460) continue;
                    if (propertyCardinal(children[i], pidAtom) == static_cast<long>(pid)) win_ = children[i];
                }
                if (children) XFree(children);
            }
            if (win_) break;
            usleep(20000);
        }
        if (!win_) return false;
        damage_ = XDamageCreate(d_, win_, XDamageReportRawRectangles);
        Window child = 0;
        XTranslateCoordinates(d_, win_, DefaultRootWindow(d_), 0, 0, &originX_, &originY_, &child);
        park();
        return true;
    }

    // The pointer rests off both windows (no hover, no tooltip) and this window has the keyboard.
    void park() {
        XTestFakeMotionEvent(d_, -1, DisplayWidth(d_, DefaultScreen(d_)) - 4, 4, 0);
        XSetInputFocus(d_, win_, RevertToParent, CurrentTime);
        XFlush(d_);
    }

    void tap(KeySym sym, KeySym modifier = NoSymbol) {
        const KeyCode m = modifier != NoSymbol ? XKeysymToKeycode(d_, modifier) : 0;
        const KeyCode k = XKeysymToKeycode(d_, sym);
        if (m) XTestFakeKeyEvent(d_, m, True, 0);
        XTestFakeKeyEvent(d_, k, True, 0);
        XTestFakeKeyEvent(d_, k, False, 0);
        if (m) XTestFakeKeyEvent(d_, m, False, 0);
    }

    void click(int x, int y) {
        XTestFakeMotionEvent(d_, -1, originX_ + x, originY_ + y, 0);
        XTestFakeButtonEvent(d_, 1, True, 0);
        XTestFakeButtonEvent(d_, 1, False, 0);
        XFlush(d_);
    }

    void typeOperands() {
        tap(XK_1);
        tap(XK_KP_Add);
        tap(XK_2);
    }
    void evaluate() {
        typeOperands();
        tap(XK_Return);
    }

    struct Burst {
        double first = -1, result = -1, last = -1;  // arrival times of damage, -1 for none
        double pixels = 0;                          // the area of all its rectangles
    };

    // Reads damage until none has come for quietMs (or maxMs have passed): when the first
    // rectangle came, the first that touched the result line, and the last.
    Burst settle(double quietMs, double maxMs) {
        Burst b;
        const double start = nowMs();
        double lastSeen = start;
        while (true) {
            while (XPending(d_)) {
                XEvent e;
                XNextEvent(d_, &e);
                if (e.type != damageEvent_ + XDamageNotify) {
                    handleOther(e);
                    continue;
                }
                const double t = nowMs();
                const auto& n = reinterpret_cast<const XDamageNotifyEvent&>(e);
                if (n.drawable != win_) continue;  // the other copy's timers
                if (b.first < 0) b.first = t;
                if (b.result < 0 && kResult.intersects(n.area)) b.result = t;
                b.last = lastSeen = t;
                b.pixels += double(n.area.width) * n.area.height;
            }
            const double now = nowMs();
            if (now - lastSeen >= quietMs || now - start >= maxMs) break;
            pollFor(std::min(quietMs - (now - lastSeen), maxMs - (now - start)));
        }
        return b;
    }

    // One timed "=": the operands are typed and their repaint has ended before the clock starts.
    std::optional<Burst> timedEqual() {
        typeOperands();
        XFlush(d_);
        settle(40, 2000);
        const double t0 = nowMs();
        tap(XK_Return);
        XFlush(d_);
        const Burst b = settle(60, 3000);
        if (b.result < 0) return std::nullopt;
        return Burst{b.first - t0, b.result - t0, b.last - t0, b.pixels};
    }

    void clearMemo() {
        click(kClearMemo.cx(), kClearMemo.cy());
        park();
        settle(60, 3000);
    }

    // The memo's whole text through the clipboard, as the user would copy it; the memo is
    // then clicked again so that no selection stays, and the pointer leaves it.
    std::optional<std::string> copyMemo() {
        click(kMemo.cx(), kMemo.cy());
        settle(60, 3000);
        tap(XK_a, XK_Control_L);
        tap(XK_c, XK_Control_L);
        XFlush(d_);
        settle(100, 5000);
        std::optional<std::string> text = readClipboard();
        click(kMemo.cx(), kMemo.y + 5);
        park();
        settle(100, 5000);
        return text;
    }

    void picture(const fs::path& file) {
        XWindowAttributes a{};
        XGetWindowAttributes(d_, win_, &a);
        XImage* image = XGetImage(d_, win_, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        if (!image) return;
        std::ofstream out(file, std::ios::binary);
        out << "P6\n" << a.width << ' ' << a.height << "\n255\n";
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                const char rgb[3] = {char(p >> 16 & 0xFF), char(p >> 8 & 0xFF), char(p & 0xFF)};
                out.write(rgb, 3);
            }
        XDestroyImage(image);
    }

private:
    long propertyCardinal(Window w, Atom name) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        long value = -1;
        if (XGetWindowProperty(d_, w, name, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
                Success &&
            data && items == 1 && format == 32)
            value = *reinterpret_cast<long*>(data);
        if (data) XFree(data);
        return value;
    }

    void pollFor(double ms) {
        pollfd p{ConnectionNumber(d_), POLLIN, 0};
        poll(&p, 1, std::max(1, static_cast<int>(ms + 0.999)));
    }

    void handleOther(const XEvent& e) {
        if (e.type == SelectionNotify) selection_ = e.xselection;
        if (e.type == PropertyNotify && e.xproperty.window == own_ && e.xproperty.state == PropertyNewValue)
            ++propertyChanges_;
    }

    // Reads events until done() holds.
    bool waitFor(const std::function<bool()>& done, double timeoutMs) {
        const double end = nowMs() + timeoutMs;
        while (!done()) {
            if (nowMs() >= end) return false;
            if (!XPending(d_)) pollFor(10);
            while (XPending(d_)) {
                XEvent e;
                XNextEvent(d_, &e);
                handleOther(e);
            }
        }
        return true;
    }

    // Reads the property, with the incremental transfer the owner uses for a long text.
    std::optional<std::string> readClipboard() {
        const Atom clipboard = XInternAtom(d_, "CLIPBOARD", False), utf8 = XInternAtom(d_, "UTF8_STRING", False);
        const Atom prop = XInternAtom(d_, "KESTRIN_BENCH_MEMO", False), incr = XInternAtom(d_, "INCR", False);
        selection_ = {};
        XConvertSelection(d_, clipboard, utf8, prop, own_, CurrentTime);
        XFlush(d_);
        if (!waitFor([this] { return selection_.type == SelectionNotify; }, 5000) || selection_.property == None)
            return std::nullopt;
        auto take = [&](Atom* type) {
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            std::string chunk;
            XGetWindowProperty(d_, own_, prop, 0, 0x7FFFFFFF, True, AnyPropertyType, type, &format, &items, &after, &data);
            if (data) {
                chunk.assign(reinterpret_cast<char*>(data), items * static_cast<unsigned long>(format / 8));
                XFree(data);
            }
            return chunk;
        };
        propertyChanges_ = 0;
        Atom type = 0;
        std::string text = take(&type);  // deleting it starts an incremental transfer
        if (type != incr) return text;
        text.clear();
        while (true) {
            const int seen = propertyChanges_;
            if (!waitFor([&] { return propertyChanges_ > seen; }, 5000)) return std::nullopt;
            const std::string chunk = take(&type);
            if (chunk.empty()) return text;
            text += chunk;
        }
    }

    Display* d_;
    Window win_ = 0, own_ = 0;
    Damage damage_ = 0;
    int damageEvent_ = 0, originX_ = 0, originY_ = 0;
    XSelectionEvent selection_{};
    int propertyChanges_ = 0;
    bool ok_ = false;
};

std::size_t evaluationsIn(const std::string& memo) {
    std::size_t n = 0;
    for (std::size_t at = memo.find("----------"); at != std::string::npos; at = memo.find("----------", at + 10)) ++n;
    return n;
}

struct Row {
    long size = 0;
    std::vector<double> result, repaint, pixels;           // the memo at this size
    std::vector<double> emptyResult, emptyRepaint, emptyPixels;  // the baseline, in turns with it
    double fillSeconds = 0;
    long counted = -1, emptyCounted = -1;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<long> sizes = {300, 3000, 30000};
    int presses = 25;
    fs::path shots, program = fs::read_symlink("/proc/self/exe").parent_path() / "kestrin";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--sizes") {
            sizes.clear();
            std::stringstream list(value);
            for (std::string s; std::getline(list, s, ',');) sizes.push_back(std::atol(s.c_str()));
        } else if (option == "--presses") {
            presses = std::max(1, std::atoi(value.c_str()));
        } else if (option == "--shots") {
            shots = value;
            fs::create_directories(shots);
        } else if (option == "--program") {
            program = value;
        }
    }
    if (!std::getenv("DISPLAY")) {
        std::printf("memo_x11_bench: skipped, no DISPLAY (run it under an X server, e.g. Xvfb :9 & DISPLAY=:9)\n");
        return 0;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "memo_x11_bench: cannot open the display\n");
        return 1;
    }
    Session empty(d), full(d);
    if (!empty.ok() || !full.ok()) {
        std::fprintf(stderr, "memo_x11_bench: the X server lacks XTest or DAMAGE\n");
        return 1;
    }
    char pattern[] = "/tmp/kestrin-memo-x11-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path home = pattern;
    std::vector<Row> rows;
    bool counted = true;
    {
        // The baseline at the top left; the measured copy, started second and so on top, at the
        // bottom right, where it covers only the baseline's keypad.
        const int right = std::max(0, DisplayWidth(d, DefaultScreen(d)) - 660);
        const int bottom = std::max(0, DisplayHeight(d, DefaultScreen(d)) - 460);
        Program baseline(program, home / "empty", 0, 0);
        const bool baselineShown = baseline.pid() > 0 && empty.find(baseline.pid(), 60000);
        Program measured(program, home / "full", right, bottom);
        if (!baselineShown || measured.pid() <= 0 || !full.find(measured.pid(), 60000)) {
            std::fprintf(stderr, "memo_x11_bench: %s did not show its window\n", program.c_str());
            fs::remove_all(home);
            return 1;
        }
        empty.settle(500, 10000);  // the first paints and what follows them
        full.settle(500, 10000);
        long inMemo = 0;
        auto timeOne = [](Session& x, std::vector<double>& result, std::vector<double>& repaint,
                          std::vector<double>& pixels) {
            x.park();
            x.settle(60, 3000);  // the change of focus
            if (const auto t = x.timedEqual()) {
                result.push_back(t->result);
                repaint.push_back(t->last);
                pixels.push_back(t->pixels);
            }
        };
        for (const long size : sizes) {
            Row row;
            row.size = size;
            full.park();
            const double fillStart = nowMs();
            while (inMemo < size) {
                const long batch = std::min(100L, size - inMemo);
                for (long i = 0; i < batch; ++i) full.evaluate();
                inMemo += batch;
                full.settle(50, 30000);
            }
            full.settle(300, 30000);
            row.fillSeconds = (nowMs() - fillStart) / 1000;
            for (int i = 0; i < presses; ++i) {
                empty.park();
                empty.clearMemo();
                timeOne(empty, row.emptyResult, row.emptyRepaint, row.emptyPixels);
                timeOne(full, row.result, row.repaint, row.pixels);
                ++inMemo;
            }
            if (!shots.empty()) {
                full.picture(shots / ("memo-" + std::to_string(size) + ".ppm"));
                empty.picture(shots / ("empty-" + std::to_string(size) + ".ppm"));
            }
            full.park();
            if (const auto text = full.copyMemo()) row.counted = static_cast<long>(evaluationsIn(*text));
            empty.park();
            if (const auto text = empty.copyMemo()) row.emptyCounted = static_cast<long>(evaluationsIn(*text));
            if (row.counted != inMemo || row.emptyCounted != 1) counted = false;
            std::fprintf(stderr, "memo_x11_bench: %ld evaluations timed, memo counted %ld (baseline %ld)\n", size,
                         row.counted, row.emptyCounted);
            rows.push_back(row);
        }
    }
    fs::remove_all(home);

    std::printf("\"=\" (Return after \"1 + 2\") seen from outside: XTest key to XDamage on the window, %d presses a "
                "size, each after one of the baseline's, medians\n",
                presses);
    std::printf("%12s %11s %11s %11s %11s %9s %13s %13s %7s %9s\n", "evaluations", "result ms", "repaint ms",
                "empty ms", "ratio", "ratio rng", "repainted px", "empty px", "fill s", "counted");
    for (const Row& r : rows) {
        const double m = median(r.repaint), e = median(r.emptyRepaint);
        // The spread of the ratio: the same ratio over the first and the second half of the presses.
        auto half = [](const std::vector<double>& v, bool second) {
            const auto mid = v.begin() + static_cast<long>(v.size() / 2);
            return median(second ? std::vector<double>(mid, v.end()) : std::vector<double>(v.begin(), mid));
        };
        const double h1 = half(r.emptyRepaint, false) > 0 ? half(r.repaint, false) / half(r.emptyRepaint, false) : 0;
        const double h2 = half(r.emptyRepaint, true) > 0 ? half(r.repaint, true) / half(r.emptyRepaint, true) : 0;
        char range[32];
        std::snprintf(range, sizeof range, "%.2f-%.2f", std::min(h1, h2), std::max(h1, h2));
        std::printf("%12ld %11.2f %11.2f %11.2f %10.2fx %9s %13.0f %13.0f %7.1f %9ld\n", r.size, median(r.result), m,
                    e, e > 0 ? m / e : 0, range, median(r.pixels), median(r.emptyPixels), r.fillSeconds, r.counted);
    }
    std::printf("result: first damage over the result line; repaint: last damage of the burst (none for 60 ms "
                "after it); empty: the baseline's repaint, its memo cleared before each press; ratio rng: the "
                "ratio over each half of the presses; counted: evaluations in the memo's copied text after the "
                "presses\n");
    if (!counted) std::printf("warning: a memo held other than the evaluations sent\n");
    XCloseDisplay(d);
    return counted ? 0 : 1;
}
