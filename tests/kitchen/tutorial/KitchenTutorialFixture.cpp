/*
 * Builds a playable kitchen level for the tutorial tests and offers small probes to read and poke
 * it. SetUp installs the shared state a level needs: template types, tutorial assets,
 * configuration, cached layouts and windows. A test may then pick a level with AtLevel before
 * StartKitchen loads the tutorials, starts the level, builds the scene and announces it.
 * StartKitchen also fills the pointers that ReadyPan and CookOneCutlet read, so those two have to
 * come after it. TearDown takes the windows and the world down before it resets the shared state
 * beneath them.
 */
#include "tests/kitchen/tutorial/KitchenTutorialFixture.h"

#include "content/controller/TemplatesController.h"
#include "core/events/SceneEvents.h"
#include "core/state/GameState.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "foundation/events/EventManager.h"
#include "game/starter/KitchenStarter.h"
#include "game/starter/StarterBringUp.h"
#include "kitchen/play/common/KitchenLayout.h"
#include "kitchen/play/data/KitchenPlayTypes.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/dozered/DozeredPlaceGroup.h"
#include "kitchen/play/mechanics/AutoMechanics.h"
#include "kitchen/play/mechanics/KitchenMechanic.h"
#include "kitchen/play/place/FoodProvider.h"
#include "kitchen/view/scene/KitchenSceneAssembler.h"
#include "progress/common/LevelStartParams.h"
#include "progress/controller/LevelController.h"
#include "progress/controller/PauseController.h"
#include "progress/controller/ProgressController.h"
#include "progress/controller/ProgressState.h"
#include "tests/config/BuiltInConfigFacade.h"
#include "tests/kitchen/play/KitchenFixture.h"
#include "tests/support/TutorialTestSupport.h"
#include "tests/ui/BuiltInWindowManager.h"
#include "tutorial/controller/TutorialsController.h"
#include "tutorial/manager/TutorialsManager.h"
#include "tutorial/scripted/BaseDozeredTutorialHandler.h"
#include "tutorial/scripted/TutorialHandlerTable.h"
#include "ui/windows/WindowController.h"
#include "meta/scene/UpgradeSpritePresenter.h"

namespace kitchentutorialtest {

using tutorialsupport::SourceTutorialAssets;

KitchenTutorialFixture::KitchenTutorialFixture() = default;
KitchenTutorialFixture::~KitchenTutorialFixture() = default;

void KitchenTutorialFixture::SetUp() {
    Dozered::Kitchen::KitchenPlayTypes::Register();
    // The layout's upgrade pictures.
    Dozered::Meta::Scene::UpgradeLevelSprites::RegisterTemplateTypes();
    // CurrentHooks is shared between tests, so a copy is taken before the base set-up runs and
    // TearDown writes it back.
    hooks = Dozered::Kitchen::View::KitchenSceneAssembler::CurrentHooks();
    // The controller takes its assets when the game state makes it.
    TutorialsController::SetAssets(std::make_shared<SourceTutorialAssets>());
    KitchenFixture::SetUp();
    // The member's initializer ran before a derived constructor could change restaurantName, as
    // PastryCounterTest does with "Pancakes", so the id is built again here from the final name.
    level = Dozered::Common::LevelId{restaurantName, 0, Dozered::Common::LevelHandlerType::Normal};
    configs = std::make_unique<configtest::BuiltInConfigs>();
    std::vector<std::shared_ptr<Dozered::Kitchen::KitchenLayout>> layouts;
    for (const auto& asset : restaurant->LoadAllAssets())
        if (auto layout = asset.As<Dozered::Kitchen::KitchenLayout>()) layouts.push_back(layout);
    State().Require<Dozered::Core::Controller::TemplatesController>().AddAssetsToCache(layouts);
    // The game state was made before the configuration: the tutorials read theirs now.
    State().Require<TutorialsController>().TryRefreshConfig();
    // The level's windows (the last chance, the win) over the built-in
    // bundles, holding the game's pause while they load and show.
    windows = windowtest::UseBuiltInWindowManager(DataDir(), {"common_windows", "common_kitchen_windows"});
}

void KitchenTutorialFixture::TearDown() {
    // The windows go first: a window still loading would land on a destroyed canvas.
    Dozered::Common::UI::WindowController::UseWindowManager({});
    windows = {};
    GetWorld().DestroyAll();
    Step();
    // The hooks go back after the world is emptied and stepped once, so this test's objects are
    // destroyed while its own hooks are still in place.
    Dozered::Kitchen::View::KitchenSceneAssembler::CurrentHooks() = hooks;
    KitchenStarter::ResetForTests();
    configs.reset();
    KitchenFixture::TearDown();
    Dozered::Core::Starter::StarterBringUp::ResetForTests();
    TutorialsController::SetAssets(nullptr);
}

Dozered::Core::State::GameState& KitchenTutorialFixture::State() { return *Dozered::Core::State::GameState::Instance(); }

// Edits the record that Save returns and loads nothing back, so it relies on that record being the
// controller's live state. The episode is set from a fresh EpisodeState, which drops earlier
// progress: a finished count has to be written afterwards, as the booster lessons do. Index 0 is
// the first level.
void KitchenTutorialFixture::AtLevel(int index) {
    level = Dozered::Common::LevelId{restaurantName, index, Dozered::Common::LevelHandlerType::Normal};
    auto record = std::dynamic_pointer_cast<Dozered::Core::Controller::State::ProgressControllerState>(
        State().Require<Dozered::Core::Controller::ProgressController>().Save());
    ASSERT_TRUE(record);
    record->CurrentTypeCurrentEpisode() = restaurantName;
    Dozered::Core::Controller::State::EpisodeState episode;
    episode.LevelIndex = index;
    record->ActiveEpisodesState().Set(restaurantName, episode);
}

// A failed ASSERT leaves this function but not the test that called it, so a later step may still
// find null pointers.
void KitchenTutorialFixture::StartKitchen() {
    const std::string sceneName = "Kitchen_" + restaurantName;
    auto load = State().Require<TutorialsController>().LoadTutorials({Dozered::Core::Common::SceneType::Kitchen, sceneName});
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 60));
    State().Require<Dozered::Core::Controller::PauseController>().Clear();
    State().Require<Dozered::Core::Controller::LevelController>().StartLevel(
        Dozered::Common::LevelStartParams(level, boosters));
    // The lambda reads the level member at each call through this, so it must not be called once
    // the fixture is gone.
    KitchenStarter::Services().currentLevel = [this] { return level; };
    auto& scene = GetWorld().CreateScene(sceneName);
    if (gameCamera)
        Dozered::Kitchen::View::KitchenSceneAssembler::BuildCamera(scene);
    else
        GetWorld().CreateObject("Main Camera", &scene).AddComponent<engine::Camera>();
    auto& kitchen = GetWorld().CreateObject("KitchenStarter", &scene).AddComponent<KitchenStarter>();
    ASSERT_TRUE(RunUntil([&] { return kitchen.IsInit(); }, 10));
    if (beforeTutorials) beforeTutorials();
    QF::Events::EventManager::Fire(Events::SceneInitializedPost{sceneName, Dozered::Core::Common::SceneType::Kitchen});
    manager = Dozered::Core::State::GameState::TryGetManager<TutorialsManager>(false);
    ASSERT_TRUE(manager);
    const std::string firstPlay = FirstPlayTutorial(restaurantName);
    // For a restaurant without a first-play tutorial, handler, frying and drink stay null and the
    // start still counts as complete.
    if (firstPlay.empty()) return;
    // The cast gives null both for a missing handler and for one of another type. The handler has
    // to be found even when the test has already marked its lesson as completed.
    handler = dynamic_cast<BaseDozeredTutorialHandler*>(manager->HandlersBox()->FindHandler(firstPlay, restaurantName));
    ASSERT_NE(handler, nullptr);
    frying = GetWorld().FindObjectOfType<DefaultFryingMechanic>();
    drink = GetWorld().FindObjectOfType<SeparatePlacesAutoCooker>();
    ASSERT_TRUE(frying && drink);
}

