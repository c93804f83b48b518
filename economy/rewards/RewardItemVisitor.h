#pragma once

#include <functional>
#include <memory>

#include "config/model/RewardItem.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Core::Rewards {

// What a reward of each kind does when it is granted; the game side that
// knows the controllers implements it, so that the items stay plain
// configuration values.
class RewardItemVisitor {
public:
    virtual ~RewardItemVisitor() = default;
    virtual void Visit(const BoosterRewardItem& item) = 0;
    virtual void Visit(const CurrencyRewardItem& item) = 0;
    virtual void Visit(const EnergyRewardItem& item) = 0;
    virtual void Visit(const EndlessEnergyRewardItem& item) = 0;
    virtual void Visit(const NoAdsPackRewardItem& item) = 0;
    virtual void Visit(const EndlessBoosterRewardItem& item) = 0;
    virtual void Visit(const CascadeEventRewardItem& item) = 0;
    virtual void Visit(const TournamentRewardItem& item) = 0;
    virtual void Visit(const ArcheologyPickaxesRewardItem& item) = 0;

    // Hands the item to the operation of its kind; false for an item of no known kind.
    static bool Dispatch(const RewardItem& item, RewardItemVisitor& visitor);
    // Whether event items of a collection are doubled (a bonus of a live event).
    virtual bool DoublesEventItems() const { return false; }
};

// Grants an item through the installed receiver: the game installs the one
// that knows the controllers of every subsystem; without one the item is
// logged and dropped.
void ReceiveReward(const RewardItem& item);
// Replaces the receiver (tests); the previous one is returned.
std::shared_ptr<RewardItemVisitor> SetRewardItemReceiver(std::shared_ptr<RewardItemVisitor> receiver);
// Whether the installed receiver doubles the event items of a collection now.
bool RewardItemReceiverDoublesEventItems();

// The period of the endless-energy and no-ads kinds: a non-zero value is
// whole minutes and wins over the duration.
QF::Utils::TimeDelta RewardPeriodOf(const RewardItem& item);

}  // namespace Dozered::Core::Rewards
