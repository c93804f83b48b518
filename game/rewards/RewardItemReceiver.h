#pragma once

#include "economy/rewards/RewardItemVisitor.h"

namespace Dozered::Core::Rewards {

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

    // The cake series' bonus doubles cascade and tournament items.
    bool DoublesEventItems() const override;
};

}  // namespace Dozered::Core::Rewards

namespace Dozered::Game {

// The rewards are granted by a RewardItemReceiver.
void InstallRewardItemReceiver();

}  // namespace Dozered::Game
