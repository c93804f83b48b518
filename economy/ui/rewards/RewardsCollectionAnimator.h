#pragma once

#include <memory>
#include <vector>

#include "config/model/RewardItemInfo.h"
#include "core/view/AssetHolders.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "util/sound/SoundId.h"
#include "util/tween/TweenHelper.h"

namespace engine::ui {
class Text;
}
namespace Dozered::Economy::UI::Flying {
class FlyingRewardTarget;
}

namespace Dozered::Economy::UI::Rewards {

class BaseRewardsStartingPositions;
class BaseRewardsStartingScales;
class FlyingReward;

// Animates the collection of one reward: a group of its icons shows up at a
// start point with a rising amount label, then the icons fly one after the
// other to the reward's HUD target; each arrival pops the target and the
// first starts its counter. Where the icons start and how large is up to the
// two providers (the meta screen's fixed points, or the reward window's views).
class RewardsCollectionAnimator : public engine::Component {
public:
    std::vector<engine::Handle<FlyingReward>> Views;
    engine::Handle<engine::GameObject> ViewsParent;
    engine::Handle<engine::ui::Text> CounterText;
    engine::Handle<BaseRewardsStartingPositions> StartingPositions;
    engine::Handle<BaseRewardsStartingScales> StartingScales;
    std::shared_ptr<const Common::SoundId> ItemAppearSound = std::make_shared<Common::SoundId>();
    std::shared_ptr<const Common::SoundId> ItemConsumedSound = std::make_shared<Common::SoundId>();
    int ParentMovementDistance = 100;
    float AnimationStartDuration = 0.4f;
    float FirstRewardFlightAnimation = 0.4f;
    float RewardFlightAnimationIncrease = 0.1f;
    float CounterShowDuration = 0.2f;
    float CounterHideDuration = 0.3f;
    float CounterFullDurationOffset = 0;
    // Below 1: every view.
    int MaxViewsCount = 0;
    int NoTargetMovementDistance = 200;

    // Takes the label's resting place, then rests every view.
    void Init();
    // Ends at once for no reward, or for event items while no cascade event
    // runs. A fired token kills the tweens and ends it with a cancellation.
    engine::Task<void> RunCollectionAnimation(std::shared_ptr<Core::Config::RewardItemInfo> itemInfo,
                                              engine::CancellationToken cancellation,
                                              Flying::FlyingRewardTarget* forcedTarget = nullptr);
    void ResetAllViews();
    // Hides the amount label.
    void Reset();

    // When the last of k icons lands, from the start of the animation.
    float LastLandingTime(int k) const;
    // How many icons fly for the reward (one for a timed reward).
    int IconCount(const Core::Config::RewardItemInfo& itemInfo) const;

    int AppearSoundsPlayed() const { return _appearSounds; }
    int ConsumedSoundsPlayed() const { return _consumedSounds; }

    // An animator with its icon pool and label under `parent`, in the
    // reference pixels of the parent's canvas; providers are set by the caller.
    static RewardsCollectionAnimator& Build(engine::GameObject& parent, const std::string& name, int iconCount,
                                            float iconSize, float labelSize);

    std::shared_ptr<engine::Component> Clone() const override;

protected:
    void OnDestroy() override;

private:
    using SequencePtr = Utils::TweenHelper::SequencePtr;
    engine::Task<void> AnimateParent(const Core::Config::RewardItemInfo& info, int k, engine::CancellationToken token);
    engine::Task<void> AnimateCounter(const Core::Config::RewardItemInfo& info, int k, engine::CancellationToken token);
    engine::Task<void> AnimateRewards(Common::SpriteRef sprite, int k, engine::Handle<Flying::FlyingRewardTarget> target,
                                      std::shared_ptr<Core::Config::RewardItemInfo> info,
                                      engine::CancellationToken token);
    engine::Task<void> AnimateItem(engine::Handle<FlyingReward> icon, engine::Handle<Flying::FlyingRewardTarget> target,
                                   float duration, std::shared_ptr<Core::Config::RewardItemInfo> info, bool first,
                                   engine::CancellationToken token);
    engine::Task<void> AnimateNoTargetItem(Common::SpriteRef sprite, std::shared_ptr<Core::Config::RewardItemInfo> info,
                                           engine::CancellationToken token);
    void PlaySound(const std::shared_ptr<const Common::SoundId>& sound, int& counter);
    void KillTweens();
    float StartingScale(const Core::Config::RewardItemInfo& info);

    engine::Vector3 _counterStartingPosition{};
    std::vector<std::shared_ptr<engine::tween::Tween>> _tweens;
    int _appearSounds = 0;
    int _consumedSounds = 0;
};

}  // namespace Dozered::Economy::UI::Rewards
