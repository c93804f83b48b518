/*
 * Records reported achievements and scores and counts the windows asked for, in one process-wide
 * instance. One mutex guards all of that state, so reports and reads may come from different
 * threads. Readers get copies, and the achievements presenter is the one piece of outside code
 * called from here.
 */
#include "platform/gameservices/SimulatedGameServices.h"

#include "platform/common/BoundedRecord.h"

namespace platform::gameservices {

SimulatedGameServices& SimulatedGameServices::Instance() {
    static SimulatedGameServices instance;
    return instance;
}

void SimulatedGameServices::ReportAchievementProgress(const std::string& id, int32_t progress) {
    std::lock_guard lock(_lock);
    KeepBounded(_achievements, AchievementReport{id, progress}, SimulatedGameServices::KeptReports);
}

void SimulatedGameServices::ReportScore(const std::string& leaderboardId, int32_t score) {
    std::lock_guard lock(_lock);
    KeepBounded(_scores, ScoreReport{leaderboardId, score}, SimulatedGameServices::KeptReports);
}

void SimulatedGameServices::ShowAchievementsWindow() {
    // The presenter is copied under the lock and called after its release. The mutex is not
    // recursive, so a presenter that called back into this class, for instance to read
    // AchievementWindowsShown, would otherwise deadlock.
    std::function<void()> presenter;
    {
        std::lock_guard lock(_lock);
        ++_achievementWindows;
        presenter = _achievementsPresenter;
    }
    if (presenter) presenter();
}

void SimulatedGameServices::SetAchievementsPresenter(std::function<void()> presenter) {
    std::lock_guard lock(_lock);
    _achievementsPresenter = std::move(presenter);
}

void SimulatedGameServices::ShowLeaderboardWindow() {
    std::lock_guard lock(_lock);
    ++_leaderboardWindows;
}

std::vector<SimulatedGameServices::AchievementReport> SimulatedGameServices::AchievementReports() const {
    std::lock_guard lock(_lock);
    return _achievements;
}

std::vector<SimulatedGameServices::ScoreReport> SimulatedGameServices::ScoreReports() const {
    std::lock_guard lock(_lock);
    return _scores;
}

int SimulatedGameServices::AchievementWindowsShown() const {
    std::lock_guard lock(_lock);
    return _achievementWindows;
}

int SimulatedGameServices::LeaderboardWindowsShown() const {
    std::lock_guard lock(_lock);
    return _leaderboardWindows;
}

// The presenter stays attached; only the records and counters are emptied.
void SimulatedGameServices::Clear() {
    std::lock_guard lock(_lock);
    _achievements.clear();
    _scores.clear();
    _achievementWindows = 0;
    _leaderboardWindows = 0;
}

}  // namespace platform::gameservices
