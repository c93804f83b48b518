/*
 * Gathers the facts about the player that sale conditions ask for, so that they needn't know where
 * each value comes from. Advertisement figures come through optional hooks, with a neutral value
 * when a hook is unset; the rest is read from the game state's controllers at the time of the call
 * and nothing is cached here.
 */
#include "shop/offers/SalesExternalInfoProvider.h"

#include "config/controller/AbTestController.h"
#include "config/controller/DefsController.h"
#include "config/model/FeaturesConfig.h"
#include "core/controller/SessionController.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "economy/controller/CurrencyController.h"
#include "progress/controller/ProgressController.h"

namespace Dozered::Core::Controller::Sales {

SalesAdvertising& SalesAdvertising::Current() {
    // The one shared set of hooks, created on first use; setting a hook affects every provider at
    // once.
    static SalesAdvertising hooks;
    return hooks;
}

int32_t SalesExternalInfoProvider::RewardVideoWatchCount() const {
    const auto& ads = SalesAdvertising::Current();
    return ads.RewardVideoWatchCount ? ads.RewardVideoWatchCount() : 0;
}

int32_t SalesExternalInfoProvider::LevelsSinceLastRewardVideo() const {
    const auto& ads = SalesAdvertising::Current();
    return ads.LevelsSinceLastRewardVideo ? ads.LevelsSinceLastRewardVideo() : 0;
}

SalesExternalInfoProvider::DateTime SalesExternalInfoProvider::LastRewardVideoWatchTime() const {
    const auto& ads = SalesAdvertising::Current();
    // The earliest possible time stands for no video watched, so comparing it with a real date
    // makes the last watch look very long ago.
    return ads.LastRewardVideoWatchTime ? ads.LastRewardVideoWatchTime() : DateTime::min();
}

bool SalesExternalInfoProvider::IsEndlessNoAdsActive() const {
    const auto& ads = SalesAdvertising::Current();
    return ads.IsEndlessNoAdsActive && ads.IsEndlessNoAdsActive();
}

float SalesExternalInfoProvider::PlayerEcpm() const {
    const auto& ads = SalesAdvertising::Current();
    return ads.PlayerEcpm ? ads.PlayerEcpm() : 0.0f;
}

SalesExternalInfoProvider::DateTime SalesExternalInfoProvider::CurrentTime() const {
    return Game().Require<TimeController>().InterpolatedTime();
}

SalesExternalInfoProvider::DateTime SalesExternalInfoProvider::PrevSessionStartTime() const {
    const auto& sessions = Game().Require<SessionController>();
    // The first session has no earlier one, so its own start time is given instead; from session 2
    // on, it is the start of the one before.
    return sessions.SessionId() <= 1 ? sessions.SessionStartTime() : sessions.PrevSessionStartTime();
}

int32_t SalesExternalInfoProvider::CurrencyBalance() const {
    return Game().Require<CurrencyController>().GetCurrencyValue(::Dozered::Common::Enum::CurrencyType::Soft);
}

int32_t SalesExternalInfoProvider::CompletedLinearLevelsCount() const {
    // The value is the total of completed levels as the progress controller counts it; prestige
    // levels have a separate count below.
    return Game().Require<ProgressController>().TotalCompletedLevelsCount();
}

int32_t SalesExternalInfoProvider::CompletedPrestigeLevelsCount() const {
    return Game().Require<ProgressController>().FinishedPrestigeLevelsCount();
}

int32_t SalesExternalInfoProvider::FinishedCurrentTypeLevelsCount() const {
    return Game().Require<ProgressController>().FinishedCurrentTypeLevelsCount();
}

bool SalesExternalInfoProvider::UseManualSaleViewTrigger() const {
    const auto features = Game().Require<DefsController>().FeaturesInfo();
    // Without features information the manual trigger counts as off.
    return features && features->UseManualSaleViewTrigger;
}

bool SalesExternalInfoProvider::IsAbTestCohortActive(const std::string& name) const {
    return Game().Require<AbTestController>().IsGroupActive(name);
}

}  // namespace Dozered::Core::Controller::Sales
