#include "account/controller/AccountControllers.h"
#include "account/windows/AccountWindowsControllers.h"
#include "ads/controller/AdsControllers.h"
#include "analytics/game/AnalyticsControllers.h"
#include "economy/controller/EconomyControllers.h"
#include "events/archeology/controller/ArcheologyControllers.h"
#include "events/controller/EventsControllers.h"
#include "game/kitchen/KitchenSceneHooks.h"
#include "game/kitchen/TutorialPorts.h"
#include "kitchen/windows/controller/KitchenWindowsControllers.h"
#include "meta/controller/MetaControllers.h"
#include "progress/controller/KitchenControllers.h"
#include "tests/shop/TestStore.h"
#include "tests/support/FeatureControllers.h"
#include "tutorial/controller/TutorialControllers.h"
#include "upgrades/controller/UpgradesControllers.h"

// The cheats reach into every feature's controllers, so the debug tools' tests
// make the game state with each feature's registration, in the game's order,
// and set the kitchen scene's hooks and the tutorials' ports as the game does,
// without the rest of the game's composition (the kitchen's cheats run the
// game's own kitchen starter, scene hooks and tutorial ports, compiled into the
// program).
namespace {

namespace C = Dozered::Core::Controller;

[[maybe_unused]] const bool g_features = testkit::UseFeatures(
    {C::RegisterTutorialControllers, C::RegisterAccountControllers, C::RegisterAnalyticsControllers,
     C::RegisterKitchenControllers, C::RegisterKitchenWindowsControllers, C::RegisterEconomyControllers,
     C::RegisterUpgradesControllers, C::RegisterMetaControllers, C::RegisterAccountWindowsControllers,
     C::RegisterArcheologyControllers, shoptest::RegisterShopControllers, C::RegisterAdsControllers,
     C::RegisterEventsControllers});

[[maybe_unused]] const bool g_composed = testkit::ComposeForEachTest([] {
    Dozered::Game::InstallKitchenSceneHooks();
    Dozered::Context::TutorialPorts::Install();
});

}  // namespace
