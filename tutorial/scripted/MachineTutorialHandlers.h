#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "tutorial/scripted/BaseDozeredTutorialHandler.h"

namespace Dozered::Kitchen {
class PlaceGroup;
namespace Mechanics {
class AutoCuttingMechanic;
class AutoDozeredMechanic;
class DefaultFryingMechanic;
class SeparatePlacesAutoCooker;
}  // namespace Mechanics
}  // namespace Dozered::Kitchen

// A restaurant's new machine or add-on in one to three steps: one visitor is
// seated with the dish, the machine is shown, its cooking is watched (often
// sped up) and the serving, or the add-on's tap, completes the tutorial.
namespace Dozered::Tutorial::Handler::Implementation {

// The flows that need a seat of their own take the first of at least two seats;
// a kitchen with a single seat has none for them.
Kitchen::Visitor::VisitorOrderController* FirstOfTwoSeats();

namespace Sushi {
class GyozaTutorialHandler final : public BaseDozeredTutorialHandler {
public:
    static constexpr const char* GyozaAlias = "GyozaAlias";
    static constexpr const char* GyozaMachine = "GyozaMachine";
    std::string TutorialName() const override { return "Gyoza"; }
    std::string Restaurant() const override { return "Sushi"; }

protected:
    void InitTutorial() override;
    void DeInitTutorial() override;

private:
    void OnSpawned();
    void OnStartGyozaDozered(Kitchen::BaseDozeredPlace* place);
    void OnFinishGyozaDozered(Kitchen::BaseDozeredPlace* place);
    void OnGyozaDozeredPlaceTap();
    void Unsubscribes();

    engine::Handle<Kitchen::Visitor::VisitorOrderController> _orderController;
    engine::Handle<Kitchen::Mechanics::AutoDozeredMechanic> _gyozaMechanic;
    engine::Handle<Kitchen::BaseDozeredPlace> _gyozaPlace;
};
}  // namespace Sushi

namespace Kebab {
class GrillCornTutorialHandler final : public BaseDozeredTutorialHandler {
public:
    static constexpr const char* CornAlias = "CornAlias00";
    static constexpr const char* CornMachine = "GrillCornMachine";
    std::string TutorialName() const override { return "GrillCorn"; }
    std::string Restaurant() const override { return "KebabHouse"; }

protected:
    void InitTutorial() override;
    void DeInitTutorial() override;

private:
    void OnSpawned();
    void OnStarted(Kitchen::BaseDozeredPlace* place);
    void OnStopped(Kitchen::BaseDozeredPlace* place);
    void OnPlated();

    engine::Handle<Kitchen::Mechanics::AutoDozeredMechanic> _cornMechanic;
    engine::Handle<Kitchen::Visitor::VisitorOrderController> _orderController;
    engine::Handle<Kitchen::BaseDozeredPlace> _cornPlace;
};
}  // namespace Kebab

namespace GoodMorning {
class PavlovaTutorialHandler final : public BaseDozeredTutorialHandler {
public:
    static constexpr const char* PavlovaAlias = "PavlovaAlias00";
    static constexpr const char* PavlovaMachine = "PavlovaOven";
    std::string TutorialName() const override { return "Pavlova"; }
    std::string Restaurant() const override { return "BuffetCar"; }

protected:
    void InitTutorial() override;
    void DeInitTutorial() override;

private:
    void OnSpawned();
    void OnStarted(Kitchen::BaseDozeredPlace* place);
    void OnStopped(Kitchen::BaseDozeredPlace* place);

    engine::Handle<Kitchen::Visitor::VisitorOrderController> _pavlovaOrderController;
    engine::Handle<Kitchen::Mechanics::AutoDozeredMechanic> _pavlovaMechanic;
    engine::Handle<Kitchen::BaseDozeredPlace> _pavlovaPlace;
};

class PekingDuckTutorialHandler final : public BaseDozeredTutorialHandler {
public:
    static constexpr const char* DuckAlias = "PekingDuckAlias00";
    static constexpr const char* DuckMachine = "PekingDuckOven";
    static constexpr float DuckDozeredSeconds = 2.0f;
    std::string TutorialName() const override { return "PekingDuck"; }
    std::string Restaurant() const override { return "Beijing"; }

protected:
    void InitTutorial() override;
    void DeInitTutorial() override;

private:
    void OnSpawned();
    void OnStarted(Kitchen::BaseDozeredPlace* place);
    void OnFoodPlaced();
    void OnFinished(Kitchen::BaseDozeredPlace* place);

