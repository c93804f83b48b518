/*
 * Gives the current time from a replaceable clock hook kept behind a mutex, falling back to the
 * system clock when no hook is set or the hook has no time.
 */
#include "config/access/GameClock.h"

#include <mutex>
#include <utility>

namespace Dozered::Core::Configs {
namespace {

// Function-local, so that a hook set during static initialisation finds them.
struct Hooks {
    std::mutex lock;
    GameClock::RunningClock running;
};

Hooks& TheHooks() {
    static Hooks hooks;
    return hooks;
}

}  // namespace

GameClock::TimePoint GameClock::Now() {
    RunningClock running;
    {
        Hooks& hooks = TheHooks();
        std::lock_guard lock(hooks.lock);
        // Copied under the lock and called outside it, so a hook that calls back into GameClock
        // doesn't deadlock on this mutex.
        running = hooks.running;
    }
    if (running) {
        if (std::optional<TimePoint> now = running()) return *now;
    }
    return std::chrono::system_clock::now();
}

void GameClock::SetRunningClock(RunningClock clock) {
    Hooks& hooks = TheHooks();
    std::lock_guard lock(hooks.lock);
    hooks.running = std::move(clock);
}

bool GameClock::HasRunningClock() {
    Hooks& hooks = TheHooks();
    std::lock_guard lock(hooks.lock);
    return static_cast<bool>(hooks.running);
}

}  // namespace Dozered::Core::Configs
