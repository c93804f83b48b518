#pragma once

#include <atomic>
#include <chrono>
#include <thread>

namespace app {

// Ends the program when a quit asked for by a signal (SIGTERM, SIGINT) isn't
// taken up by the frame loop in time: the main thread may be inside one long
// step of the start, such as reading a large save, and only sees the request
// at its next frame. Saves are written so that an end at any moment keeps the
// last good one, so ending then loses nothing that was saved.
class QuitWatchdog {
public:
    explicit QuitWatchdog(std::chrono::milliseconds grace);
    ~QuitWatchdog();
    QuitWatchdog(const QuitWatchdog&) = delete;
    QuitWatchdog& operator=(const QuitWatchdog&) = delete;

    // From the signal handler: only a lock-free store.
    static void Signalled() { s_signalled.store(true); }
    // The frame loop has begun to quit (its own save and clean-up follow).
    void TakenUp() { _takenUp.store(true); }

    // The program's exit status when the watchdog ends it: that of a run ended by SIGTERM.
    static constexpr int ExitStatus = 128 + 15;

private:
    void Watch();

    static inline std::atomic<bool> s_signalled{false};
    const std::chrono::milliseconds _grace;
    std::atomic<bool> _takenUp{false};
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

}  // namespace app
