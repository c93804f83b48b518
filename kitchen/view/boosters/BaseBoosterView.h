/*
 * Declares the effect views for boosters on a dozered place: an abstract base that drives the
 * animation, and two concrete views that decide what the food's states do to it. A subclass
 * supplies Type and OnFoodChangedState, and may replace DisplayBoost to change what a hidden
 * effect means. An override of Init, PostInit or OnDestroy has to call the base as well, since the
 * base makes and drops its own subscriptions there.
 */
#pragma once

#include <memory>
#include <string>

#include "config/codecs/BoosterType.h"
#include "core/events/BoosterEvents.h"
#include "core/events/LevelEvents.h"
#include "engine/core/Handle.h"
#include "foundation/events/EventManager.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/view/timers/DozeredTimerHolder.h"
#include "util/skeletal/SkeletalAnimationWrapper.h"

namespace Dozered::Kitchen::View {

// The effect a booster shows on its dozered place while active: once when it
// becomes active, then each time the place's food becomes ready.
class BaseBoosterView : public BaseKitchenComponent {
public:
    using BoosterType = Common::Enum::BoosterType;
    using Wrapper = Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper;

    // May be empty: ShowBoost then returns before it marks the effect as running.
    engine::Handle<Wrapper> AnimationWrapper;
    std::string ActivationAnimationName = "activation";
    std::string ActionAnimationName = "action";
    // Applies to the action animation alone; the activation animation plays once.
    bool LoopActionAnimation = false;
    // Written by DisplayBoost, so an override has to set it too: ShowBoost, OnPauseChanged and
    // BoosterEffectFade rely on it.
    bool IsAnimationActive = false;

    virtual BoosterType Type() const = 0;
    bool IsBoostActive() const;

    void Init(KitchenStarterBase& starter) override;
    void PostInit(KitchenStarterBase& starter) override;
    void ShowBoost(bool isActivation);
    // Goes through the virtual call, so an InstantDozeredBoostView is rewound and paused, not
    // deactivated.
    void HideBoost() { DisplayBoost(false); }
    virtual void DisplayBoost(bool active);

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual void OnFoodChangedState(const FoodPlaceState& state) = 0;
    DozeredTimerHolder* Holder();

private:
    void OnBoosterActivated(const Events::BoosterActivated& e);
    void OnPauseChanged(const Events::OnPauseChanged& e);
    void OnCompleted();

    // Set when a looping action is requested during another animation; OnCompleted consumes it.
    bool _loopScheduled = false;
    bool _holderLooked = false;
    engine::Handle<DozeredTimerHolder> _holder;
    // Points into the place held by _statePlace, and is null until PostInit finds one.
    QF::Events::EventBus<FoodPlaceState>* _stateBus = nullptr;
    engine::Handle<BaseDozeredPlace> _statePlace;
    QF::Events::Action<Events::BoosterActivated> _onActivated;
    QF::Events::Action<Events::OnPauseChanged> _onPause;
    QF::Events::Action<FoodPlaceState> _onState;
    QF::Events::Action<> _onCompleted;
};

// KitchenKnight: the food is ready at once.
class InstantDozeredBoostView : public BaseBoosterView {
public:
    BoosterType Type() const override { return BoosterType::KitchenKnight; }
    // The effect stays on its first frame between animations.
    void DisplayBoost(bool active) override;
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<InstantDozeredBoostView>(*this);
    }

protected:
    void OnFoodChangedState(const FoodPlaceState& state) override;
};

// NonStickShield: ready food does not burn; it waits for the instant-dozered
// effect of the same place.
class NoOvercookBoostView : public BaseBoosterView {
public:
    BoosterType Type() const override { return BoosterType::NonStickShield; }
    void Init(KitchenStarterBase& starter) override;
    void PostInit(KitchenStarterBase& starter) override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<NoOvercookBoostView>(*this); }

protected:
    void OnFoodChangedState(const FoodPlaceState& state) override;
    void OnDestroy() override;

private:
    void FollowInstantView();
    void OnInstantCompleted();

    engine::Handle<InstantDozeredBoostView> _instantView;
    // Kept from the last state change, because the completion of the instant effect carries no
    // food state.
    bool _isFoodReady = false;
    QF::Events::Action<> _onInstantCompleted;
    QF::Events::Action<Events::LevelFinished> _onLevelFinished;
    QF::Events::Action<Events::BoosterInstantDozered> _onInstantDozered;
};

}  // namespace Dozered::Kitchen::View
