/*
 * Logs each missing feature once per process, remembering the names already told in a set shared
 * by all threads.
 */
#include "game/StandIns.h"

#include <mutex>
#include <set>
#include <string>

#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"

namespace Dozered::Game {

void NotInThisBuild(std::string_view feature) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> told;
    {
        std::lock_guard lock(mutex);
        // `emplace` reports false for a name already in the set; the lock ends before logging.
        if (!told.emplace(feature).second) return;
    }
    QF::Utils::Logger::Log::Trace(QF::Utils::Logger::LogTag::Common,
                                  "Not in this build: " + std::string(feature) + " (answered as not available)");
}

}  // namespace Dozered::Game
