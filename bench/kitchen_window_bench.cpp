#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/GameLauncher.h"
#include "app/LaunchOptions.h"

// The program's own kitchen (the third level, played by the scripted player)
// in a window at 60 frames a second, with each renderer: SDL's software one
// and the accelerated one (under a virtual display, OpenGL on the processor).
// What counts is the whole process's processor time (every thread's, the
// OpenGL driver's rasterizer threads too) per frame: the difference of a
// 2,400- and a 600-frame run over the 1,800 frames between, so that the boot
// and the level's loading drop out. Each run is a process of its own, forked
// before anything starts, whose resource use begins at nothing.
namespace {

namespace fs = std::filesystem;

constexpr int kShortRun = 600, kLongRun = 2400;

struct RunCost {
    double cpuSeconds = 0;  // user + system, every thread
    long maxRssKb = 0;
    int exitCode = -1;
};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// One run of the program in a child process; nothing when it could not be run.
std::optional<RunCost> RunProgram(const std::string& renderer, int frames, const fs::path& dataDir) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(pipeEnds[0]);
        // The program's log stays out of the benchmark's table.
        const int log = open((dataDir.string() + ".log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
        }
        RunCost cost;
        try {
            const auto options = app::LaunchOptions::Parse({"--level", "BurgerPicnicParty,3", "--autoplay", "--frames",
                                                            std::to_string(frames), "--renderer", renderer, "--data-dir",
                                                            dataDir.string()});
            cost.exitCode = app::RunGame(options);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        cost.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
        cost.maxRssKb = usage.ru_maxrss;
        const bool written = write(pipeEnds[1], &cost, sizeof cost) == static_cast<ssize_t>(sizeof cost);
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    RunCost cost;
    const bool read = ::read(pipeEnds[0], &cost, sizeof cost) == static_cast<ssize_t>(sizeof cost);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return cost;
}

void KitchenWindowFrame(benchmark::State& state, const char* renderer) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run it under xvfb-run");
        return;
    }
    const fs::path folder = fs::temp_directory_path() / ("hearthmere-kitchen-window-bench-" + std::to_string(getpid()));
    std::error_code made;
    fs::create_directories(folder, made);
    for (auto _ : state) {
        std::optional<RunCost> runs[2];
        for (int i = 0; i < 2; ++i) {
            const fs::path data = folder / (std::string(renderer) + "-" + std::to_string(i));
            runs[i] = RunProgram(renderer, i == 0 ? kShortRun : kLongRun, data);
        }
        if (!runs[0] || !runs[1]) {
            state.SkipWithError(("a run of the program failed; its log is under " + folder.string()).c_str());
            return;
        }
        const double perFrame = (runs[1]->cpuSeconds - runs[0]->cpuSeconds) / (kLongRun - kShortRun);
        state.SetIterationTime(perFrame);
        state.counters["cpu_ms_per_frame"] = perFrame * 1000;
        state.counters["max_rss_mb"] = static_cast<double>(runs[1]->maxRssKb) / 1024;
        state.counters["boot_and_600_frames_cpu_s"] = runs[0]->cpuSeconds;
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

void BM_KitchenWindowFrameSoftware(benchmark::State& state) { KitchenWindowFrame(state, "software"); }
BENCHMARK(BM_KitchenWindowFrameSoftware)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_KitchenWindowFrameAccelerated(benchmark::State& state) { KitchenWindowFrame(state, "accelerated"); }
BENCHMARK(BM_KitchenWindowFrameAccelerated)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace
