#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "config/codecs/RewardItemType.h"
#include "config/model/RewardItemInfo.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "util/sound/SoundId.h"
#include "util/tween/TweenHelper.h"
#include "values/RewardsTrack.h"

namespace engine {
class GameObject;
namespace anim {
class ParticleSystem;
}
namespace ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
namespace Skeletal {
class SkeletalGraphicsWrapper;
}
}  // namespace Dozered::Utils::ComponentWrappers

namespace Dozered::Economy::UI::Rewards {

class BaseRewardItemView;
class RewardItemView;
class RewardItemViewsHolder;
class RewardsCollectionAnimator;

// One title of the reward window; the one of the title info's kind shows.
class RewardWindowTitle {
public:
    Core::Rewards::RewardTitleType TitleType = Core::Rewards::RewardTitleType::Default;
    engine::Handle<engine::GameObject> Root;
    engine::Handle<engine::ui::Text> Title;
    engine::Handle<engine::ui::Image> TitleBack;

    bool IsActive() const;
    void Setup(const Core::Rewards::RewardTitleInfo& titleInfo);
    void SetupBack(const std::shared_ptr<const engine::Sprite>& sprite);
    void Deinit();
};

// What any reward window has: its track, its views of the rewards, the item
// appear sequence and its sounds.
class BaseRewardWindow : public Common::UI::BaseWindow {
public:
    using SequencePtr = Utils::TweenHelper::SequencePtr;

    float DelayBetweenFlyingRewards = 0.15f;
    float DelayBetweenShowRewards = 0.1f;
    std::shared_ptr<const Common::SoundId> ShowRewardsSound = std::make_shared<Common::SoundId>("Rewards", "Common");
    std::shared_ptr<const Common::SoundId> StartRewardingSound =
        std::make_shared<Common::SoundId>("Reward_music", "Common");
    // Swallows every tap while set; off while the items show.
    engine::Handle<engine::GameObject> TapBlock;
    engine::Handle<engine::ui::CanvasGroup> GetButtonCanvasGroup;
    SequencePtr RewardsSequence;

    // The holder among the window's children, found once.
    RewardItemViewsHolder* RewardHolder();
    // The pictures a view fades in with: its image, or a coin reward's coins.
    static std::vector<engine::ui::Image*> PicturesOf(BaseRewardItemView& view);
    Core::Rewards::RewardsTrack Track() const { return _track; }

    void DeInit() override;

protected:
    // Grants the track's pending rewards and builds a view for each one shown.
    void BaseInit(Core::Rewards::RewardsTrack track);
    void InitGetButton(bool isVisible);
    virtual void ShowRewardsAnimation(bool getButtonVisibleOnStart);
    virtual SequencePtr GetItemShowAnimation(BaseRewardItemView& view) = 0;
    virtual void OnShow() = 0;
    virtual void OnHidden() = 0;

    engine::Handle<RewardItemViewsHolder> _holder;
    Core::Rewards::RewardsTrack _track = Core::Rewards::RewardsTrack::General;
};

// The common reward window: it grants the track's rewards the moment it
// opens, shows them on a tray with a title, and on the collect tap shrinks
// the views while their icons fly to the HUD; then it hides.
class RewardWindow : public BaseRewardWindow, public Common::UI::IRewardWindow {
public:
    static constexpr const char* ComponentName = "RewardWindow";
    using TrayType = Common::UI::RewardTrayType;

    struct RewardImageTransformModification {
        Core::Config::RewardItemType RewardItemType = Core::Config::RewardItemType::Unknown;
        Common::Enum::BoosterType BoosterType = Common::Enum::BoosterType::None;
        float Scale = 1;
        engine::Vector2 LocalPosition{0, 0};
        bool IsActiveBoosterType() const { return IsBooster(RewardItemType); }
    };

