#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/ui/rewards/BaseRewardItemView.h"
#include "economy/ui/rewards/ShowRewardAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace Dozered::Economy::UI::Flying {
class FlyingRewardBehaviour;
class FlyingRewardTarget;
}  // namespace Dozered::Economy::UI::Flying

namespace Dozered::Economy::UI::Rewards {

// The light behind a reward's picture; shown by the view that owns it.
class GlowView : public Utils::GameComponent {
public:
    engine::Handle<engine::ui::Image> Image;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<GlowView>(*this); }
};

// The general view of one reward: the picture on its back plate, a glow, the
// count views of the kinds they accept and the view's own flight to the HUD.
class RewardItemView : public BaseRewardItemView {
public:
    static constexpr float Size = 330;
    // The sorting order a flying view is raised to over the window.
    static constexpr int FlyingSortingOrder = 101;

    engine::Handle<Flying::FlyingRewardBehaviour> RewardBehaviour;
    engine::Handle<engine::ui::Image> RewardImage;
    engine::Handle<engine::ui::Image> RewardBack;
    engine::Handle<GlowView> Glow;
    bool ShowGlowForAllTypes = false;
    std::vector<engine::Handle<Economy::Rewards::RewardCountView>> CountViews;
    engine::Handle<BaseRewardEffect> RewardEffect;
    // The appear: the view's group fades in while the picture's frame pops.
    engine::Handle<::Dozered::Economy::UI::Rewards::ShowRewardAnimation> ShowRewardAnimation;
    // The kind's caption under the picture (the reward window fades it with the picture).
    engine::Handle<engine::ui::Text> KindLabel;

    // Builds the default look on the view's object (once): back plate, glow,
    // picture, caption and one count view for the amounts, one for durations
    // and one for the prestige currency.
    void Build();

    const std::shared_ptr<Core::Config::RewardItemInfo>& RewardItemInfo() const override { return _rewardItemInfo; }
    void SetRewardItemInfo(std::shared_ptr<Core::Config::RewardItemInfo> info) override { _rewardItemInfo = std::move(info); }
    engine::ui::Canvas* Canvas() override;
    void SetCanvas(engine::ui::Canvas* canvas) override;
    Economy::Rewards::RewardCountView* ActiveCountView() const override;
    void Init(const Core::Rewards::RewardItem& rewardItem) override;
    void ShowGlow() override;
    void HideGlow() override;
    SequencePtr GetFlyingAnimation(float startDelay, bool autoHideTarget) override;
    BaseRewardEffect* GetRewardEffect() override;
    ::Dozered::Economy::UI::Rewards::ShowRewardAnimation* GetShowRewardAnimation() override {
        return ShowRewardAnimation.Get();
    }
    RewardItemView* BaseView() override { return this; }

    void SetupSprite(std::shared_ptr<const engine::Sprite> sprite);
    void DeInit();
    SequencePtr PrepareFlyingAnimation(float startDelay);
    static void DoRewardCounterAction(Flying::FlyingRewardTarget& target, Core::Config::RewardItemType type);
    void DoRewardCounterAction(Flying::FlyingRewardTarget& target);
    bool IsGlowShown() const;

    // The plate's colour and the caption of a reward kind.
    static engine::Color ColorOf(const Core::Config::RewardItemInfo& info);
    static std::string CaptionOf(const Core::Config::RewardItemInfo& info);

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<RewardItemView>(*this); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Core::Config::RewardItemInfo> _rewardItemInfo;
    engine::Handle<engine::ui::Canvas> _canvas;
    SequencePtr _flyingSeq;
    bool _isShowGlow = false;
};

}  // namespace Dozered::Economy::UI::Rewards
