#pragma once

#include <memory>
#include <string>

#include "config/codecs/BoosterType.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "ui/common/assets/AssetHolders.h"
#include "util/skeletal/SkeletalAnimationWrapper.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Kitchen::Windows {

// A booster's pictures: its icon, the icon of a locked booster and its animation.
struct BoosterAsset : Common::CommonAssetHolder::Base::BaseAssetHolderItem<Common::Enum::BoosterType> {
    std::shared_ptr<const engine::Sprite> InactiveSprite;
    std::shared_ptr<const engine::anim::SkeletonData> Animation;
    // A particle effect behind the icon: a template copied under the icon's particles.
    std::shared_ptr<engine::GameObject> BackgroundParticles;
};

using BoosterAssetsHolder = Common::CommonAssetHolder::Base::BaseAssetsHolder<BoosterAsset, Common::Enum::BoosterType>;

// A booster's icon, plain or locked.
class BoosterView
    : public Behaviour::CommonAssetsView::BaseAssetView<BoosterAssetsHolder, BoosterAsset, Common::Enum::BoosterType> {
public:
    using BoosterType = Common::Enum::BoosterType;

    virtual void SetupDefaultView(BoosterType type) { SetupSpriteByType(type); }
    virtual void SetupInactiveView(BoosterType type);
    virtual void OnSelectView(BoosterType) {}
    void SetupView(BoosterType type, bool isActive) {
        if (isActive)
            SetupDefaultView(type);
        else
            SetupInactiveView(type);
    }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<BoosterView>(*this); }
};

// A booster's icon drawn from the common windows' pictures ("Booster_" and the
// type's name), dimmed while the booster is locked.
class BoosterArtView : public BoosterView {
public:
    static constexpr engine::Color InactiveTint{0.45f, 0.45f, 0.5f, 1};

    void SetupDefaultView(BoosterType type) override { Dress(type, engine::Color::White()); }
    void SetupInactiveView(BoosterType type) override { Dress(type, InactiveTint); }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<BoosterArtView>(*this); }

private:
    void Dress(BoosterType type, engine::Color tint);
};

// A booster's icon that idles, flares every few seconds and plays a click
// when chosen; an icon without animation punches its scale instead.
class BoosterAnimationView : public BoosterView {
public:
    static constexpr float ClickAnimationScale = 1.0f;
    static constexpr float IdleAnimationScale = 0.0f;
    static constexpr float FlareInterval = 4.0f;

    std::string ClickAnimation = "click";
    std::string IdleAnimation = "idle";
    engine::Handle<Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper> SkeletalGraphic;

    void SetupDefaultView(BoosterType type) override;
    void SetupInactiveView(BoosterType type) override;
    void OnSelectView(BoosterType type) override;
    void SetupTimeScale(float timeScale);
    void SetupSkin(const std::string& skin);
    bool IsClickAnimation() const { return _isClickAnimation; }
    const Utils::TweenHelper::SequencePtr& FlareSequence() const { return _flareSequence; }

    void OnDisable() override;
    void OnDestroy() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<BoosterAnimationView>(*this); }

private:
    void GoToIdle();
    void RestartFlare();
    void ShowAnimation(bool hasAnimation);

    Utils::TweenHelper::SequencePtr _sequence;
    Utils::TweenHelper::SequencePtr _flareSequence;
    bool _isClickAnimation = false;
    QF::Events::Action<> _onClickCompleted;
};

}  // namespace Dozered::Kitchen::Windows
