#pragma once

#include <memory>
#include <vector>

#include "economy/ui/rewards/RewardItemView.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "util/sound/SoundId.h"

namespace Dozered::Utils::ComponentWrappers::Skeletal {
class SkeletalGraphicsWrapper;
}

namespace Dozered::Economy::UI::Rewards {

// A general view wrapped in a look of its own; every view operation goes to
// the wrapped view, which is made from the template on the first Init.
class CustomRewardItemView : public BaseRewardItemView {
public:
    bool OverrideSettings = false;
    engine::Handle<Flying::FlyingRewardBehaviour> FlySettings;
    engine::Handle<RewardItemView> BaseRewardView;

    const std::shared_ptr<Core::Config::RewardItemInfo>& RewardItemInfo() const override { return _rewardItemInfo; }
    void SetRewardItemInfo(std::shared_ptr<Core::Config::RewardItemInfo> info) override { _rewardItemInfo = std::move(info); }
    engine::ui::Canvas* Canvas() override;
    void SetCanvas(engine::ui::Canvas* canvas) override;
    Economy::Rewards::RewardCountView* ActiveCountView() const override;
    void Init(const Core::Rewards::RewardItem& rewardItem) override;
    virtual void Init(const Core::Rewards::RewardItem& rewardItem, const RewardItemView* rewardTemplate);
    void ShowGlow() override;
    void HideGlow() override;
    SequencePtr GetFlyingAnimation(float startDelay, bool autoHideTarget) override;
    BaseRewardEffect* GetRewardEffect() override;
    ShowRewardAnimation* GetShowRewardAnimation() override;
    RewardItemView* BaseView() override { return BaseRewardView.Get(); }

    void OverrideViewSettings();
    void ExportSettingsIntoView(RewardItemView& view);
    void ImportSettingsFromView(const RewardItemView& view);

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<CustomRewardItemView>(*this); }

protected:
    // The wrapped view stands in for the picture: its own image is hidden.
    void HideWrappedImage();

private:
    std::shared_ptr<Core::Config::RewardItemInfo> _rewardItemInfo;
    engine::Handle<engine::ui::Canvas> _canvas;
};

// A currency reward shown by coin pictures of its own.
class CurrencyRewardItemView : public CustomRewardItemView {
public:
    std::vector<engine::Handle<engine::ui::Image>> Coins;

    using CustomRewardItemView::Init;
    void Init(const Core::Rewards::RewardItem& rewardItem, const RewardItemView* rewardTemplate) override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<CurrencyRewardItemView>(*this); }
};

// One coin of a coin pile: it goes back to where the template put it.
class SoftCurrencyCoinView : public Utils::GameComponent {
public:
    void Init();
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<SoftCurrencyCoinView>(*this); }

protected:
    void Start() override { TakeInitialPlace(); }

private:
    void TakeInitialPlace();
    bool _taken = false;
    engine::Vector3 _position{};
    float _rotation = 0;
    engine::Vector3 _scale{1, 1, 1};
};

// The coins reward: a pile of coins that appears with its animation; when the
// reward is collected the coins fly one after another to the coin counter.
class SoftCurrencyRewardItemView : public CustomRewardItemView {
public:
    using Wrapper = Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper;

    engine::Handle<Wrapper> Animation;
    engine::Handle<engine::GameObject> CoinsRoot;
    std::vector<engine::Handle<SoftCurrencyCoinView>> Coins;
    std::vector<engine::Handle<SoftCurrencyCoinView>> DoubleCoins;
    engine::tween::Ease CoinRotationEase = engine::tween::Ease::OutQuad;
    engine::tween::Ease CoinScaleEase = engine::tween::Ease::OutBack;
    float DelayBetweenFlyingCoins = 0.06f;
    bool DoubleCoinsByDefault = false;

    // Builds the default look on the view's object (once): the coin pile of
    // five coins, the double pile of eight and the pile's animation.
    void Build();

    using CustomRewardItemView::Init;
    void Init(const Core::Rewards::RewardItem& rewardItem, const RewardItemView* rewardTemplate) override;
    SequencePtr GetFlyingAnimation(float startDelay, bool autoHideTarget) override;
    // The wrapped view's appear with the coins' root in place of the hidden picture: the coins grow in.
    ShowRewardAnimation* GetShowRewardAnimation() override;
    void SetupDoubleCoins();
    // The coin set in use.
    const std::vector<engine::Handle<SoftCurrencyCoinView>>& CurrentCoins() const { return _double ? DoubleCoins : Coins; }
    SequencePtr MakeFlyingCoinsSeq(const std::vector<engine::Vector3>& path, Flying::FlyingRewardTarget& target);
    const std::shared_ptr<const Common::SoundId>& DoubleRewardSound() const { return _doubleRewardSound; }

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<SoftCurrencyRewardItemView>(*this); }

protected:
    void OnDestroy() override;

private:
    void ShowCoins(bool shown);
    SequencePtr _flyingSeq;
    SequencePtr _flyingCoinsSeq;
    bool _double = false;
    std::shared_ptr<const Common::SoundId> _doubleRewardSound = std::make_shared<Common::SoundId>("Flying_Soft", "Common");
};

}  // namespace Dozered::Economy::UI::Rewards
