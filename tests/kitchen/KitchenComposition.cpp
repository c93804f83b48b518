#include "account/controller/AccountControllers.h"
#include "account/windows/AccountWindowsControllers.h"
#include "ads/controller/AdsControllers.h"
#include "analytics/game/AnalyticsControllers.h"
#include "economy/controller/EconomyControllers.h"
#include "events/archeology/controller/ArcheologyControllers.h"
#include "events/controller/EventsControllers.h"
#include "game/kitchen/CrashReportWiring.h"
#include "game/kitchen/KitchenHooks.h"
#include "game/kitchen/TutorialPorts.h"
#include "game/rewards/RewardItemReceiver.h"
#include "game/windows/RewardWindowsPorts.h"
#include "game/windows/WindowPorts.h"
#include "game/windows/WindowTypes.h"
#include "kitchen/windows/controller/KitchenWindowsControllers.h"
#include "meta/controller/MetaControllers.h"
#include "progress/controller/KitchenControllers.h"
#include "tests/shop/TestStore.h"
#include "tests/support/FeatureControllers.h"
#include "tutorial/controller/TutorialControllers.h"
#include "upgrades/controller/UpgradesControllers.h"

// The kitchen's tests make the game state with the kitchen's controllers and
// those its levels, windows and tutorials read (the progress, the currency,
// lives and boosters, the achievements, the upgrades, the meta screen's, the
// purchases with the free offers' archeology event, the ads and the live
// events of its windows), and set the kitchen's hooks as the game does: the
// end of a level, the kitchen's windows and their ads, the win streak's coin
// views, the kitchen scene's machines and seats, the tutorials' ports, the
// crash reports' logger, the reward receiver, the window ports and the
// windows' pause, through the game's own functions (the game's window and
// kitchen wiring libraries).
namespace {

namespace C = Dozered::Core::Controller;

[[maybe_unused]] const bool g_features = testkit::UseFeatures(
    {C::RegisterTutorialControllers, C::RegisterAccountControllers, C::RegisterAnalyticsControllers,
     C::RegisterKitchenControllers, C::RegisterKitchenWindowsControllers, C::RegisterEconomyControllers, C::RegisterUpgradesControllers,
     C::RegisterMetaControllers, C::RegisterAccountWindowsControllers, C::RegisterArcheologyControllers,
     shoptest::RegisterShopControllers, C::RegisterAdsControllers, C::RegisterEventsControllers});

[[maybe_unused]] const bool g_composed = testkit::ComposeForEachTest([] {
    Dozered::Game::RegisterAssetTypes();
    Dozered::Game::InstallPayerLookup();
    Dozered::Game::InstallRewardItemReceiver();
    Dozered::Game::InstallWindowPorts();
    // Window loads and shown windows hold the game's pause, as where the game builds its window manager.
    Dozered::Game::InstallWindowPause();
    Dozered::Game::InstallRewardWindowsPorts();
    Dozered::Game::InstallKitchenHooks();
    Dozered::Context::TutorialPorts::Install();
    // The progress names the furthest level in the crash reports' keys.
    Dozered::Game::InstallCrashReportLogger();
    Dozered::Game::InstallViewSoundPlayer();
});

}  // namespace
