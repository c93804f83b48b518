/*
 * Grants a reward item by finding its concrete kind and calling the controller or manager
 * responsible for it. ReceiveReward takes the installed visitor, creating the default one when
 * none is set, and Dispatch picks the matching Visit overload through a chain of casts. The
 * default receiver looks up the game state anew for each item; without one the item is dropped and
 * no error is raised.
 */
#include "economy/rewards/RewardItemReceiver.h"

#include <memory>

#include "ads/controller/AdvertisementController.h"
#include "core/state/GameState.h"
#include "economy/controller/BoostersController.h"
#include "economy/controller/CurrencyController.h"
#include "economy/controller/EnergyController.h"
#include "economy/manager/BoosterManager.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/controller/CascadeEventController.h"
#include "events/controller/TournamentController.h"

namespace Dozered::Core::Rewards {

using Core::State::GameState;

namespace {

GameState* State() { return GameState::Instance(); }

// A function-local static is created on first use, so it does not depend on the initialisation
// order of globals elsewhere. An empty pointer stands for the default receiver.
std::shared_ptr<RewardItemVisitor>& Installed() {
    static std::shared_ptr<RewardItemVisitor> receiver;
    return receiver;
}

template <typename T>
bool Try(const RewardItem& item, RewardItemVisitor& visitor) {
    const auto* typed = dynamic_cast<const T*>(&item);
    // T selects the Visit overload at compile time, so the visitor gets the item as its concrete
    // kind.
    if (typed) visitor.Visit(*typed);
    return typed != nullptr;
}

}  // namespace

// The chain stops at the first cast that succeeds, so one call visits an item at most once. A new
// kind needs an entry here besides its Visit, and one derived from a listed kind must stand before
// it.
bool RewardItemVisitor::Dispatch(const RewardItem& item, RewardItemVisitor& visitor) {
    return Try<BoosterRewardItem>(item, visitor) || Try<CurrencyRewardItem>(item, visitor) ||
           Try<EnergyRewardItem>(item, visitor) || Try<EndlessEnergyRewardItem>(item, visitor) ||
           Try<NoAdsPackRewardItem>(item, visitor) || Try<EndlessBoosterRewardItem>(item, visitor) ||
           Try<CascadeEventRewardItem>(item, visitor) || Try<TournamentRewardItem>(item, visitor) ||
           Try<ArcheologyPickaxesRewardItem>(item, visitor);
}

void RewardItemReceiver::ReceiveReward(const RewardItem& item) {
    // The local copy keeps the receiver alive through Dispatch even if a Visit replaces the
    // installed one.
    auto receiver = Installed();
    if (!receiver) receiver = Installed() = std::make_shared<RewardItemReceiver>();
    Dispatch(item, *receiver);
}

void RewardItemReceiver::SetReceiver(std::shared_ptr<RewardItemVisitor> receiver) { Installed() = std::move(receiver); }

QF::Utils::TimeDelta RewardItemReceiver::PeriodOf(const RewardItem& item) {
    // A value of 30 gives 30 minutes whatever the duration says; a value of 0 falls back to the
    // info's duration.
    return item.Value() != 0 ? QF::Utils::TimeDelta::FromMin(static_cast<float>(item.Value())) : item.ItemInfo->Duration;
}

void RewardItemReceiver::Visit(const BoosterRewardItem& item) {
    if (auto* state = State()) state->BoostersController().AddBoosters(item.BoosterType, item.Value(), item.Source);
}

void RewardItemReceiver::Visit(const CurrencyRewardItem& item) {
    // CurrencyRewardItem stores Unknown for a name it could not parse; such a reward ends here and
    // never reaches the controller.
    if (item.CurrencyType == Dozered::Common::Enum::CurrencyType::Unknown) return;
    if (auto* state = State()) state->CurrencyController().AddCurrency(item.CurrencyType, item.Value(), item.Source);
}

void RewardItemReceiver::Visit(const EnergyRewardItem& item) {
    // A reward may lift the lives above their maximum.
    if (auto* state = State()) state->EnergyController().AddEnergyAmount(item.Value(), false, false, 0, "");
}

void RewardItemReceiver::Visit(const EndlessEnergyRewardItem& item) {
    if (auto* state = State()) state->EnergyController().AddEndlessEnergy(PeriodOf(item));
}

void RewardItemReceiver::Visit(const NoAdsPackRewardItem& item) {
    if (auto* state = State()) state->AdvertisementController().AddNoAdsTime(PeriodOf(item));
}

// The period is the info's Duration alone; PeriodOf is not used, so the item's value plays no part
// here.
void RewardItemReceiver::Visit(const EndlessBoosterRewardItem& item) {
    // Endless boosters run in a scene; without its booster manager the reward is dropped.
    if (auto boosters = GameState::TryGetManager<::Dozered::Manager::BoosterManager>(false))
        boosters->AddEndlessBooster(item.BoosterType, item.ItemInfo->Duration);
}

void RewardItemReceiver::Visit(const CascadeEventRewardItem& item) {
    if (auto* state = State()) state->CascadeEventController().AddPendingEventItems(item.Value());
}

void RewardItemReceiver::Visit(const TournamentRewardItem& item) {
    if (auto* state = State()) state->TournamentController().AddPendingEventItems(item.Value());
}

void RewardItemReceiver::Visit(const ArcheologyPickaxesRewardItem& item) {
    // Pickaxes reach only a running event; collected without one they are lost.
    auto* state = State();
    if (!state) return;
    auto& events = state->ArcheologyEventController().ArcheologySystem().ActiveEventManager();
    if (events.HasActiveEvent()) events.AddPickaxes(item.Value());
}

}  // namespace Dozered::Core::Rewards
