#pragma once

#include <memory>

#include "config/model/RewardItemInfo.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace Dozered::Economy::UI::Rewards {

class RewardItemViewsHolder;
class RewardWindow;

// Where the icons of a reward show up before they fly (a world position).
class BaseRewardsStartingPositions : public engine::Component {
public:
    virtual engine::Vector3 GetStartingPosition(const Core::Config::RewardItemInfo& itemInfo) = 0;
};

// How large the icons of a reward start.
class BaseRewardsStartingScales : public engine::Component {
public:
    virtual float GetStartingScale(const Core::Config::RewardItemInfo& itemInfo) = 0;
};

// The meta screen's fixed points: event items at the cascade point, prestige
// currency at the prestige point, everything else at the coin point.
class MetaRewardsStartingPositions : public BaseRewardsStartingPositions {
public:
    engine::Handle<engine::GameObject> CoinRewardStartingPosition;
    engine::Handle<engine::GameObject> CascadeRewardStartingPosition;
    engine::Handle<engine::GameObject> PrestigeStartingPosition;

    engine::Vector3 GetStartingPosition(const Core::Config::RewardItemInfo& itemInfo) override;
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<MetaRewardsStartingPositions>(*this);
    }
};

// Event items start larger on the meta screen.
class MetaRewardsStartingScale : public BaseRewardsStartingScales {
public:
    float GetStartingScale(const Core::Config::RewardItemInfo& itemInfo) override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<MetaRewardsStartingScale>(*this); }
};

// In the reward window the icons start at the view of their reward.
class WindowRewardsStartingPositions : public BaseRewardsStartingPositions {
public:
    engine::Handle<::Dozered::Economy::UI::Rewards::RewardItemViewsHolder> RewardItemViewsHolder;

    engine::Vector3 GetStartingPosition(const Core::Config::RewardItemInfo& itemInfo) override;
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<WindowRewardsStartingPositions>(*this);
    }
};

// The window's base scale times the picture scale the window gives the reward.
class WindowRewardsStartingScale : public BaseRewardsStartingScales {
public:
    float BaseScale = 1.5f;
    engine::Handle<RewardWindow> Window;

    float GetStartingScale(const Core::Config::RewardItemInfo& itemInfo) override;
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<WindowRewardsStartingScale>(*this);
    }
};

}  // namespace Dozered::Economy::UI::Rewards
