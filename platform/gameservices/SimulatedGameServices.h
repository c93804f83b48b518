#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform::gameservices {

// Stands in for the platform's achievement and leaderboard service (Game
// Center and the like), which this desktop build has none of: it records what
// the game reported, in order, so tests and a developer can see it.
class SimulatedGameServices {
public:
    struct AchievementReport {
        std::string id;
        int32_t progress = 0;
    };
    struct ScoreReport {
        std::string leaderboardId;
        int32_t score = 0;
    };

    // The newest reports of each kind are kept, as a bounded record.
    static constexpr size_t KeptReports = 1024;

    static SimulatedGameServices& Instance();

    void ReportAchievementProgress(const std::string& id, int32_t progress);
    void ReportScore(const std::string& leaderboardId, int32_t score);
    void ShowAchievementsWindow();
    void ShowLeaderboardWindow();
    // What shows the achievements view (the program puts up a window of its
    // own); none: the showing is only counted. Main thread.
    void SetAchievementsPresenter(std::function<void()> presenter);

    std::vector<AchievementReport> AchievementReports() const;
    std::vector<ScoreReport> ScoreReports() const;
    int AchievementWindowsShown() const;
    int LeaderboardWindowsShown() const;
    void Clear();

private:
    mutable std::mutex _lock;
    std::vector<AchievementReport> _achievements;
    std::vector<ScoreReport> _scores;
    int _achievementWindows = 0;
    int _leaderboardWindows = 0;
    std::function<void()> _achievementsPresenter;
};

}  // namespace platform::gameservices
