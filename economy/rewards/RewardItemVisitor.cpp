/*
 * Turns a plain reward item into a call of the Visit overload for its concrete type, and keeps the
 * one receiver that granted rewards go to. ReceiveReward sends an item through Dispatch to that
 * receiver, which SetRewardItemReceiver must have installed before.
 */
#include "economy/rewards/RewardItemVisitor.h"

#include <memory>
#include <utility>

#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Core::Rewards {

namespace {

std::shared_ptr<RewardItemVisitor>& Installed() {
    static std::shared_ptr<RewardItemVisitor> receiver;
    return receiver;
}

template <typename T>
bool Try(const RewardItem& item, RewardItemVisitor& visitor) {
    // A pointer dynamic_cast gives null on a mismatch rather than throwing, so Dispatch can go on
    // to the next type.
    const auto* typed = dynamic_cast<const T*>(&item);
    if (typed) visitor.Visit(*typed);
    return typed != nullptr;
}

}  // namespace

bool RewardItemVisitor::Dispatch(const RewardItem& item, RewardItemVisitor& visitor) {
    // The chain stops at the first match, so at most one Visit runs per item.
    return Try<BoosterRewardItem>(item, visitor) || Try<CurrencyRewardItem>(item, visitor) ||
           Try<EnergyRewardItem>(item, visitor) || Try<EndlessEnergyRewardItem>(item, visitor) ||
           Try<NoAdsPackRewardItem>(item, visitor) || Try<EndlessBoosterRewardItem>(item, visitor) ||
           Try<CascadeEventRewardItem>(item, visitor) || Try<TournamentRewardItem>(item, visitor) ||
           Try<ArcheologyPickaxesRewardItem>(item, visitor);
}

void ReceiveReward(const RewardItem& item) {
    // This copy of the pointer keeps the receiver alive even if its Visit installs another one.
    auto receiver = Installed();
    if (!receiver) {
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::Reward, "No reward receiver is installed: the reward is dropped");
        return;
    }
    RewardItemVisitor::Dispatch(item, *receiver);
}

std::shared_ptr<RewardItemVisitor> SetRewardItemReceiver(std::shared_ptr<RewardItemVisitor> receiver) {
    return std::exchange(Installed(), std::move(receiver));
}

bool RewardItemReceiverDoublesEventItems() {
    const auto& receiver = Installed();
    return receiver && receiver->DoublesEventItems();
}

QF::Utils::TimeDelta RewardPeriodOf(const RewardItem& item) {
    // A value of 30 gives 30 minutes; with value 0 ItemInfo is read and must not be null.
    return item.Value() != 0 ? QF::Utils::TimeDelta::FromMin(static_cast<float>(item.Value())) : item.ItemInfo->Duration;
}

}  // namespace Dozered::Core::Rewards
