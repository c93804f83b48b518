#pragma once

#include <functional>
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

// The shape every single-machine tutorial shares: in a kitchen where no other
// tutorial runs, the named machine (unlocked), the seat for its visitor and the
// machine's dozered place it watches are found, or the tutorial stays silent;
// the flow readies the machine, one visitor is seated ordering the dish, and
// the flow's first step starts once the visitor sits. At de-initialisation the
// flow undoes its speeds, every subscription goes (the base drops what Listen
// made) and the references are forgotten.
template <class Mechanic>
class SingleMachineTutorialHandler : public BaseDozeredTutorialHandler {
protected:
    virtual std::string MachineObjectName() const = 0;
    virtual std::string DishAlias() const = 0;
    // The first seat of at least two; a flow that says no takes the first seat of any.
    virtual bool NeedsSecondSeat() const { return true; }
    // Before the visitor is seated: the flow empties places, subscribes early.
    virtual void Prepare() {}
    // The visitor sat down.
    virtual void OnSpawned() = 0;
    // At de-initialisation, while the references are still known.
    virtual void Restore() {}

    Mechanic* Machine() const { return _machine.Get(); }
    Kitchen::Visitor::VisitorOrderController* Seat() const { return _seat.Get(); }
    // The machine's dozered place the flow watches (none for a cutting machine).
    Kitchen::BaseDozeredPlace* Place() const { return _place.Get(); }
    // The machine's first plate emptied, raising its place-freed event.
    void FreeFirstPlate();
    // Waits, under the key, for food put on one of the machine's plates.
    void ListenPlated(const std::string& key, std::function<void()> plated);

    void InitTutorial() final;
    void DeInitTutorial() final;

private:
    engine::Handle<Mechanic> _machine;
    engine::Handle<Kitchen::Visitor::VisitorOrderController> _seat;
    engine::Handle<Kitchen::BaseDozeredPlace> _place;
};

extern template class SingleMachineTutorialHandler<Kitchen::Mechanics::AutoDozeredMechanic>;
extern template class SingleMachineTutorialHandler<Kitchen::Mechanics::DefaultFryingMechanic>;
extern template class SingleMachineTutorialHandler<Kitchen::Mechanics::AutoCuttingMechanic>;
using AutoDozeredTutorialHandler = SingleMachineTutorialHandler<Kitchen::Mechanics::AutoDozeredMechanic>;
using FryingMachineTutorialHandler = SingleMachineTutorialHandler<Kitchen::Mechanics::DefaultFryingMechanic>;
using CuttingMachineTutorialHandler = SingleMachineTutorialHandler<Kitchen::Mechanics::AutoCuttingMechanic>;

namespace Sushi {
// The dozered place, its cooking three times faster, the plate.
class GyozaTutorialHandler final : public AutoDozeredTutorialHandler {
public:
    static constexpr const char* GyozaAlias = "GyozaAlias";
    static constexpr const char* GyozaMachine = "GyozaMachine";
    std::string TutorialName() const override { return "Gyoza"; }
    std::string Restaurant() const override { return "Sushi"; }

protected:
    std::string MachineObjectName() const override { return GyozaMachine; }
    std::string DishAlias() const override { return GyozaAlias; }
    void Prepare() override;
    void OnSpawned() override;
    void Restore() override;

private:
    void OnStartGyozaDozered(Kitchen::BaseDozeredPlace* place);
    void OnFinishGyozaDozered(Kitchen::BaseDozeredPlace* place);
    void OnGyozaDozeredPlaceTap();
};
}  // namespace Sushi

namespace Kebab {
// Twice as fast, then all but stopped until the corn is on a plate.
class GrillCornTutorialHandler final : public AutoDozeredTutorialHandler {
public:
    static constexpr const char* CornAlias = "CornAlias00";
    static constexpr const char* CornMachine = "GrillCornMachine";
    std::string TutorialName() const override { return "GrillCorn"; }
    std::string Restaurant() const override { return "KebabHouse"; }

protected:
    std::string MachineObjectName() const override { return CornMachine; }
    std::string DishAlias() const override { return CornAlias; }
    void Prepare() override;
    void OnSpawned() override;
    void Restore() override;

private:
    void OnStarted(Kitchen::BaseDozeredPlace* place);
    void OnStopped(Kitchen::BaseDozeredPlace* place);
    void OnPlated();
};
}  // namespace Kebab

