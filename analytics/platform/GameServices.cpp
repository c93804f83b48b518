/*
 * Passes achievement and leaderboard calls to the one shared simulated platform; progress and
 * scores are traced first, with their id and value.
 */
#include "analytics/platform/GameServices.h"

#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "platform/gameservices/SimulatedGameServices.h"

namespace Dozered::Platform::GameServices {

using platform::gameservices::SimulatedGameServices;
using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;

// An achievement is reported as progress 1, which is the whole goal of one the platform does not
// list; going through SetProgress gives it the same trace line.
void SimulatedAchievementService::SetAsAchieved(const std::string& achievementId) { SetProgress(achievementId, 1); }

void SimulatedAchievementService::SetProgress(const std::string& achievementId, int32_t progress) {
    Log::Trace(LogTag::Common, "SimulatedAchievementService.SetProgress: " + achievementId + " " + std::to_string(progress));
    SimulatedGameServices::Instance().ReportAchievementProgress(achievementId, progress);
}

void SimulatedAchievementService::ShowNativeAchievementsWindow() { SimulatedGameServices::Instance().ShowAchievementsWindow(); }

// The score goes on as given, with no comparison to an earlier one here.
void SimulatedLeaderboardService::SetLeaderboardScore(const std::string& id, int32_t score) {
    Log::Trace(LogTag::Common, "SimulatedLeaderboardService.SetLeaderboardScore: " + id + " " + std::to_string(score));
    SimulatedGameServices::Instance().ReportScore(id, score);
}

void SimulatedLeaderboardService::ShowNativeLeaderboardWindow() { SimulatedGameServices::Instance().ShowLeaderboardWindow(); }

}  // namespace Dozered::Platform::GameServices
