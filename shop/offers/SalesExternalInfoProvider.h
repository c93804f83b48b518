#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller::Sales {

// Everything the sale rules read from the rest of the game, read at the moment
// of the call. The advertisement counters are not kept by this build's ad
// controller: they read as "no video watched, no endless no-ads, eCPM 0".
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
    virtual int32_t RewardVideoWatchCount() const { return 0; }
    virtual int32_t LevelsSinceLastRewardVideo() const { return 0; }
    virtual DateTime LastRewardVideoWatchTime() const { return DateTime::min(); }
    virtual bool IsEndlessNoAdsActive() const { return false; }
    virtual float PlayerEcpm() const { return 0; }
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
