#pragma once

#include <memory>

#include "config/model/RewardItem.h"
#include "config/model/RewardItemInfo.h"
#include "core/starter/GameComponent.h"
#include "util/tween/TweenHelper.h"

namespace engine::ui {
class Canvas;
}
namespace Dozered::Economy::Rewards {
class RewardCountView;
}

namespace Dozered::Economy::UI::Rewards {

class BaseRewardEffect;
class RewardItemView;
class ShowRewardAnimation;

// One reward as a reward window shows it: its picture with a count or a
// duration, a glow, and the flight of the view to its HUD counter.
class BaseRewardItemView : public Utils::GameComponent {
public:
    using SequencePtr = Utils::TweenHelper::SequencePtr;

    virtual const std::shared_ptr<Core::Config::RewardItemInfo>& RewardItemInfo() const = 0;
    virtual void SetRewardItemInfo(std::shared_ptr<Core::Config::RewardItemInfo> info) = 0;
    virtual engine::ui::Canvas* Canvas() = 0;
    virtual void SetCanvas(engine::ui::Canvas* canvas) = 0;
    virtual Economy::Rewards::RewardCountView* ActiveCountView() const = 0;
    virtual void Init(const Core::Rewards::RewardItem& rewardItem) = 0;
    virtual void ShowGlow() = 0;
    virtual void HideGlow() = 0;
    // The view's flight to the HUD element that takes its reward; none without one.
    virtual SequencePtr GetFlyingAnimation(float startDelay, bool autoHideTarget) = 0;
    virtual BaseRewardEffect* GetRewardEffect() = 0;
    // The keyframed appear of the view; none without one.
    virtual ShowRewardAnimation* GetShowRewardAnimation() = 0;
    // The general view that draws the picture and the count (itself, or the one a custom view wraps).
    virtual RewardItemView* BaseView() = 0;

    bool IsActive() const;
};

}  // namespace Dozered::Economy::UI::Rewards