    engine::Handle<engine::ui::Image> Background;
    float HideBackgroundDuration = 0.1f;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> CollectRewardButton;
    engine::Handle<Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper> TrayAnim;
    engine::Handle<engine::GameObject> Tray;
    engine::Handle<engine::ui::Image> TrayImage;
    std::string ShowAnimation = "show";
    std::string OpenAnimation = "open";
    std::string IdleAnimation = "idle";
    std::string HideAnimation = "hide";
    std::vector<std::string> AnimationSkins;
    float MomentRewardsAppear = 0.23f;
    // How much of the scene the drawn shade behind the tray hides.
    static constexpr float BackgroundShade = 0.55f;
    engine::Handle<engine::anim::ParticleSystem> TrayParticles;
    // The burst played at each item as it appears, made from this template.
    engine::Handle<engine::anim::ParticleSystem> RewardItemParticleTemplate;
    float RewardItemParticleScale = 140;
    engine::Vector2 RewardItemParticleLocalPosition{0, -110};
    std::vector<RewardWindowTitle> Titles;
    float StartShowTitleDelay = 0.2f;
    engine::Handle<engine::ui::Text> ContinueText;
    std::vector<RewardImageTransformModification> RewardImageModifications;
    engine::Handle<RewardsCollectionAnimator> RewardsCollectionAnimatorTemplate;

    // The tray colour of each tray type, in skin order.
    static const std::vector<engine::Color>& TrayColors();

    void Init(const Common::UI::RewardTitleInfo& titleInfo, Core::Rewards::RewardsTrack track,
              TrayType trayType) override;
    void DeInit() override;

    // The modification of a reward's picture, or none.
    const RewardImageTransformModification* GetImageTransformModification(const Core::Config::RewardItemInfo* info) const;
    static bool IsBooster(Core::Config::RewardItemType type);
    static bool IsEventItem(const BaseRewardItemView& view);
    int GetMaxViewsCount(const BaseRewardItemView& view) const;
    float GetAnimationStartDuration(const BaseRewardItemView& view) const;
    // The name of the tray's animation on track 0; none without one.
    std::optional<std::string> CurrentTrayAnimationName();
    // The text of the title that shows; empty without one.
    std::string ShownTitle() const;
    // Whether the collect tap has been taken (it is taken once).
    bool IsCollecting() const { return _collecting; }
    std::vector<RewardsCollectionAnimator*> CollectionAnimators() const;
    // The item bursts made so far (reused from one item to the next).
    std::vector<engine::anim::ParticleSystem*> RewardItemParticles() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void ShowRewardsAnimation(bool getButtonVisibleOnStart) override;
    SequencePtr GetItemShowAnimation(BaseRewardItemView& view) override;
    void OnShow() override;
    void OnHidden() override;

private:
    // The tray shows its drawn rim (once the shared pictures have loaded).
    bool _trayDressed = false;
    void Build();
    void PrepareTray(TrayType trayType);
    void PrepareRewards();
    void PrepareTitles();
    RewardWindowTitle* FirstActiveTitle();
    void PlayTitleAnimation(bool show);
    engine::Task<void> PlayShowRewardsAnimation();
    engine::Task<void> PlayHideWindowAnimation();
    engine::Task<void> StartHideRewardsAnimation(engine::CancellationToken token);
    engine::Task<void> PlayViewHideAnimation(BaseRewardItemView& view, float startDelay, engine::CancellationToken token);
    engine::Task<void> PlayFlyingAnimation(engine::Handle<BaseRewardItemView> view, float startDelay,
                                           engine::CancellationToken token);
    engine::Task<void> FadeBackground(float delay, engine::CancellationToken token);
    SequencePtr CreateShowRewardAnimation(BaseRewardItemView& view);
    SequencePtr CreateIdleRewardAnimation(BaseRewardItemView& view);
    void PlayRewardItemParticle(BaseRewardItemView& view);
    RewardsCollectionAnimator& TakeCollectionAnimator(size_t index);
    void ResetIdleAnimations();
    engine::CancellationToken ReplaceCancellation();
    bool IsKitchenScene() const;

    // The running show and collect flows and their cancellation; a copy of the window starts without them.
    struct Flows {
        engine::CancellationTokenSource Cancellation;
        std::vector<engine::Task<void>> Running;
        Flows() = default;
        Flows(const Flows&) {}
        Flows& operator=(const Flows&) { return *this; }
    };
    Flows _flows;
    std::map<const BaseRewardItemView*, engine::Vector2> _rewardLocalPositions;
    SequencePtr _titleAnimation;
    std::vector<SequencePtr> _idleRewardAnimations;
    std::vector<engine::Handle<RewardsCollectionAnimator>> _rewardsCollectionAnimators;
    std::vector<engine::Handle<engine::anim::ParticleSystem>> _rewardItemParticles;
    std::vector<SequencePtr> _itemBursts;
    bool _collecting = false;
};

}  // namespace Dozered::Economy::UI::Rewards
