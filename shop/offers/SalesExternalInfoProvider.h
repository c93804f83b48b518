#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller::Sales {

// What the sale rules read of the advertisement state, which lives above the
// shop; the composition sets these. Unset, no rewarded video was ever watched,
// no-ads is never endless and the player's eCPM is 0.
struct SalesAdvertising {
    using DateTime = std::chrono::system_clock::time_point;
    std::function<int32_t()> RewardVideoWatchCount;
    std::function<int32_t()> LevelsSinceLastRewardVideo;
    std::function<DateTime()> LastRewardVideoWatchTime;
    std::function<bool()> IsEndlessNoAdsActive;
    std::function<float()> PlayerEcpm;

    static SalesAdvertising& Current();

    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("RewardVideoWatchCount", RewardVideoWatchCount);
        visit("LevelsSinceLastRewardVideo", LevelsSinceLastRewardVideo);
        visit("LastRewardVideoWatchTime", LastRewardVideoWatchTime);
        visit("IsEndlessNoAdsActive", IsEndlessNoAdsActive);
        visit("PlayerEcpm", PlayerEcpm);
    }
};

// Everything the sale rules read from the rest of the game, read at the moment
// of the call; the advertisement counters through SalesAdvertising.
class SalesExternalInfoProvider {
public:
    using DateTime = std::chrono::system_clock::time_point;

    explicit SalesExternalInfoProvider(Core::State::GameState& game) : _game(&game) {}
    virtual ~SalesExternalInfoProvider() = default;

    virtual DateTime CurrentTime() const;
    // The current session's start while this is the first session.
    virtual DateTime PrevSessionStartTime() const;
    virtual int32_t CurrencyBalance() const;
    virtual int32_t CompletedLinearLevelsCount() const;
    virtual int32_t CompletedPrestigeLevelsCount() const;
    virtual int32_t FinishedCurrentTypeLevelsCount() const;
    virtual int32_t RewardVideoWatchCount() const;
    virtual int32_t LevelsSinceLastRewardVideo() const;
    virtual DateTime LastRewardVideoWatchTime() const;
    virtual bool IsEndlessNoAdsActive() const;
    virtual float PlayerEcpm() const;
    virtual bool UseManualSaleViewTrigger() const;
    virtual bool IsAbTestCohortActive(const std::string& name) const;
    // The engine's tag is always registered.
    bool IsLogEnabled() const { return true; }

protected:
    Core::State::GameState& Game() const { return *_game; }

private:
    Core::State::GameState* _game;
};

}  // namespace Dozered::Core::Controller::Sales
