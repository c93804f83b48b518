#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Dozered::Platform::GameServices {

// One achievement the platform knows with its goal; an achievement not in the
// list has goal 1.
struct AchievementInfo {
    std::string Id;
    int32_t Goal = 1;
};

// The platform's achievement service.
class IAchievementService {
public:
    virtual ~IAchievementService() = default;
    virtual void SetAsAchieved(const std::string& achievementId) = 0;
    virtual void SetProgress(const std::string& achievementId, int32_t progress) = 0;
    virtual void ShowNativeAchievementsWindow() = 0;
    virtual bool IsReady() const = 0;
};

// The platform's leaderboard service.
class ILeaderboardService {
public:
    virtual ~ILeaderboardService() = default;
    virtual void SetLeaderboardScore(const std::string& id, int32_t score) = 0;
    virtual void ShowNativeLeaderboardWindow() = 0;
};

// For platforms without the service: every call is accepted and does nothing.
class StubLoggerAchievementService final : public IAchievementService {
public:
    void SetAsAchieved(const std::string&) override {}
    void SetProgress(const std::string&, int32_t) override {}
    void ShowNativeAchievementsWindow() override {}
    bool IsReady() const override { return true; }
};

class StubLoggerLeaderboardService final : public ILeaderboardService {
public:
    void SetLeaderboardScore(const std::string&, int32_t) override {}
    void ShowNativeLeaderboardWindow() override {}
};

// The desktop build's services: the simulated platform records every report.
class SimulatedAchievementService final : public IAchievementService {
public:
    void SetAsAchieved(const std::string& achievementId) override;
    void SetProgress(const std::string& achievementId, int32_t progress) override;
    void ShowNativeAchievementsWindow() override;
    bool IsReady() const override { return true; }
};

class SimulatedLeaderboardService final : public ILeaderboardService {
public:
    void SetLeaderboardScore(const std::string& id, int32_t score) override;
    void ShowNativeLeaderboardWindow() override;
};

// What a Game Center achievement service would be built with.
struct GameCenterAchievementServiceExternalSettings {
    std::function<std::vector<AchievementInfo>()> GetAchievementInfos;
};

}  // namespace Dozered::Platform::GameServices
