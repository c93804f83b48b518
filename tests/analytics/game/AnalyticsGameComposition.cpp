#include "account/controller/AccountControllers.h"
#include "analytics/game/AnalyticsControllers.h"
#include "economy/controller/EconomyControllers.h"
#include "events/archeology/controller/ArcheologyControllers.h"
#include "events/controller/EventsControllers.h"
#include "game/context/AccountWiring.h"
#include "game/kitchen/CrashReportWiring.h"
#include "progress/controller/KitchenControllers.h"
#include "tests/shop/TestStore.h"
#include "tests/support/FeatureControllers.h"
#include "tutorial/controller/TutorialControllers.h"
#include "upgrades/controller/UpgradesControllers.h"

// The game's analytics tests make the game state with the analytics'
// controllers and those the sub-controllers read (the network, the progress,
// the currency and boosters, the upgrades, the purchases and free offers, the
// live events), and set the account's services (the attribution's consent runs
// over the account's privacy flow) and the crash reporter's logger as the game
// does.
namespace {

namespace C = Dozered::Core::Controller;

[[maybe_unused]] const bool g_features =
    testkit::UseFeatures({C::RegisterTutorialControllers, C::RegisterAccountControllers, C::RegisterAnalyticsControllers,
                          C::RegisterKitchenControllers, C::RegisterEconomyControllers, C::RegisterUpgradesControllers,
                          C::RegisterArcheologyControllers, shoptest::RegisterShopControllers, C::RegisterEventsControllers});

[[maybe_unused]] const bool g_composed = testkit::ComposeForEachTest([] {
    Dozered::Game::InstallAccountServices();
    Dozered::Game::InstallCrashReportLogger();
});

}  // namespace
