#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "analytics/client/AnalyticsHelper.h"
#include "analytics/controller/IAnalyticsSubController.h"
#include "analytics/game/LevelAnalyticsFacts.h"
#include "values/LevelId.h"
#include "core/events/BoosterEvents.h"
#include "core/events/LevelEvents.h"
#include "progress/controller/LevelStarted.h"
#include "core/events/SceneEvents.h"
#include "core/events/AppEvents.h"
#include "economy/rewards/RewardCollected.h"

namespace Dozered::Core::Controller::Analytics {

// What is known about the level that runs; memory only.
struct LevelContext {
    bool IsStarted = false;
    bool AlreadySentPauseOrQuitEvent = false;
    bool IsReplay = false;
    ::Dozered::Common::LevelId LevelId;
    int32_t GlobalIndex = 0;
    std::string KitchenConfigName;
    int32_t WinStreakCount = 0;
    bool UsedRecommendedBooster = false;
    Events::RandomBoosterUsage RandomBoosterUsage = Events::RandomBoosterUsage::Unknown;
    std::shared_ptr<Config::LevelInfo> LevelInfo;
    ::Dozered::Analytics::UsedBoostersMap UsedBoosters;
};

// Follows every kitchen level from its start to its end: the level-started and
// level-finished events (also for a level left by pausing or closing the
// application), the progress user properties and the progress milestones of
// the attribution service.
class ProgressAnalyticsSubController final : public BaseAnalyticsSubController {
public:
    static constexpr std::array<int32_t, 24> LevelWonLevelNumbers = {2,  4,  5,  6,  8,  10,  15,  20,  25,  30,  35,  40,
                                                                      45, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150};

    explicit ProgressAnalyticsSubController(std::shared_ptr<ILevelAnalyticsFacts> facts = MakeGameLevelAnalyticsFacts());

    void Init(AnalyticsController& owner) override;
    void PostInit() override { UpdateUserProperties(false); }
    void Reset() override;

    void UpdateUserProperties(bool skipLevelAndChapterProgress);
    std::string GetKitchenConfigName() const;
    int32_t ActivePrestigeRound() const;
    static bool ShouldLogLevelWonEvent(int32_t levelCount);
    static bool ShouldLogPrestigeLevelWonEvent(int32_t prestigeLevelCount);
    // Target progress as a whole percentage of the target, halves to even.
    static float Closeness(float targetProgress, float target);
    void ClearCurLevelInfo() { _context = LevelContext{}; }

    const LevelContext& Context() const { return _context; }
    // What the scene tells about the running level; the game's answer unless replaced.
    void SetFacts(std::shared_ptr<ILevelAnalyticsFacts> facts) { _facts = std::move(facts); }

private:
    void OnLevelStarted(const Events::LevelStarted& payload);
    void OnLoaded(const Events::SceneLoadCompletedPost& payload);
    void OnLevelFinished(const Events::LevelFinished& payload);
    void OnBoosterUsed(const Events::BoosterActivated& payload);
    void OnLastChanceBoosterUsed(const Events::LevelLastChanceBoosterUsed& payload);
    void LogReceivedReward(const Events::RewardCollected& payload);
    void OnPrestigeModeStarted(const Events::PrestigeModeRoundStarted& payload);
    void OnTestVariantChanged(const Events::AbTestChangedVariant& payload);
    void OnAppPause(const bool& paused);
    void OnAppQuit();
    void SendSuspendedLevelEvent();
    void SafeAddUsage(::Dozered::Common::Enum::BoosterType kind, bool purchased);

    std::shared_ptr<ILevelAnalyticsFacts> _facts;
    LevelContext _context;
};

}  // namespace Dozered::Core::Controller::Analytics
