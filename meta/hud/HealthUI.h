/*
 * Declares the lives counter of the HUD and the two countdown labels it points to. HealthUI is set
 * up through Init once its scene is initialized, and it doubles as a landing place for flying
 * rewards: SetupCounterAnimation receives a reward's type and amount, StartAnimation the type
 * alone. The three components share one pattern, a _subscribed flag beside the event actions they
 * keep as fields.
 */
#pragma once

#include "economy/ui/flying/FlyingRewardTarget.h"
#include "economy/ui/flying/IRewardCounterUi.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/events/Delegate.h"
#include "foundation/util/TimeDelta.h"
#include "util/tween/TweenHelper.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine
namespace Dozered::Events {
// Forward declarations are enough for the Action fields below; code that reads an event's members
// needs its full definition.
struct EnergyChanged;
struct EndlessEnergyChanged;
struct EnergyTick;
struct EndlessEnergyTick;
}  // namespace Dozered::Events

namespace Dozered::Meta::Hud {

// The time to the next life.
class EnergyTimerUI : public engine::Component {
public:
    engine::Handle<engine::ui::Text> Text;
    void Init();

protected:
    void OnDestroy() override;

private:
    void Show(const QF::Utils::TimeDelta& left);
    bool _subscribed = false;
    // As a field the action lives as long as the component, so the same object can be handed to
    // both Subscribe and Unsubscribe.
    QF::Events::Action<Events::EnergyTick> _onTick;
};

// The time left of endless lives, less a time a pending reward will add.
class EndlessEnergyTimer : public engine::Component {
public:
    engine::Handle<engine::ui::Text> Text;
    void Init();
    void SetupCounterAnimation(QF::Utils::TimeDelta delta);
    void StartAnimation();

protected:
    void OnDestroy() override;

private:
    void Refresh();
    void Show(const QF::Utils::TimeDelta& left);
    QF::Utils::TimeDelta _endlessEnergyDelta;
    bool _subscribed = false;
    QF::Events::Action<Events::EndlessEnergyTick> _onTick;
};

// The lives counter: the lives with their timer, the full-lives label, the
// lives over the maximum, or the endless icon with its timer.
class HealthUI : public Economy::UI::Flying::FlyingRewardTarget, public Economy::UI::Flying::IRewardCounterUi {
public:
    using RewardItemType = Core::Config::RewardItemType;

    engine::Handle<engine::GameObject> PlusIcon;
    engine::Handle<engine::ui::Button> Button;
    engine::Handle<engine::ui::Text> EnergyText;
    engine::Handle<EnergyTimerUI> EnergyTimer;
    engine::Handle<engine::GameObject> MaxEnergyText;
    engine::Handle<engine::ui::Text> OverLimitLivesText;
    engine::Handle<engine::GameObject> OverLimitLivesRoot;
    engine::Handle<engine::GameObject> EndlessIcon;
    engine::Handle<EndlessEnergyTimer> EndlessTimer;

    // Virtual, so OnSceneInitialized below runs a derived counter's override where there is one.
    virtual void Init();
    void UpdateView();
    void EnergyChangedAnimation();

    void SetupCounterAnimation(RewardItemType itemType, int32_t changeAmount) override;
    void StartAnimation(RewardItemType itemType) override;
    // A caller that treats counters alike through IRewardCounterUi gets no count-up from this one,
    // whatever the reward type.
    void StartCounterAnimation(RewardItemType) override {}

protected:
    void OnSceneInitialized() override { Init(); }
    void OnDestroy() override;

private:
    bool _subscribed = false;
    bool _showPreviousValues = false;
    int32_t _deltaEnergy = 0;
    bool _wasEndlessEnergyActive = false;
    // Endless lives are measured as time and ordinary ones as a whole number, so this amount
    // cannot share _deltaEnergy.
    QF::Utils::TimeDelta _deltaEndlessEnergy;
    Utils::TweenHelper::SequencePtr _sequence;
    QF::Events::Action<Events::EnergyChanged> _onEnergy;
    QF::Events::Action<Events::EndlessEnergyChanged> _onEndless;
};

}  // namespace Dozered::Meta::Hud
