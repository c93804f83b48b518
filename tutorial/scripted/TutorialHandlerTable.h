/*
 * Turns add-on tutorials into plain data: a shared class answers the base handler's questions from
 * a Values record, and small final classes fill that record in their constructors. The sushi
 * tutorial stands apart because it builds on another base and overrides the questions directly.
 * The final classes need no constructor arguments, which lets the handler table make them by type
 * alone.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tutorial/scripted/AdditionTutorialHandlers.h"
#include "tutorial/scripted/BaseDozeredTutorialHandler.h"
#include "tutorial/scripted/BoosterTutorialHandlers.h"
#include "tutorial/scripted/CommonTutorialHandlers.h"
#include "tutorial/scripted/DishTutorialHandlers.h"
#include "tutorial/scripted/MachineTutorialHandlers.h"

namespace Dozered::Tutorial::Handler::Implementation {

// The add-on tutorials that only name their machine, foods and dish.
class DefaultFryingAdditionTutorial : public BaseDefaultFryingAdditionTutorialHandler {
public:
    // Filled by position in the braces of the derived constructors. Apart from readyFoods the
    // fields are all strings, so swapping two of them still compiles and only shows up as a wrong
    // name at run time.
    struct Values {
        std::string name, restaurant, machine;
        std::vector<std::string> readyFoods;
        std::string addon, alias;
    };
    // Taken by value and moved, so the strings built by a derived constructor are not copied
    // again.
    explicit DefaultFryingAdditionTutorial(Values values) : _values(std::move(values)) {}
    std::string TutorialName() const override { return _values.name; }
    std::string Restaurant() const override { return _values.restaurant; }
    std::vector<std::string> ReadyFoodsOnPlace() const override { return _values.readyFoods; }
    std::string Machine() const override { return _values.machine; }
    std::string AddonFoodProviderName() const override { return _values.addon; }
    std::string NeededDishOrderAlias() const override { return _values.alias; }
    bool EnableGiveOrderStep() const override { return false; }

private:
    Values _values;
};

// Read by position: tutorial BurgerCheese in restaurant BurgerPicnicParty, machine
// BurgerCutletsMachine, ready food BurgerCutletsReady, add-on Cheese, ordered dish BurgerAlias01.
class BurgerCheeseTutorialHandler final : public DefaultFryingAdditionTutorial {
public:
    BurgerCheeseTutorialHandler()
        : DefaultFryingAdditionTutorial(
              {"BurgerCheese", "BurgerPicnicParty", "BurgerCutletsMachine", {"BurgerCutletsReady"}, "Cheese", "BurgerAlias01"}) {}
};

class MeatSauceTutorialHandler final : public DefaultFryingAdditionTutorial {
public:
    MeatSauceTutorialHandler()
        : DefaultFryingAdditionTutorial({"MeatSauce", "BuffetCar", "FriedFiletMignonMachine", {"FriedFiletMignonReady"}, "Sauce",
                                         "FriedFiletMignonAlias04"}) {}
};

class PancakesAddonTutorialHandler final : public DefaultFryingAdditionTutorial {
public:
    PancakesAddonTutorialHandler()
        : DefaultFryingAdditionTutorial({"PancakesAddon", "Pancakes", "PancakesPan", {"PancakesReady"}, "Cream", "PancakesAlias01"}) {}
};

class SushiTutorialHandler final : public BaseAutoDozeredAdditionTutorialHandler {
public:
    std::string TutorialName() const override { return "Sushi"; }
    std::string Restaurant() const override { return "Sushi"; }
    std::vector<std::string> ReadyFoodsOnPlace() const override { return {"RiceReady"}; }
    std::string Machine() const override { return "RiceMachine"; }
    // This base asks for a list of add-on sources, here two, where Values holds a single one; that
    // is why the record is not used for this tutorial.
    std::vector<std::string> AddonsFoodProviderNames() const override { return {"Salmon", "Avocado"}; }
    std::string NeededDishOrderAlias() const override { return "SushiAlias03"; }
    bool EnableGiveOrderStep() const override { return false; }
};

// Registers the makers of the fixed set of handlers, in its order, for every
// handler set made from now on.
void RegisterTutorialHandlers();

}  // namespace Dozered::Tutorial::Handler::Implementation
