#include "config/access/GameClock.h"

#include <mutex>
#include <utility>

#include "core/controller/TimeController.h"
#include "core/state/GameState.h"

namespace Dozered::Core::Configs {
namespace {

std::mutex g_lock;
GameClock::Source g_source;

}  // namespace

GameClock::TimePoint GameClock::Now() {
    Source source;
    {
        std::lock_guard lock(g_lock);
        source = g_source;
    }
    if (source) return source();
    if (State::GameState* state = State::GameState::Instance()) return state->TimeController().InterpolatedTime();
    return std::chrono::system_clock::now();
}

void GameClock::SetSource(Source source) {
    std::lock_guard lock(g_lock);
    g_source = std::move(source);
}

}  // namespace Dozered::Core::Configs
