#include "config/access/GameClock.h"

#include <mutex>
#include <utility>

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
    return source ? source() : std::chrono::system_clock::now();
}

void GameClock::SetSource(Source source) {
    std::lock_guard lock(g_lock);
    g_source = std::move(source);
}

}  // namespace Dozered::Core::Configs
