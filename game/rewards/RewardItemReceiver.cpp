/*
 * Grants rewards by double dispatch: each item kind selects its own Visit, which passes the value
 * on to one controller or manager of the current game state. Without a game state a visit does
 * nothing and reports nothing, so a reward collected then is not kept for later. The installer
 * makes one receiver the shared target for rewards and also hooks up the pictures of event items.
 */
#include "game/rewards/RewardItemReceiver.h"

#include <memory>

#include "ads/controller/AdvertisementController.h"
#include "core/state/GameState.h"
#include "economy/controller/BoostersController.h"
#include "economy/controller/CurrencyController.h"
#include "economy/controller/EnergyController.h"
#include "economy/manager/BoosterManager.h"
#include "economy/rewards/RewardItemSprite.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/archeology/core/ArcheologySystem.h"
#include "events/controller/CakeSeriesController.h"
#include "events/controller/CascadeEventController.h"
#include "events/controller/TournamentController.h"

namespace Dozered::Core::Rewards {

using Core::State::GameState;

namespace {

// Fetched anew for each visit, as the receiver is installed once and must not hold on to a state
// that may be replaced.
GameState* State() { return GameState::Instance(); }

}  // namespace

// Needs both a running cake series and its active bonus. This only answers the question: the
// visits below add item.Value() as it is, so doubling here too would count it twice.
bool RewardItemReceiver::DoublesEventItems() const {
    auto* state = State();
    if (!state) return false;
    auto& cakeSeries = state->Require<Core::Controller::CakeSeriesController>();
    return cakeSeries.IsEventActive() && cakeSeries.IsEventBonusActive();
}

// Boosters and currency are the two kinds that pass the item's Source on.
void RewardItemReceiver::Visit(const BoosterRewardItem& item) {
    if (auto* state = State())
        state->Require<Core::Controller::BoostersController>().AddBoosters(item.BoosterType, item.Value(), item.Source);
}

void RewardItemReceiver::Visit(const CurrencyRewardItem& item) {
    // An unknown currency has no balance to add to, so the item is skipped before the state is
    // touched.
    if (item.CurrencyType == Dozered::Common::Enum::CurrencyType::Unknown) return;
    if (auto* state = State())
        state->Require<Core::Controller::CurrencyController>().AddCurrency(item.CurrencyType, item.Value(),
                                                                           item.Source);
}

void RewardItemReceiver::Visit(const EnergyRewardItem& item) {
    // A reward may lift the lives above their maximum.
    if (auto* state = State())
        state->Require<Core::Controller::EnergyController>().AddEnergyAmount(item.Value(), false, false, 0, "");
}

// The amount is a length of time, which RewardPeriodOf takes from the item, as it does for the
// no-ads pack.
void RewardItemReceiver::Visit(const EndlessEnergyRewardItem& item) {
    if (auto* state = State())
        state->Require<Core::Controller::EnergyController>().AddEndlessEnergy(RewardPeriodOf(item));
}

void RewardItemReceiver::Visit(const NoAdsPackRewardItem& item) {
    if (auto* state = State())
        state->Require<Core::Controller::AdvertisementController>().AddNoAdsTime(RewardPeriodOf(item));
}

void RewardItemReceiver::Visit(const EndlessBoosterRewardItem& item) {
    // Endless boosters run in a scene; without its booster manager the reward is dropped.
    if (auto boosters = GameState::TryGetManager<::Dozered::Manager::BoosterManager>(false))
        boosters->AddEndlessBooster(item.BoosterType, item.ItemInfo->Duration);
}

// The items are added as pending and, unlike the pickaxes, without asking whether an event is
// running.
void RewardItemReceiver::Visit(const CascadeEventRewardItem& item) {
    if (auto* state = State())
        state->Require<Core::Controller::CascadeEventController>().AddPendingEventItems(item.Value());
}

void RewardItemReceiver::Visit(const TournamentRewardItem& item) {
    if (auto* state = State())
        state->Require<Core::Controller::TournamentController>().AddPendingEventItems(item.Value());
}

void RewardItemReceiver::Visit(const ArcheologyPickaxesRewardItem& item) {
    // Pickaxes reach only a running event; collected without one they are lost.
    auto* state = State();
    if (!state) return;
    auto& events =
        state->Require<Core::Controller::ArcheologyEventController>().ArcheologySystem().ActiveEventManager();
    // For example, a reward of 5 adds 5 pickaxes during an event and none otherwise.
    if (events.HasActiveEvent()) events.AddPickaxes(item.Value());
}

}  // namespace Dozered::Core::Rewards

namespace Dozered::Game {

// The receiver has no fields of its own, so a single shared instance can serve all rewards.
void InstallRewardItemReceiver() {
    Core::Rewards::SetRewardItemReceiver(std::make_shared<Core::Rewards::RewardItemReceiver>());
    // The event items' pictures are the running events' own (only read, never changed, by the views).
    Core::Rewards::RewardItemSprite::CascadeMetaIcon() = []() -> Common::SpriteRef {
        auto* cascade = Core::State::GameState::TryGet<Core::Controller::CascadeEventController>();
        const auto art = cascade ? cascade->GetCurrentEventResources() : nullptr;
        // The cast is there because SpriteRef points to a non-const sprite while the event's art
        // is const; code using the icon must not modify it, as the event's resources share it.
        return art ? std::const_pointer_cast<engine::Sprite>(art->EventMetaIcon) : nullptr;
    };
    Core::Rewards::RewardItemSprite::TournamentWindowIcon() = []() -> Common::SpriteRef {
        auto* tournament = Core::State::GameState::TryGet<Core::Controller::TournamentController>();
        const auto art = tournament ? tournament->GetCurrentEventResources() : nullptr;
        // Null when there is no tournament controller or no art for its event.
        return art ? std::const_pointer_cast<engine::Sprite>(art->EventWindowIcon) : nullptr;
    };
}

}  // namespace Dozered::Game
