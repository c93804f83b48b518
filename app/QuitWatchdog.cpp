/*
 * Runs a background thread that polls two atomic flags and ends the process itself once a
 * signalled quit has gone unanswered for the grace period.
 */
#include "app/QuitWatchdog.h"

#include <cstdio>
#include <cstdlib>

namespace app {

// The thread reads the other members as soon as it starts, so _thread must stay declared last.
QuitWatchdog::QuitWatchdog(std::chrono::milliseconds grace) : _grace(grace), _thread([this] { Watch(); }) {}

QuitWatchdog::~QuitWatchdog() {
    _stop.store(true);
    _thread.join();
}

void QuitWatchdog::Watch() {
    constexpr auto Poll = std::chrono::milliseconds(20);
    std::chrono::steady_clock::time_point asked{};
    while (!_stop.load()) {
        std::this_thread::sleep_for(Poll);
        if (!s_signalled.load() || _takenUp.load()) continue;
        const auto now = std::chrono::steady_clock::now();
        // The grace counts from the first poll that sees the signal, not from the signal itself.
        if (asked == std::chrono::steady_clock::time_point{}) asked = now;
        if (now - asked < _grace) continue;
        std::fputs("hearthmere: asked to quit while busy starting; ending now\n", stderr);
        std::fflush(stderr);
        // _Exit runs no destructors or atexit handlers, so nothing here waits for the busy main
        // thread.
        std::_Exit(ExitStatus);
    }
}

}  // namespace app
