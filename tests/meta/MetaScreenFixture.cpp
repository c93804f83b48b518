/*
 * Brings up and takes down a meta scene inside the stepped engine for the tests that derive from
 * it. SetUp gives the test a new game state, OpenScene fills it with managers, builds the view and
 * starts the components, and TearDown undoes this in reverse. The managers and components meet
 * through the one GameState instance, so a scene can be opened only between SetUp and TearDown.
 */
#include "tests/meta/MetaScreenFixture.h"

#include "core/events/SceneEvents.h"
#include "core/manager/ManagerResolver.h"
#include "economy/manager/EconomyManagers.h"
#include "engine/bundles/AssetBundle.h"
#include "foundation/events/EventManager.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "meta/manager/MetaManagers.h"
#include "meta/manager/MetaScreenManager.h"
#include "kitchen/view/layout/DesktopAdapters.h"
#include "meta/scene/BaseMetaComponent.h"
#include "meta/ui/MetaSceneAssembler.h"
#include "shop/manager/ShopManagers.h"
#include "ui/hud/UiManager.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowHelperHolder.h"
#include "upgrades/manager/UpgradeManager.h"

namespace metatest {

using Dozered::Core::State::GameState;

namespace {

// The components take the starter only to reach it; none of them does yet.
Dozered::Meta::MetaStarterBase& NoStarter() {
    // A function static outlives the scenes, so a component that keeps the reference from Init or
    // PostInit never holds a dangling one.
    static Dozered::Meta::MetaStarterBase starter;
    return starter;
}

}  // namespace

void MetaScreenFixture::SetUp() {
    EngineFixture::SetUp();
    GameState::DestroyInstanceForTests();
    GameState::TryCreate();
}

void MetaScreenFixture::TearDown() {
    for (auto* view : GetWorld().FindObjectsOfType<Dozered::Meta::UI::MetaSceneView>())
        if (view->Object()) GetWorld().Destroy(*view->Object());
    // This frame runs while the game state still exists, so whatever the destroyed views trigger
    // in it can still reach the managers.
    Step(1);
    QF::Events::EventManager::Instance().ClearEventHandlers();
    GameState::DestroyInstanceForTests();
    EngineFixture::TearDown();
}

Dozered::Meta::UI::MetaSceneView& MetaScreenFixture::OpenScene(const Dozered::Common::LevelId& level, bool sameFrame) {
    namespace M = Dozered::Manager;
    Add(std::make_shared<Dozered::Common::UI::UiManager>());
    Add(std::make_shared<M::BoosterManager>(M::BoosterManager::SceneKind::Room,
                                            std::make_shared<Dozered::Common::UI::CommonWindowsHelper>()));
    Add(std::make_shared<M::MetaLevelManager>(level));
    Add(std::make_shared<M::EnergyManager>(std::make_shared<Dozered::Common::UI::CommonWindowsHelper>()));
    Add(std::make_shared<M::CurrencyManager>(std::make_shared<Dozered::Common::UI::CommonWindowsHelper>()));
    Add(std::make_shared<M::UpgradeManager>(level));
    Add(std::make_shared<M::NoAdsOfferManager>());
    Add(std::make_shared<M::MetaScreenManager>());
    auto& view = Dozered::Meta::UI::MetaSceneAssembler::Build(nullptr);
    // The platform's layout, as the scene's starter applies it before the components start.
    if (auto* layout = view.RootAdapter.Get()) layout->ApplyOnCurrentPlatform();
    // By default the view has lived two frames when it is returned, this one and the one after the
    // event; with sameFrame it has lived one.
    if (!sameFrame) Step(1);
    StartComponents();
    // Fired after both start passes, so handlers added in Init or PostInit receive it.
    QF::Events::EventManager::Fire(Dozered::Events::SceneInitialized{"Start", {}});
    Step(1);
    return view;
}

void MetaScreenFixture::StartComponents() {
    using Component = Dozered::Core::Starter::BaseGameComponent<Dozered::Meta::MetaStarterBase>;
    // The list is copied once: both passes visit the same components, and one that appears during
    // Init is not started here.
    const std::vector<Component*> components = Component::Instances();
    for (auto* component : components) component->Init(NoStarter());
    // A second loop, so a PostInit can rely on the Init of every listed component having run.
    for (auto* component : components) component->PostInit(NoStarter());
}

}  // namespace metatest
