#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/common/AnimationCurve.h"
#include "ui/common/assets/AssetHolders.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Economy::UI::Rewards {

// The keyframed appear of a reward item view: its group fades in and its
// picture grows by the frame records, the whole run eased by one curve.
class ShowRewardAnimation : public engine::Component {
public:
    using SequencePtr = Utils::TweenHelper::SequencePtr;
    using Frames = Common::AnimationsInfo::FloatAnimationFrames;

    engine::Handle<engine::ui::CanvasGroup> AlphaItem;
    engine::Handle<engine::GameObject> RewardImageTransform;
    std::vector<Frames> FadeAnimations;
    std::vector<Frames> RewardImageScaleAnimations;
    // Maps the share of the run that has passed to the share it shows.
    Common::UI::AnimationCurve Ease{{{0, 0, 1, 1}, {1, 1, 1, 1}}};
    float Fps = 30;

    // The fade and the scale records together, each from its start delay;
    // the completion action, when set, runs at the end.
    SequencePtr CreateAnimation(const engine::Component* owner);
    // Invisible: the group's alpha and the picture's scale at 0.
    void Hide();
    void SetOnCompleteAction(std::function<void()> action) { _onCompleteAction = std::move(action); }
    void Test();

    // Seconds from the first record's start to the last record's end.
    float Length();

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<ShowRewardAnimation>(*this); }

private:
    std::function<void()> _onCompleteAction;
    SequencePtr _testSequence;
};

}  // namespace Dozered::Economy::UI::Rewards
