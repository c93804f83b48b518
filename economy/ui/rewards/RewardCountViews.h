#pragma once

#include <memory>

#include "economy/rewards/RewardCountView.h"
#include "engine/core/Transform.h"

namespace Dozered::Economy::UI::Rewards {

// The count of a prestige-currency reward only.
class PrestigeCountView : public Economy::Rewards::RewardCountView {
public:
    bool CheckInfo(const Core::Config::RewardItemInfo* info) const override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<PrestigeCountView>(*this); }
};

// The amount of the kinds it accepts except the prestige currency, which the
// prestige count beside it shows in its own colour.
class AmountCountView : public Economy::Rewards::RewardCountView {
public:
    bool CheckInfo(const Core::Config::RewardItemInfo* info) const override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<AmountCountView>(*this); }
};

// The duration of a timed reward (its value in whole minutes); from a year and
// a minute on it reads as ads switched off for good, in a wider frame.
class TimeCountView : public Economy::Rewards::RewardCountView {
public:
    static constexpr int EndlessMinutes = 525601;
    static constexpr const char* EndlessTextId = "Windows.SaleWindow.NoAds";

    bool ChangeSizeDelta = true;
    engine::Vector2 EndlessSizeDelta{413, 160};
    engine::Vector2 DefaultSizeDelta{262, 160};

    void SetupText(int value) override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<TimeCountView>(*this); }
};

}  // namespace Dozered::Economy::UI::Rewards