std::string KitchenTutorialFixture::FirstPlayTutorial(const std::string& restaurant) {
    if (restaurant == "BurgerPicnicParty") return "BurgerFirstPlay";
    if (restaurant == "Pancakes") return "PancakesFirstPlay";
    return {};
}

// Keeps one entry per place, in FryPlaces order: a place without a timer or with an idle one gives
// -1, so two pans with the first running at speed 2 give {2, -1}.
std::vector<float> KitchenTutorialFixture::Speeds(Dozered::Kitchen::DozeredPlaceGroup& group) {
    std::vector<float> speeds;
    for (auto* place : group.FryPlaces)
        speeds.push_back(place->Timer() && place->Timer()->IsActive() ? place->Timer()->SpeedMultiplier() : -1.0f);
    return speeds;
}

// An empty place gives an empty string; a plate holding a muffin gives "PastryPlate,Muffin".
std::string KitchenTutorialFixture::Names(const FoodPlace& place) {
    std::string text;
    for (const auto& food : place.FoodModels()) text += (text.empty() ? "" : ",") + food.ToString();
    return text;
}

// Negative entries are skipped, and at least one running timer is required: for speed 2, {2, -1,
// 2} passes, while {2, 1}, {-1, -1} and an empty list fail. The comparison is exact, with no
// tolerance.
bool KitchenTutorialFixture::AllAt(const std::vector<float>& speeds, float speed) {
    bool any = false;
    for (float s : speeds) {
        if (s < 0) continue;
        any = true;
        if (s != speed) return false;
    }
    return any;
}

BaseDozeredPlace* KitchenTutorialFixture::ReadyPan() {
    for (auto* place : frying->DozeredPlaces->FryPlaces)
        if (place->Place() && !place->Place()->IsEmpty() && place->IsOverdozered()) return place;
    return nullptr;
}

// Fires the provider's tap event directly with the provider as its argument, so no screen position
// or input system takes part. It needs the frying machine found by StartKitchen.
void KitchenTutorialFixture::CookOneCutlet() {
    auto* source = frying->DozeredFoodProvider.Get();
    ASSERT_NE(source, nullptr);
    source->OnTap.Fire(source);
}

}  // namespace kitchentutorialtest