namespace GoodMorning {
// Cooks at its own speed throughout: no speed change, nothing frozen.
class PavlovaTutorialHandler final : public AutoDozeredTutorialHandler {
public:
    static constexpr const char* PavlovaAlias = "PavlovaAlias00";
    static constexpr const char* PavlovaMachine = "PavlovaOven";
    std::string TutorialName() const override { return "Pavlova"; }
    std::string Restaurant() const override { return "BuffetCar"; }

protected:
    std::string MachineObjectName() const override { return PavlovaMachine; }
    std::string DishAlias() const override { return PavlovaAlias; }
    void Prepare() override;
    void OnSpawned() override;

private:
    void OnStopped(Kitchen::BaseDozeredPlace* place);
};

// Cooked in two seconds, then held until tapped.
class PekingDuckTutorialHandler final : public FryingMachineTutorialHandler {
public:
    static constexpr const char* DuckAlias = "PekingDuckAlias00";
    static constexpr const char* DuckMachine = "PekingDuckOven";
    static constexpr float DuckDozeredSeconds = 2.0f;
    std::string TutorialName() const override { return "PekingDuck"; }
    std::string Restaurant() const override { return "Beijing"; }

protected:
    std::string MachineObjectName() const override { return DuckMachine; }
    std::string DishAlias() const override { return DuckAlias; }
    void Prepare() override;
    void OnSpawned() override;

private:
    void OnFoodPlaced();
    void OnFinished(Kitchen::BaseDozeredPlace* place);
};

// The level runs on; the eggs cook at once and wait.
class EggsTutorialHandler final : public FryingMachineTutorialHandler {
public:
    static constexpr const char* FriedEggsAlias = "FriedEggsAlias00";
    static constexpr const char* FriedEggsMachine = "FriedEggsMachine";
    std::string TutorialName() const override { return "Eggs"; }
    std::string Restaurant() const override { return "GoodMorning"; }

protected:
    std::string MachineObjectName() const override { return FriedEggsMachine; }
    std::string DishAlias() const override { return FriedEggsAlias; }
    void Prepare() override;
    void OnSpawned() override;
    void Restore() override;

private:
    void OnFoodPlaced();
    void OnFinished(Kitchen::BaseDozeredPlace* place);
};

// The oven in three steps, three times faster while baking; it waits for the
// oven before its first step and needs only one seat.
class MuffinsTutorialHandler final : public AutoDozeredTutorialHandler {
public:
    static constexpr const char* MuffinFood = "MuffinReady";
    static constexpr const char* MuffinAlias = "MuffinAlias00";
    static constexpr const char* MachineName = "MuffinOven";
    std::string TutorialName() const override { return "Muffins"; }
    std::string Restaurant() const override { return "GoodMorning"; }
    // Taps on the overlay do nothing here.
    void OnTutorialScreenTap() override {}

protected:
    std::string MachineObjectName() const override { return MachineName; }
    std::string DishAlias() const override { return MuffinAlias; }
    bool NeedsSecondSeat() const override { return false; }
    void Prepare() override;
    void OnSpawned() override;
    void Restore() override;
};
}  // namespace GoodMorning

namespace Shawarma {
// A cut, the food source it fills, the next cut.
class KebabTutorialHandler final : public CuttingMachineTutorialHandler {
public:
    static constexpr const char* ShawarmaAlias = "ShawarmaAlias00";
    static constexpr const char* MeatMachine = "MeatMachine";
    std::string TutorialName() const override { return "Kebab"; }
    std::string Restaurant() const override { return "Shawarma"; }
    void OnTutorialScreenTap() override;

protected:
    std::string MachineObjectName() const override { return MeatMachine; }
    std::string DishAlias() const override { return ShawarmaAlias; }
    void OnSpawned() override;
    void Restore() override { _isFoodPlaceMessageShown = false; }

private:
    void OnCutFinished();

    bool _isFoodPlaceMessageShown = false;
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
