#include "account/controller/AccountControllers.h"
#include "ads/controller/AdsControllers.h"
#include "economy/controller/EconomyControllers.h"
#include "account/windows/AccountWindowsControllers.h"
#include "economy/ui/dialogs/NoticeDialogTypes.h"
#include "economy/ui/rewards/RewardWindowTypes.h"
#include "events/archeology/controller/ArcheologyControllers.h"
#include "events/controller/EventsControllers.h"
#include "game/windows/WindowPorts.h"
#include "game/rewards/RewardItemReceiver.h"
#include "kitchen/windows/look/KitchenWindowTypes.h"
#include "meta/controller/MetaControllers.h"
#include "meta/ui/EndOfContentWindow.h"
#include "progress/controller/KitchenControllers.h"
#include "tests/shop/TestStore.h"
#include "tests/support/FeatureControllers.h"
#include "tutorial/controller/TutorialControllers.h"
#include "upgrades/controller/UpgradesControllers.h"

// The economy's tests make the game state with the economy's controllers and
// those its windows and rewards read (the progress, the meta screen's, the
// purchases with the free offers' archeology event, the ads, the live events
// and the player's info they ask), and set the economy's windows and the
// game's reward receiver and window ports (the game's own sources).
namespace {

namespace C = Dozered::Core::Controller;

[[maybe_unused]] const bool g_features = testkit::UseFeatures(
    {C::RegisterTutorialControllers, C::RegisterAccountControllers, C::RegisterKitchenControllers,
     C::RegisterEconomyControllers, C::RegisterUpgradesControllers, C::RegisterMetaControllers,
     C::RegisterAccountWindowsControllers, C::RegisterArcheologyControllers,
     shoptest::RegisterShopControllers, C::RegisterAdsControllers, C::RegisterEventsControllers});

[[maybe_unused]] const bool g_composed = testkit::ComposeForEachTest([] {
    Dozered::Game::InstallRewardItemReceiver();
    Dozered::Game::InstallWindowPorts();
    Dozered::Economy::Dialogs::NoticeDialogTypes::Register();
    // The booster recommendation and lives windows are the kitchen's.
    Dozered::Kitchen::Windows::KitchenWindowTypes::Register();
    Dozered::Economy::UI::Rewards::RewardWindowTypes::Register();
    Dozered::Meta::UI::EndOfContentWindow::RegisterTemplateType();
});

}  // namespace
