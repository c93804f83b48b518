#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/place/FoodProvider.h"
#include "kitchen/view/food/FoodViewsBase.h"

namespace Dozered::Kitchen::View {

// Its object is on while the upgrade is open and at least at the required level.
class UpgradeRequirement : public BaseKitchenComponent {
public:
    int RequiredUpgradeLevel = 0;
    Models::UpgradeModel Upgrade;

    virtual bool IsActive() const;
    void Init(KitchenStarterBase&) override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<UpgradeRequirement>(*this); }
};

// On at the required level only.
class ConcreteUpgradeRequirement : public UpgradeRequirement {
public:
    bool IsActive() const override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<ConcreteUpgradeRequirement>(*this); }
};

// A lock over a place that the upgrade's current level does not yet provide:
// on while that level gives fewer portions than the place needs.
class KitchenPortionLockView : public BaseKitchenComponent {
public:
    int MinPortionsToUnlockAmount = 0;
    Models::UpgradeModel Upgrade;

    // An upgrade the restaurant does not list is logged and shows no lock.
    void Init(KitchenStarterBase&) override;
    // Names the object "<upgrade>_LockView".
    void SetupName();
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<KitchenPortionLockView>(*this); }
};

// Plays the animation named for the upgrade's level on the skeleton of its object.
class UpgradeAnimationPresenter : public BaseKitchenComponent {
public:
    Models::UpgradeModel Upgrade;
    bool LoopAnimation = false;
    std::vector<std::string> LevelValues{"state_1", "state_2"};

    void Init(KitchenStarterBase&) override;
    int CurLevel() const { return _curLevel; }
    void SetCurLevel(int value);
    const std::string& CurrentValue() const;
    void ChangeUpgrade();
    void Reset();
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<UpgradeAnimationPresenter>(*this); }

protected:
    virtual void UpdateAnimation();
    SkeletalAnimationWrapper* AnimationWrapper();

private:
    int _curLevel = 0;
    engine::Handle<SkeletalAnimationWrapper> _animationWrapper;
};

// The same, choosing a skin instead.
class UpgradeSkinPresenter : public UpgradeAnimationPresenter {
public:
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<UpgradeSkinPresenter>(*this); }

protected:
    void UpdateAnimation() override;
};

// The marker of the effect template a newly bought upgrade level shows.
class UpgradeEffectView : public engine::Component {
public:
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<UpgradeEffectView>(*this); }
};

// Shows the effect once per bought level (of those listed) and restaurant,
// and fires KitchenUpgradeEffect at the end of that frame.
class UpgradeEffect : public BaseKitchenComponent {
public:
    std::vector<int> Levels;
    Models::UpgradeModel Upgrade;

    void Init(KitchenStarterBase&) override;
    void Rename();
    void AddAllLevels() { Levels = {0, 1, 2}; }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<UpgradeEffect>(*this); }

protected:
    void OnDestroy() override;

private:
    void MarkShown();
    engine::Engine::HookId _endOfFrame = 0;
    bool _hooked = false;
};

// A provider dressed by the portions it holds: the empty skin, or LevelSkins[n - 1];
// a tap on a stocked provider plays the animation of the upgrade's level.
class SkinFoodProviderPortionsView : public FoodProviderView {
public:
    Models::UpgradeModel Upgrade;
    engine::Handle<SkeletalAnimationWrapper> AnimationWrapper;
    std::string EmptySkinName = "default";
    std::vector<std::string> LevelSkins;
    std::vector<std::string> LevelAnimations;

    SkinFoodProviderPortionsView();
    SkinFoodProviderPortionsView(const SkinFoodProviderPortionsView& other);
    void Setup(bool enable, FoodProvider* provider) override;
    void UpdateAppearance() override {}
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<SkinFoodProviderPortionsView>(*this); }

protected:
    void OnDestroy() override;

private:
    void Bind();
    void OnPortions(FoodProvider* provider);
    void OnTapped(FoodProvider* provider);

    int _upgradeLevel = 0;
    engine::Handle<FoodProvider> _foodProvider;
    bool _subscribed = false;
    QF::Events::Action<FoodProvider*> _onPortions;
    QF::Events::Action<FoodProvider*> _onTap;
};

}  // namespace Dozered::Kitchen::View
