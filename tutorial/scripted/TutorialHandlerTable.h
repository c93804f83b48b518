#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tutorial/scripted/AdditionTutorialHandlers.h"
#include "tutorial/scripted/BaseDozeredTutorialHandler.h"
#include "tutorial/scripted/DishTutorialHandlers.h"

namespace Dozered::Tutorial::Handler::Implementation {

// A tutorial of the fixed set whose script this build does not carry: it is
// found by name, so its configuration raises no error, and it takes its
// settings but never starts a step.
class ScriptlessTutorial : public BaseTutorialHandler {
public:
    ScriptlessTutorial(std::string name, std::string restaurant, bool restart)
        : _name(std::move(name)), _restaurant(std::move(restaurant)), _restart(restart) {}
    std::string TutorialName() const override { return _name; }
    std::string Restaurant() const override { return _restaurant; }
    bool IsNeedToRestartTutorialOnLevelLose() const override { return _restart; }

protected:
    void Init() override {}
    void DeInit() override {}

private:
    std::string _name, _restaurant;
    bool _restart;
};

// The same inside a kitchen level: it waits for the kitchen and stages nothing.
class ScriptlessKitchenTutorial : public BaseDozeredTutorialHandler {
public:
    ScriptlessKitchenTutorial(std::string name, std::string restaurant, bool restart)
        : _name(std::move(name)), _restaurant(std::move(restaurant)), _restart(restart) {}
    std::string TutorialName() const override { return _name; }
    std::string Restaurant() const override { return _restaurant; }
    bool IsNeedToRestartTutorialOnLevelLose() const override { return _restart; }

protected:
    void InitTutorial() override {}
    void DeInitTutorial() override {}

private:
    std::string _name, _restaurant;
    bool _restart;
};

// The start-level window or the replay window, for the pre-level booster tutorials.
enum class PreLevelWindow { Start, Replay };

#define HM_SCRIPTLESS(Class, Base, Name, Restaurant, Restart) \
    class Class final : public Base {                          \
    public:                                                    \
        Class() : Base(Name, Restaurant, Restart) {}           \
    }
#define HM_SCRIPTLESS_PRE_LEVEL(Class, Name)                                                                      \
    class Class final : public ScriptlessTutorial {                                                               \
    public:                                                                                                       \
        explicit Class(PreLevelWindow window)                                                                     \
            : ScriptlessTutorial(std::string(Name) + (window == PreLevelWindow::Replay ? "_Replay" : ""), "Common", \
                                 true) {}                                                                         \
    }

HM_SCRIPTLESS(SponsorRewardTutorialHandler, ScriptlessTutorial, "SponsorReward", "Common", false);
HM_SCRIPTLESS(PositiveFreezeTutorialHandler, ScriptlessKitchenTutorial, "PositiveFreeze", "Common", true);
HM_SCRIPTLESS(TrashCanTutorialHandler, ScriptlessKitchenTutorial, "TrashCan", "Common", true);
HM_SCRIPTLESS(UpgradeShopTutorialHandler, ScriptlessTutorial, "UpgradeShop", "Common", false);
HM_SCRIPTLESS(HardDifficultyTutorial, ScriptlessTutorial, "HardLevel", "Common", false);
HM_SCRIPTLESS_PRE_LEVEL(KitchenKnightTutorialHandler, "KitchenKnight");
HM_SCRIPTLESS_PRE_LEVEL(KingsFeastTutorialHandler, "KingsFeast");
HM_SCRIPTLESS_PRE_LEVEL(NonStickShieldTutorialHandler, "NonStickShield");
HM_SCRIPTLESS(CompleteAllOrdersTutorialHandler, ScriptlessKitchenTutorial, "CompleteAllOrders", "Common", true);
HM_SCRIPTLESS(TipsTutorialHandler, ScriptlessKitchenTutorial, "Tips", "Common", false);
HM_SCRIPTLESS(MuffinsTutorialHandler, ScriptlessKitchenTutorial, "Muffins", "GoodMorning", false);
HM_SCRIPTLESS(EggsTutorialHandler, ScriptlessKitchenTutorial, "Eggs", "GoodMorning", false);
HM_SCRIPTLESS(PavlovaTutorialHandler, ScriptlessKitchenTutorial, "Pavlova", "BuffetCar", false);
HM_SCRIPTLESS(MatchaMilkAdditionTutorialHandler, ScriptlessKitchenTutorial, "MatchaMilk", "HealthyDay", false);
HM_SCRIPTLESS(PekingDuckTutorialHandler, ScriptlessKitchenTutorial, "PekingDuck", "Beijing", false);
HM_SCRIPTLESS(GyozaTutorialHandler, ScriptlessKitchenTutorial, "Gyoza", "Sushi", false);
HM_SCRIPTLESS(KebabTutorialHandler, ScriptlessKitchenTutorial, "Kebab", "Shawarma", false);
HM_SCRIPTLESS(GrillCornTutorialHandler, ScriptlessKitchenTutorial, "GrillCorn", "KebabHouse", false);
HM_SCRIPTLESS(IceJuiceTutorialHandler, ScriptlessKitchenTutorial, "IceJuice", "Bagels", false);

#undef HM_SCRIPTLESS
#undef HM_SCRIPTLESS_PRE_LEVEL

// The add-on tutorials that only name their machine, foods and dish.
class DefaultFryingAdditionTutorial : public BaseDefaultFryingAdditionTutorialHandler {
public:
    struct Values {
        std::string name, restaurant, machine;
        std::vector<std::string> readyFoods;
        std::string addon, alias;
    };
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
    std::vector<std::string> AddonsFoodProviderNames() const override { return {"Salmon", "Avocado"}; }
    std::string NeededDishOrderAlias() const override { return "SushiAlias03"; }
    bool EnableGiveOrderStep() const override { return false; }
};

// Registers the makers of the fixed set of handlers, in its order, for every
// handler set made from now on.
void RegisterTutorialHandlers();

}  // namespace Dozered::Tutorial::Handler::Implementation
