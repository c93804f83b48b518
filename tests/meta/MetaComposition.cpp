#include "account/controller/AccountControllers.h"
#include "account/windows/AccountWindowsControllers.h"
#include "ads/controller/AdsControllers.h"
#include "economy/controller/EconomyControllers.h"
#include "economy/ui/dialogs/NoticeDialogTypes.h"
#include "events/archeology/controller/ArcheologyControllers.h"
#include "events/controller/EventsControllers.h"
#include "game/windows/RewardWindowsPorts.h"
#include "game/windows/WindowPorts.h"
#include "game/rewards/RewardItemReceiver.h"
#include "meta/controller/MetaControllers.h"
#include "meta/ui/EndOfContentWindow.h"
#include "meta/ui/RateWindows.h"
#include "meta/ui/upgrades/UpgradesWindow.h"
#include "progress/controller/KitchenControllers.h"
#include "tests/shop/TestStore.h"
#include "tests/support/FeatureControllers.h"
#include "tutorial/controller/TutorialControllers.h"
#include "upgrades/controller/UpgradesControllers.h"

// The meta screen's tests make the game state with the meta screen's
// controllers and those its views and windows read (the progress, the
// currency, lives and boosters, the upgrades, the account's settings window,
// the purchases and free offers, the ads and live events of its buttons), and
// set the meta screen's windows, the game's reward receiver, window ports and
// reward windows' ports (the game's own sources).
namespace {

namespace C = Dozered::Core::Controller;

[[maybe_unused]] const bool g_features = testkit::UseFeatures(
    {C::RegisterTutorialControllers, C::RegisterAccountControllers, C::RegisterKitchenControllers,
     C::RegisterEconomyControllers, C::RegisterUpgradesControllers, C::RegisterMetaControllers,
     C::RegisterAccountWindowsControllers, C::RegisterArcheologyControllers, shoptest::RegisterShopControllers,
     C::RegisterAdsControllers, C::RegisterEventsControllers});

[[maybe_unused]] const bool g_composed = testkit::ComposeForEachTest([] {
    Dozered::Game::InstallRewardItemReceiver();
    Dozered::Game::InstallWindowPorts();
    // The reward windows and flights ask the meta scene's pager which page is in view.
    Dozered::Game::InstallRewardWindowsPorts();
    Dozered::Economy::Dialogs::NoticeDialogTypes::Register();
    Dozered::Meta::UI::UpgradesWindow::RegisterTemplateType();
    Dozered::Meta::UI::RateWindow::RegisterTemplateTypes();
    Dozered::Meta::UI::EndOfContentWindow::RegisterTemplateType();
});

}  // namespace
