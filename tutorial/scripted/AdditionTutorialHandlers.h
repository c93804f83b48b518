#pragma once

#include <string>
#include <vector>

#include "tutorial/scripted/BaseDozeredTutorialHandler.h"

namespace Dozered::Kitchen {
struct DozeredTimerState;
struct FoodPlaceState;
namespace Mechanics {
class AutoDozeredMechanic;
class DefaultFryingMechanic;
}  // namespace Mechanics
}  // namespace Dozered::Kitchen

namespace Dozered::Tutorial::Handler::Implementation {

// A machine cooks by itself while step 0 waits (three times faster); then the
// player taps each add-on in turn, one step each, and the last tap completes.
class BaseAutoDozeredAdditionTutorialHandler : public BaseDozeredTutorialHandler {
public:
    static constexpr float WaitStepSpeed = 3.0f;

    virtual std::vector<std::string> ReadyFoodsOnPlace() const = 0;
    virtual std::string Machine() const = 0;
    virtual std::vector<std::string> AddonsFoodProviderNames() const = 0;
    virtual std::string NeededDishOrderAlias() const = 0;
    virtual bool EnableGiveOrderStep() const = 0;

protected:
    void InitTutorial() override;
    void DeInitTutorial() override;

private:
    void StartTutorial();
    static void ClearMachine(Kitchen::Mechanics::AutoDozeredMechanic& machine);
    void OnDozeredStateChanged(const Kitchen::FoodPlaceState& state);
    void OnDozeredUpdate(const Kitchen::DozeredTimerState& state);
    void ShowNextAddon();
    void OnAddonTap(Kitchen::FoodProvider* provider);

    engine::Handle<Kitchen::Mechanics::AutoDozeredMechanic> _mechanic;
    engine::Handle<Kitchen::Visitor::VisitorOrderController> _visitorOrderController;
    std::vector<engine::Handle<Kitchen::FoodProvider>> _addonProviders;
    bool _hasAddonProviders = false;
    int _currentStep = -1;
    int _currentAddonIndex = -1;
};

// A ready dish waits on the machine's first ready place; the player adds the one
// add-on and, when the give-order step is on, serves the dish in a second step.
class BaseDefaultFryingAdditionTutorialHandler : public BaseDozeredTutorialHandler {
public:
    virtual std::vector<std::string> ReadyFoodsOnPlace() const = 0;
    virtual std::string Machine() const = 0;
    virtual std::string AddonFoodProviderName() const = 0;
    virtual std::string NeededDishOrderAlias() const = 0;
    virtual bool EnableGiveOrderStep() const = 0;

protected:
    void InitTutorial() override;
    void DeInitTutorial() override;

private:
    void StartTutorial();
    void OnAddonTap(Kitchen::FoodProvider* provider);
    void OnReadyPlaceTap();

    engine::Handle<Kitchen::Visitor::VisitorOrderController> _visitorOrderController;
    engine::Handle<Kitchen::Mechanics::DefaultFryingMechanic> _mechanic;
    engine::Handle<Kitchen::FoodProvider> _addonProvider;
};

}  // namespace Dozered::Tutorial::Handler::Implementation
