/*
 * Registers the reward window types and fills two shared ports through which reward windows
 * question other features. The hooks are written straight into the objects returned by Current(),
 * so a second installation simply overwrites the first. Each hook finds its controller or manager
 * at the time of the call and has an answer ready for when there is none.
 */
#include "game/windows/RewardWindowsPorts.h"

#include "account/windows/SettingsWindowController.h"
#include "ads/controller/AdvertisementController.h"
#include "core/state/GameState.h"
#include "economy/ui/rewards/RewardWindowTypes.h"
#include "economy/ui/rewards/RewardWindowsPort.h"
#include "economy/ui/rewards/RewardsEventsPort.h"
#include "events/controller/CakeSeriesController.h"
#include "events/controller/CascadeEventController.h"
#include "events/controller/TournamentController.h"
#include "meta/manager/MetaScreenManager.h"

namespace Dozered::Game {

void InstallRewardWindowsPorts() {
    Economy::UI::Rewards::RewardWindowTypes::Register();

    // What the live events answer today; the cascade event does not run yet.
    auto& events = Economy::UI::Rewards::RewardsEventsPort::Current();
    events.isCakeSeriesBonusActive = [] {
        auto* cake = Core::State::GameState::TryGet<Core::Controller::CakeSeriesController>();
        return cake && cake->IsEventBonusActive();
    };
    events.isCakeSeriesBonusActivationStage = [] {
        auto* cake = Core::State::GameState::TryGet<Core::Controller::CakeSeriesController>();
        return cake && cake->IsEventBonusActivationStage();
    };
    // Zero means either nothing pending or no controller, and the caller can't tell which. The
    // tournament hook below answers the same way.
    events.cascadePendingItemsCount = [] {
        auto* cascade = Core::State::GameState::TryGet<Core::Controller::CascadeEventController>();
        return cascade ? cascade->PendingItemsCount() : 0;
    };
    events.tournamentPendingItemsCount = [] {
        auto* tournament = Core::State::GameState::TryGet<Core::Controller::TournamentController>();
        return tournament ? tournament->PendingItemsCount() : 0;
    };

    // What the reward windows and flights ask of the ads, the settings window and the meta scene's pager.
    auto& windows = Economy::UI::Rewards::RewardWindowsPort::Current();
    windows.isEndlessNoAdsActive = [] {
        auto* ads = Core::State::GameState::TryGet<Core::Controller::AdvertisementController>();
        return ads && ads->IsEndlessNoAdsActive();
    };
    // Returns nothing, so a caller doesn't learn whether a settings controller was there to act.
    windows.tryShowFacebookReward = [] {
        if (auto* settings = Core::State::GameState::TryGet<Core::Controller::SettingsWindowController>())
            settings->TryShowFacebookReward();
    };
    // Here a missing manager answers true, whereas the other yes-or-no hooks answer false.
    // Otherwise the selected screen is compared as a number: with 2 selected, asking for 2 gives
    // true and asking for 1 gives false.
    windows.isMetaScreenSelected = [](int32_t metaScreen) {
        auto screens = Core::State::GameState::TryGetManager<Manager::MetaScreenManager>(false);
        return !screens || static_cast<int32_t>(screens->SelectedMetaScreenType()) == metaScreen;
    };
}

}  // namespace Dozered::Game
