#pragma once

#include <string>
#include <vector>

#include "tutorial/scripted/BaseDozeredTutorialHandler.h"

namespace Dozered::Events {
struct LevelOrdersAmountChanged;
}
namespace Dozered::Kitchen {
class DozeredPlaceGroup;
namespace Mechanics {
class AddThenFryMechanic;
class AutoDozeredMechanic;
class DefaultFryingMechanic;
class SeparatePlacesAutoCooker;
}  // namespace Mechanics
}  // namespace Dozered::Kitchen

namespace Dozered::Tutorial::Handler::Implementation {

// Speeds of a dozered stage: almost at once, all but stopped, normal.
inline constexpr float InstantDozeredSpeed = 999.0f;
inline constexpr float InstantPizzaSpeed = 9999.0f;
inline constexpr float HeldDozeredSpeed = 0.0001f;
inline constexpr float NormalDozeredSpeed = 1.0f;

// A restaurant's first dish and drink, five steps: the raw food source, the
// frying place while it cooks, the ready food to a plate, the plate to its
// visitor, the drink machine to its visitor.
class BaseFirstPlayTutorialHandler : public BaseDozeredTutorialHandler {
public:
    virtual std::string MainDishAlias() const { return {}; }
    virtual std::string DrinkAlias() const { return {}; }

protected:
    void InitTutorial() override;
    void DeInitTutorial() override;

private:
    void StartTutorial();
    void OnCutletPlaced();
    void WaitCutletReady();
    void OnCutletReady(Kitchen::BaseDozeredPlace* place);
    void AllowToPlaceCutlet();
    void OnCutletAddedToBun();
    void StartThirdStep();
    void OnBurgerTap();
    void StartFourthStep();
    void OnSodaTap();
    void Unsubscribes();

    engine::Handle<Kitchen::Mechanics::DefaultFryingMechanic> _defaultFryingMechanic;
    engine::Handle<Kitchen::Mechanics::SeparatePlacesAutoCooker> _drinkMechanic;
};

class BurgerAndSodaTutorialHandler final : public BaseFirstPlayTutorialHandler {
public:
    std::string TutorialName() const override { return "BurgerFirstPlay"; }
    std::string Restaurant() const override { return "BurgerPicnicParty"; }
    std::string MainDishAlias() const override { return "BurgerAlias00"; }
    std::string DrinkAlias() const override { return "SodaAlias"; }
};

class PancakesFirstPlayTutorialHandler final : public BaseFirstPlayTutorialHandler {
public:
    std::string TutorialName() const override { return "PancakesFirstPlay"; }
    std::string Restaurant() const override { return "Pancakes"; }
    std::string MainDishAlias() const override { return "PancakesAlias00"; }
    std::string DrinkAlias() const override { return "CoffeeAlias00"; }
};

// The first-play flow without the drink: four steps, the burger's plate tap completes.
class BurgerOnlyTutorialHandler final : public BaseDozeredTutorialHandler {
public:
    static constexpr const char* BurgerAlias = "BurgerAlias00";
    static constexpr const char* SodaAlias = "SodaAlias";
    static constexpr const char* DefaultFryingMachine = "BurgerCutletsMachine";
    static constexpr const char* SodaMachine = "SodaMachine";

    std::string TutorialName() const override { return "BurgerOnly"; }
    std::string Restaurant() const override { return "BurgerPicnicParty"; }

protected:
    void InitTutorial() override;
    void DeInitTutorial() override;

private:
    void StartSecondStep();
    void OnCutletPlaced();
    void OnCutletReady(Kitchen::BaseDozeredPlace* place);
    void OnCutletAddedToBun();
    void OnBurgerTap();

    std::vector<std::string> _orders{BurgerAlias, SodaAlias};
    engine::Handle<Kitchen::Mechanics::DefaultFryingMechanic> _defaultFryingMechanic;
};

// The fryer cooks by itself: step 0 until the fries start, step 1 until they are on a plate.
class FrenchFriesTutorialHandler final : public BaseDozeredTutorialHandler {
public:
    static constexpr const char* DefaultFryingMachine = "FryerMachine";
    static constexpr const char* FriesOrderAlias = "FriesAlias";

    std::string TutorialName() const override { return "FrenchFries"; }
    std::string Restaurant() const override { return "BurgerPicnicParty"; }

protected:
    void InitTutorial() override;
    void DeInitTutorial() override;

private:
    void StartFirstStep();
    void OnFriesPlaced();
    void OnFriesPlacedOnTable();

    std::vector<std::string> _orders{FriesOrderAlias};
    std::vector<DozeredTutorialVisitorInfo> _visitors;
    engine::Handle<Kitchen::Mechanics::AutoDozeredMechanic> _dozeredMechanic;
};

// Two pizzas: the first is built and baked inside the tutorial; the level then
// runs on, and the last step opens once a baked pizza waits on the oven for a
// seated visitor who wants it.
class PizzaTutorialHandler final : public BaseDozeredTutorialHandler {
public:
    static constexpr const char* PizzaAlias = "PizzaAlias00";
    static constexpr const char* PizzaMachineName = "PizzaOven";
    static constexpr const char* CheeseAddonName = "CheeseRaw";

    std::string TutorialName() const override { return "Pizza"; }
    std::string Restaurant() const override { return "Bellissimo"; }

protected:
    void InitTutorial() override;
    void DeInitTutorial() override;

private:
    void ShowTapOnAddon();
    void OnAddonTapped();
    void ShowRawPizza();
    void OnPizzaPlaced();
    void WaitForPizza();
    void OnPizzaReadyFirstTime(Kitchen::BaseDozeredPlace* place);
    void OnPizzaDelivered();
    void OnPizzaReadyAgain(Kitchen::BaseDozeredPlace* place);
    void OnLevelOrdersAmountChanged(const Events::LevelOrdersAmountChanged& e);
    void TryTriggerPizzaDelivery();
    void OnPizzaDeliveredAgain();
    void Unsubscribes();

    engine::Handle<Kitchen::Mechanics::AddThenFryMechanic> _mechanic;
    engine::Handle<Kitchen::FoodProvider> _addonProvider;
    bool _listensToOrders = false;
};

}  // namespace Dozered::Tutorial::Handler::Implementation
