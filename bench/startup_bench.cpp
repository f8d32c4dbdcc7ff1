// Start-up of the whole program against a bare Qt window of the same size (660 x 460), each
// started as a fresh process, side by side in turns: the time from the spawn to the end of the
// first paint and the private dirty memory at that moment and 300 ms on, as the two probes beside this
// program report them. A third case starts with reading aloud on and presses "=" right after
// the first paint, reporting how long "=" took and the longest stand-still of the event loop
// in the next 4 s.
//
//     bench_startup_bench [rounds]        (default 9; medians, and ratios taken round by round)
//
// Runs on the platform the environment names (DISPLAY for X11), offscreen when there is none.

#include "median.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Figures = std::map<std::string, double>;

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Case {
    const char* name;
    const char* probe;
    bool say;
};

// Runs one probe with its own preferences folder and reads back the figures it prints. A
// process started right after another has ended starts some 20 ms slower (the display server
// and the kernel are still tidying up after it), so every start is preceded by a quiet pause.
Figures run(const fs::path& probe, const fs::path& dataHome, bool say) {
    usleep(500 * 1000);
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> extra = {"XDG_DATA_HOME=" + dataHome.string()};
    if (say) extra.push_back("KESTRIN_BENCH_SAY=1");
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0) env.push_back(*e);
    for (std::string& e : extra) env.push_back(e.data());
    std::string t0 = "KESTRIN_BENCH_T0=" + std::to_string(nowMs());
    env.push_back(t0.data());
    env.push_back(nullptr);
    std::string path = probe.string();
    char* args[] = {path.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, args, env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    if (rc != 0) return {};
    waitpid(pid, nullptr, 0);
    Figures figures;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const auto eq = word.find('=');
        if (eq != std::string::npos) figures[word.substr(0, eq)] = std::atof(word.c_str() + eq + 1);
    }
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
    // A binary just linked sits in the page cache unwritten, and its pages then count as the
    // private memory of whatever maps them: write them out before measuring.
    sync();

    // Preferences of this run only: one folder with none, one with reading aloud on.
    char pattern[] = "/tmp/kestrin-startup-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path scratch = pattern;
    const fs::path quiet = scratch / "quiet", speaking = scratch / "speaking";
    fs::create_directories(quiet);
    fs::create_directories(speaking / "Kestrin");
    std::ofstream(speaking / "Kestrin" / "Kestrin.json") << R"({"speaking":true})";

    const Case cases[] = {
        {"bare", "startup_probe_bare", false},
        {"program", "startup_probe_program", false},
        {"speaking", "startup_probe_program", true},
    };
    // One unmeasured start of each, so that every measured one finds its files in the page cache.
    for (const Case& c : cases) run(here / c.probe, c.say ? speaking : quiet, c.say);

    std::map<std::string, std::map<std::string, std::vector<double>>> all;
    std::vector<double> paintRatio, memoryRatio, settledRatio;
    for (int r = 0; r < rounds; ++r) {
        std::map<std::string, Figures> round;
        for (const Case& c : cases) {
            round[c.name] = run(here / c.probe, c.say ? speaking : quiet, c.say);
            for (const auto& [name, value] : round[c.name]) all[c.name][name].push_back(value);
        }
        if (round["bare"]["paint_ms"] > 0 && round["bare"]["private_kb"] > 0) {
            paintRatio.push_back(round["program"]["paint_ms"] / round["bare"]["paint_ms"]);
            memoryRatio.push_back(round["program"]["private_kb"] / round["bare"]["private_kb"]);
            if (round["bare"]["settled_kb"] > 0)
                settledRatio.push_back(round["program"]["settled_kb"] / round["bare"]["settled_kb"]);
        }
    }
    fs::remove_all(scratch);

    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("platform %s, %d rounds, medians (times from the spawn)\n", platform ? platform : "default", rounds);
    std::printf("%-9s %9s %9s %11s %11s %11s %10s %9s %9s\n", "", "main ms", "built ms", "painted ms",
                "private kB", "settled kB", "libraries", "\"=\" ms", "stall ms");
    for (const Case& c : cases) {
        auto& f = all[c.name];
        std::printf("%-9s %9.1f %9.1f %11.1f %11.0f %11.0f %10.0f", c.name, median(f["main_ms"]),
                    median(f["built_ms"]), median(f["paint_ms"]), median(f["private_kb"]), median(f["settled_kb"]),
                    median(f["libraries"]));
        if (f.count("equal_ms")) std::printf(" %9.1f %9.1f", median(f["equal_ms"]), median(f["stall_ms"]));
        std::printf("\n");
    }
    if (!paintRatio.empty()) {
        std::printf("program / bare window: painted %.2fx (rounds %.2f to %.2f), private memory %.2fx at the "
                    "first paint, %.2fx 300 ms on\n",
                    median(paintRatio), *std::min_element(paintRatio.begin(), paintRatio.end()),
                    *std::max_element(paintRatio.begin(), paintRatio.end()), median(memoryRatio),
                    median(settledRatio));
    }
    return 0;
}
