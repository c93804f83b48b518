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
};

// How each reward kind is granted: against the currency, lives, boosters,
// no-ads and event controllers of the current game state, with the item's
// source label where the target keeps one.
class RewardItemReceiver final : public RewardItemVisitor {
public:
    void Visit(const BoosterRewardItem& item) override;
    void Visit(const CurrencyRewardItem& item) override;
    void Visit(const EnergyRewardItem& item) override;
    void Visit(const EndlessEnergyRewardItem& item) override;
    void Visit(const NoAdsPackRewardItem& item) override;
    void Visit(const EndlessBoosterRewardItem& item) override;
    void Visit(const CascadeEventRewardItem& item) override;
    void Visit(const TournamentRewardItem& item) override;
    void Visit(const ArcheologyPickaxesRewardItem& item) override;

    // Applies the item with the values its info holds now, through the
    // installed receiver (this one unless a test replaced it).
    static void ReceiveReward(const RewardItem& item);
    // Replaces the receiver; none restores this one.
    static void SetReceiver(std::shared_ptr<RewardItemVisitor> receiver);

    // The period of the endless-energy and no-ads kinds: a non-zero value is
    // whole minutes and wins over the duration.
    static QF::Utils::TimeDelta PeriodOf(const RewardItem& item);
};

}  // namespace Dozered::Core::Rewards
