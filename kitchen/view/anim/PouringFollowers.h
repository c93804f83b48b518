#pragma once

#include <string>
#include <vector>

#include "kitchen/view/anim/PouringAnimations.h"

namespace Dozered::Kitchen::View {

// The teapot's shadow: it rises with the teapot and settles when it goes down.
class ComplexPouringShadowAnimation : public BaseKitchenComponent {
public:
    engine::Handle<SkeletalAnimationWrapper> Animation;
    engine::Handle<ComplexPouringAnimationBehaviour> Behaviour;
    std::string RaiseAnimationName;
    std::string PutDownAnimationName;

    void Init(KitchenStarterBase& starter) override;
    void StartAnimation();

protected:
    void OnDestroy() override;

private:
    QF::Events::Action<Events::OnPauseChanged> _onPause;
    QF::Events::Action<PouringAnimationStepInfo> _onStep;
};

// Moves the teapot in front of or behind the cups as it passes its raise point.
class ComplexPouringOrderChangerOnRaisePoint : public BaseKitchenComponent {
public:
    struct OrderInfo {
        PouringAnimationType AnimationType = PouringAnimationType::TeapotUp;
        int OrderIndex = 0;
    };

    engine::Handle<QF::Utils::GraphicsOrderers::GraphicsOrderer> Orderer;
    engine::Handle<ComplexPouringAnimationBehaviour> Behaviour;
    std::vector<OrderInfo> OrderInfos;

    void Init(KitchenStarterBase& starter) override;

protected:
    void OnDestroy() override;

private:
    void OnRaisePointPassed();

    PouringAnimationType _currentAnimationType = PouringAnimationType::TeapotUp;
    QF::Events::Action<PouringAnimationStepInfo> _onStep;
    QF::Events::Action<> _onRaisePoint;
};

// A cup's animation by the cup's and the teapot's upgrade levels.
class CupAnimationAnimationSelector : public BaseKitchenComponent {
public:
    struct AnimationSelectionData {
        int CupUpgradeLevel = 0;
        int TeapotUpgradeLevel = 0;
        std::optional<std::string> AnimationName;
    };

    Models::UpgradeModel CupUpgradeModel;
    Models::UpgradeModel TeapotUpgradeModel;
    std::vector<AnimationSelectionData> AnimationRules;
    engine::Handle<SkeletalAnimationWrapper> Animation;

    void Init(KitchenStarterBase& starter) override;
};

// A cup's skin by an upgrade level.
class CupAnimationSkinSelector : public BaseKitchenComponent {
public:
    struct Data {
        int UpgradeLevel = 0;
        std::optional<std::string> SkinName;
    };

    Models::UpgradeModel UpgradeModel;
    std::vector<Data> AnimationRules;
    engine::Handle<SkeletalAnimationWrapper> Animation;

    void Init(KitchenStarterBase& starter) override;
};

// A fixed draw-order start for a cup's graphics.
class CupAnimationGraphicsOrdererSetter : public BaseKitchenComponent {
public:
    engine::Handle<QF::Utils::GraphicsOrderers::GraphicsOrderer> GraphicsOrderer;
    int Index = 0;

    void Init(KitchenStarterBase& starter) override;
};

}  // namespace Dozered::Kitchen::View
