#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kitchen/view/scene/KitchenSceneAssembler.h"
#include "tests/kitchen/play/KitchenFixture.h"
#include "tests/ui/BuiltInWindowManager.h"
#include "config/codecs/BoosterType.h"
#include "values/LevelId.h"

namespace configtest {
class BuiltInConfigs;
}
namespace Dozered::Core::Controller {
class TutorialsController;
}
namespace Dozered::Core::Starter {
class KitchenStarter;
}
namespace Dozered::Core::State {
class GameState;
}
namespace Dozered::Kitchen {
class BaseDozeredPlace;
class DozeredPlaceGroup;
class FoodPlace;
}
namespace Dozered::Kitchen::Mechanics {
class DefaultFryingMechanic;
class SeparatePlacesAutoCooker;
}
namespace Dozered::Manager {
class TutorialsManager;
}
namespace Dozered::Tutorial::Handler::Implementation {
class BaseDozeredTutorialHandler;
}
namespace Dozered::Events {}

namespace kitchentutorialtest {

using Dozered::Core::Controller::TutorialsController;
using Dozered::Core::Starter::KitchenStarter;
using Dozered::Kitchen::BaseDozeredPlace;
using Dozered::Kitchen::FoodPlace;
using Dozered::Kitchen::Mechanics::DefaultFryingMechanic;
using Dozered::Kitchen::Mechanics::SeparatePlacesAutoCooker;
using Dozered::Manager::TutorialsManager;
using Dozered::Tutorial::Handler::Implementation::BaseDozeredTutorialHandler;
namespace Events = Dozered::Events;


// A new player's first level of a built-in restaurant (the burger picnic unless
// the test names another before SetUp), its kitchen started by
// the real starter on the real configuration, with the tutorials of its scene
// loaded from the built-in settings, stepped frame by frame.
class KitchenTutorialFixture : public kitchentest::KitchenFixture {
protected:
    KitchenTutorialFixture();
    ~KitchenTutorialFixture() override;
    void SetUp() override;
    void TearDown() override;
    static Dozered::Core::State::GameState& State();

    // The player stands at that level of the restaurant, and the kitchen starts it.
    void AtLevel(int index);

    // As the loading service does it: the scene's tutorials, the level, its kitchen, the scene's end of loading.
    void StartKitchen();

    // The five-step tutorial of a restaurant's first dish and drink, for the restaurants that have one.
    static std::string FirstPlayTutorial(const std::string& restaurant);

    // The speed of every running dozered timer of a machine's places (-1 for none running).
    static std::vector<float> Speeds(Dozered::Kitchen::DozeredPlaceGroup& group);
    static bool AllAt(const std::vector<float>& speeds, float speed);
    // The names of the foods on a place, joined by commas.
    static std::string Names(const FoodPlace& place);
    // The first dozered place that holds ready food, or none.
    BaseDozeredPlace* ReadyPan();
    // Taps as the overlay passes them on to the highlighted object.
    void CookOneCutlet();

    // The kitchen's camera as the game makes it, fitting itself to the window (a bare one unless a test sets it).
    bool gameCamera = false;
    Dozered::Common::LevelId level{restaurantName, 0, Dozered::Common::LevelHandlerType::Normal};
    // The pre-level boosters the level starts with (as chosen in its start window).
    std::vector<Dozered::Common::Enum::BoosterType> boosters;
    // Runs once the kitchen is built, before its tutorials hear the scene is ready (the player's first moves).
    std::function<void()> beforeTutorials;
    std::unique_ptr<configtest::BuiltInConfigs> configs;
    windowtest::BuiltInWindowManager windows;
    // The game's hooks that build the machines and seats, kept for the next test.
    Dozered::Kitchen::View::KitchenSceneAssembler::Hooks hooks;
    std::shared_ptr<TutorialsManager> manager;
    BaseDozeredTutorialHandler* handler = nullptr;
    DefaultFryingMechanic* frying = nullptr;
    SeparatePlacesAutoCooker* drink = nullptr;
};

}  // namespace kitchentutorialtest
