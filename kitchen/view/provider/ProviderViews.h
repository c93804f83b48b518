#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/Asset.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/input/TapListener.h"
#include "kitchen/play/models/FoodModel.h"
#include "kitchen/play/place/FoodProvider.h"
#include "kitchen/view/food/FoodViewsBase.h"

namespace Dozered::Kitchen::View {

// Skeletal views follow the game pause; one that stood still before a pause stays still after it.
class PausableAnimation {
public:
    void OnPause(SkeletalAnimationWrapper* target, bool paused);

private:
    bool _wasPausedBefore = false;
};

// A sprite per upgrade level.
class SpriteFoodProviderView : public FoodProviderView {
public:
    engine::Handle<engine::render::SpriteRenderer> TargetSprite;
    std::vector<SpritePtr> LevelSprites;

    void Setup(bool enable, FoodProvider* provider) override;
    void UpdateAppearance() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<SpriteFoodProviderView>(*this); }
};

// An animation and skin per upgrade level, played once from its start whenever a food is taken.
class AnimationFoodProviderView : public FoodProviderView {
public:
    engine::Handle<SkeletalAnimationWrapper> TargetAnimation;
    std::vector<std::string> LevelAnimations;
    std::vector<std::string> LevelSkins;
    bool PlayOnStart = false;

    AnimationFoodProviderView();
    AnimationFoodProviderView(const AnimationFoodProviderView& other);
    void Setup(bool enable, FoodProvider* provider) override;
    void UpdateAppearance() override;
    void OnFoodProvideAttempted(FoodProvider* provider) override;
    void SetupAnimationPause(const ::Dozered::Events::OnPauseChanged& evt);
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<AnimationFoodProviderView>(*this); }

protected:
    void OnDestroy() override;

private:
    PausableAnimation _pause;
    bool _subscribedToPause = false;
    QF::Events::Action<::Dozered::Events::OnPauseChanged> _onPause;
};

struct PortionsAnimsInfo {
    std::vector<std::string> PortionsAnimations;
};

// An animation by the number of portions left.
class AnimationFoodProviderPortionsView : public FoodProviderView {
public:
    engine::Handle<SkeletalAnimationWrapper> TargetAnimation;
    bool StartPaused = true;
    std::vector<PortionsAnimsInfo> LevelAnimations;
    std::vector<std::string> LevelSkins;

    AnimationFoodProviderPortionsView();
    AnimationFoodProviderPortionsView(const AnimationFoodProviderPortionsView& other);
    void Setup(bool enable, FoodProvider* provider) override;
    void UpdateAppearance() override;
    void UpdatePortionAnim(bool startPaused);
    void SetupAnimationPause(const ::Dozered::Events::OnPauseChanged& evt);
    int PortionsAmount() const { return _portionsAmount; }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<AnimationFoodProviderPortionsView>(*this); }

protected:
    void OnDestroy() override;

private:
    void OnFoodReceived(FoodProvider*) { UpdatePortionAnim(StartPaused); }
    void OnFoodProvided(FoodProvider*);
    void Bind();

    std::vector<std::string> _portionsAnims;
    PausableAnimation _pause;
    int _portionsAmount = -1;
    bool _subscribedToPause = false;
    bool _subscribedToProvider = false;
    engine::Handle<FoodProvider> _provider;
    QF::Events::Action<::Dozered::Events::OnPauseChanged> _onPause;
    QF::Events::Action<FoodProvider*> _onReceived;
    QF::Events::Action<FoodProvider*> _onProvided;
};

// Enables the one provider view of the upgrade's current level (clamped).
class UpgradeDependentFoodProviderViewInitializer : public BaseKitchenComponent {
public:
    Models::UpgradeModel Upgrade;
    engine::Handle<FoodProvider> Provider;
    std::vector<engine::Handle<FoodProviderView>> FoodProviderViews;

    void Init(KitchenStarterBase&) override;
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<UpgradeDependentFoodProviderViewInitializer>(*this);
    }
};

// Activates one object per upgrade level, the last for every level past the list.
class UpgradeDependentSceneObjectActivator : public BaseKitchenComponent {
public:
    Models::UpgradeModel Upgrade;
    std::vector<engine::Handle<engine::GameObject>> Objects;

    void Init(KitchenStarterBase&) override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<UpgradeDependentSceneObjectActivator>(*this); }
};

struct ObjectData {
    int UpgradeLevel = 0;
    engine::Vector2 ObjectOffset{0, 0};
};

// Shifts an object by the first rule of the upgrade's level; z is set to 0 either way.
class ObjectOffsetByLevel : public BaseKitchenComponent {
public:
    Models::UpgradeModel UpgradeModel;
    std::vector<ObjectData> OffsetRules;
    engine::Handle<engine::GameObject> ObjectRect;

    void Init(KitchenStarterBase&) override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<ObjectOffsetByLevel>(*this); }
};

// Squeezes items on every tap and eases them back.
class InteractionScaler : public BaseKitchenComponent {
public:
    std::vector<engine::Handle<engine::GameObject>> ScalingItemsTransform;
    engine::Handle<::Dozered::Kitchen::TapListener> TapListener;
    float ItemsInScale = 0.95f;
    float ItemsOutScale = 1;
    float RestoreScaleDuration = 0.2f;
    engine::tween::Ease ScaleEase = engine::tween::Ease::OutSine;

    InteractionScaler();
    InteractionScaler(const InteractionScaler& other);
    void Init(KitchenStarterBase&) override;
    void OnTapped(const engine::input::PointerEventData&);
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<InteractionScaler>(*this); }

protected:
    void OnDestroy() override;

private:
    bool _subscribed = false;
    QF::Events::Action<engine::input::PointerEventData> _onTap;
};

// The current level of the upgrade, 0 without the scene's upgrade manager.
int UpgradeLevelOrZero(const std::string& upgrade);

}  // namespace Dozered::Kitchen::View