    engine::Handle<Kitchen::Visitor::VisitorOrderController> _pekingDuckOrderController;
    engine::Handle<Kitchen::Mechanics::DefaultFryingMechanic> _duckMechanic;
    engine::Handle<Kitchen::BaseDozeredPlace> _duckPlace;
};

class EggsTutorialHandler final : public BaseDozeredTutorialHandler {
public:
    static constexpr const char* FriedEggsAlias = "FriedEggsAlias00";
    static constexpr const char* FriedEggsMachine = "FriedEggsMachine";
    std::string TutorialName() const override { return "Eggs"; }
    std::string Restaurant() const override { return "GoodMorning"; }

protected:
    void InitTutorial() override;
    void DeInitTutorial() override;

private:
    void OnSpawned();
    void OnFoodPlaced();
    void OnFinished(Kitchen::BaseDozeredPlace* place);

    engine::Handle<Kitchen::Visitor::VisitorOrderController> _friedEggsOrderController;
    engine::Handle<Kitchen::Mechanics::DefaultFryingMechanic> _eggsMechanic;
    engine::Handle<Kitchen::BaseDozeredPlace> _eggPlace;
};

class MuffinsTutorialHandler final : public BaseDozeredTutorialHandler {
public:
    static constexpr const char* MuffinFood = "MuffinReady";
    static constexpr const char* MuffinAlias = "MuffinAlias00";
    static constexpr const char* MachineName = "MuffinOven";
    std::string TutorialName() const override { return "Muffins"; }
    std::string Restaurant() const override { return "GoodMorning"; }
    // Taps on the overlay do nothing here.
    void OnTutorialScreenTap() override {}

protected:
    void InitTutorial() override;
    void DeInitTutorial() override;

private:
    void OnSpawned();

    engine::Handle<Kitchen::Visitor::VisitorOrderController> _visitorOrderController;
    engine::Handle<Kitchen::Mechanics::AutoDozeredMechanic> _muffinMechanic;
};
}  // namespace GoodMorning

namespace Shawarma {
class KebabTutorialHandler final : public BaseDozeredTutorialHandler {
public:
    static constexpr const char* ShawarmaAlias = "ShawarmaAlias00";
    static constexpr const char* MeatMachine = "MeatMachine";
    std::string TutorialName() const override { return "Kebab"; }
    std::string Restaurant() const override { return "Shawarma"; }
    void OnTutorialScreenTap() override;

protected:
    void InitTutorial() override;
    void DeInitTutorial() override;

private:
    void OnSpawned();
    void OnCutFinished();

    bool _isFoodPlaceMessageShown = false;
    engine::Handle<Kitchen::Visitor::VisitorOrderController> _orderController;
    engine::Handle<Kitchen::Mechanics::AutoCuttingMechanic> _kebabMechanic;
};
}  // namespace Shawarma

// Teaches tips on a money-target level that has them: a drink served at once earns them.
class TipsTutorialHandler final : public BaseDozeredTutorialHandler {
public:
    std::string TutorialName() const override { return "Tips"; }
    std::string Restaurant() const override { return "Common"; }

protected:
    void InitTutorial() override;
    void DeInitTutorial() override;

private:
    engine::Handle<Kitchen::Mechanics::SeparatePlacesAutoCooker> _drinkMachine;
    engine::Handle<Kitchen::Visitor::VisitorOrderController> _visitorOrderController;
};

// A drink machine's add-on: its source is tapped for the seated visitor's drink.
class BaseDrinkAddonTutorialHandler : public BaseDozeredTutorialHandler {
public:
    virtual std::string DrinkMachine() const = 0;
    virtual std::string OrderDrinkAlias() const = 0;
    virtual std::string DrinkAddonName() const = 0;

protected:
    void InitTutorial() override;
    void DeInitTutorial() override;

private:
    void OnTapOnAddon(Kitchen::FoodProvider* source);

    engine::Handle<Kitchen::Visitor::VisitorOrderController> _visitorOrderController;
    engine::Handle<Kitchen::Mechanics::SeparatePlacesAutoCooker> _mechanic;
    engine::Handle<Kitchen::FoodProvider> _addonProvider;
};

namespace HealthyDay {
class MatchaMilkAdditionTutorialHandler final : public BaseDrinkAddonTutorialHandler {
public:
    static constexpr const char* BaseDrinkName = "MatchaReady";
    std::string TutorialName() const override { return "MatchaMilk"; }
    std::string Restaurant() const override { return "HealthyDay"; }
    std::string DrinkMachine() const override { return "MatchaTeacup"; }
    std::string OrderDrinkAlias() const override { return "MatchaAlias01"; }
    std::string DrinkAddonName() const override { return "Milk"; }
};
}  // namespace HealthyDay

namespace Bagels {
class IceJuiceTutorialHandler final : public BaseDrinkAddonTutorialHandler {
public:
    static constexpr const char* BaseDrinkName = "JuiceReady";
    std::string TutorialName() const override { return "IceJuice"; }
    std::string Restaurant() const override { return "Bagels"; }
    std::string DrinkMachine() const override { return "JuiceMachine"; }
    std::string OrderDrinkAlias() const override { return "JuiceAlias01"; }
    std::string DrinkAddonName() const override { return "Ice"; }
};
}  // namespace Bagels

}  // namespace Dozered::Tutorial::Handler::Implementation
