#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Utils::ComponentWrappers::Skeletal {
class SkeletalGraphicsWrapper;
}

namespace Dozered::Economy::UI::Rewards {

// A short skeletal animation played once over a reward.
class BaseRewardEffect : public engine::Component {
public:
    using Wrapper = Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper;

    engine::Handle<Wrapper> Animation;
    std::string AnimationName;

    virtual void Play();
    virtual void OnCompleteAnimation();
    void Hide();
    bool IsPlaying() const;

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<BaseRewardEffect>(*this); }

protected:
    void Start() override;
    Wrapper* Graphic();
    void SetGraphicActive(bool active);

private:
    void StopListening();
    bool _listening = false;
};

// Fades the animation in while it plays and out when it ends.
class RewardEffect : public BaseRewardEffect {
public:
    static constexpr float FadeDuration = 0.4f;

    void Play() override;
    void OnCompleteAnimation() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<RewardEffect>(*this); }

private:
    Utils::TweenHelper::SequencePtr _fade;
};

// The collect effect over a HUD icon: the animation and a small bump of the icon.
class UiRewardCollectEffect : public BaseRewardEffect {
public:
    static constexpr const char* CollectAnimation = "collect";

    engine::Handle<engine::GameObject> IconImage;

    // The effect over a HUD element: an object under `owner` that keeps the
    // animation's time (it draws nothing of its own) and bumps `icon`.
    static UiRewardCollectEffect& Build(engine::GameObject& owner, engine::GameObject& icon);

    void Play() override;
    void PlayEndingAnimation();
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<UiRewardCollectEffect>(*this); }

protected:
    void OnDestroy() override;

private:
    Utils::TweenHelper::SequencePtr _sequence;
};

}  // namespace Dozered::Economy::UI::Rewards
