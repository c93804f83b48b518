#include <memory>

#include "account/controller/AccountControllers.h"
#include "account/windows/AccountWindowsControllers.h"
#include "ads/controller/AdsControllers.h"
#include "analytics/game/AnalyticsControllers.h"
#include "config/controller/PayerStatus.h"
#include "core/state/GameState.h"
#include "core/view/ViewSound.h"
#include "economy/controller/EconomyControllers.h"
#include "economy/ui/dialogs/NoticeDialogTypes.h"
#include "events/archeology/controller/ArcheologyControllers.h"
#include "events/controller/EventsControllers.h"
#include "game/KitchenHooks.h"
#include "game/RewardWindowsPorts.h"
#include "game/context/CrashReportWiring.h"
#include "game/WindowPorts.h"
#include "game/context/TutorialPorts.h"
#include "game/rewards/RewardItemReceiver.h"
#include "kitchen/play/data/KitchenPlayTypes.h"
#include "kitchen/windows/controller/KitchenWindowsControllers.h"
#include "kitchen/windows/look/KitchenWindowTypes.h"
#include "meta/controller/MetaControllers.h"
#include "meta/ui/EndOfContentWindow.h"
#include "meta/ui/upgrades/UpgradesWindow.h"
#include "progress/controller/KitchenControllers.h"
#include "shop/controller/PurchasesController.h"
#include "shop/ui/ShopWindowTypes.h"
#include "tests/shop/TestStore.h"
#include "tests/support/FeatureControllers.h"
#include "tutorial/controller/TutorialControllers.h"
#include "upgrades/controller/UpgradesControllers.h"
#include "util/sound/ViewSoundPlayer.h"

// The kitchen's tests make the game state with the kitchen's controllers and
// those its levels, windows and tutorials read (the progress, the currency,
// lives and boosters, the achievements, the upgrades, the meta screen's, the
// purchases with the free offers' archeology event, the ads and the live
// events of its windows), and set the kitchen's hooks as the game does: the
// end of a level, the kitchen's windows and their ads, the win streak's coin
// views, the kitchen scene's machines and seats, the tutorials' ports, the
// crash reports' logger, the reward receiver, the window ports and the
// windows' pause (the game's own sources, compiled into the program).
namespace {

namespace C = Dozered::Core::Controller;

[[maybe_unused]] const bool g_features = testkit::UseFeatures(
    {C::RegisterTutorialControllers, C::RegisterAccountControllers, C::RegisterAnalyticsControllers,
     C::RegisterKitchenControllers, C::RegisterKitchenWindowsControllers, C::RegisterEconomyControllers, C::RegisterUpgradesControllers,
     C::RegisterMetaControllers, C::RegisterAccountWindowsControllers, C::RegisterArcheologyControllers,
     shoptest::RegisterShopControllers, C::RegisterAdsControllers, C::RegisterEventsControllers});

[[maybe_unused]] const bool g_composed = testkit::ComposeForEachTest([] {
    Dozered::Kitchen::KitchenPlayTypes::Register();
    Dozered::Kitchen::Windows::KitchenWindowTypes::Register();
    Dozered::Economy::Dialogs::NoticeDialogTypes::Register();
    Dozered::Shop::UI::ShopWindowTypes::Register();
    Dozered::Meta::UI::UpgradesWindow::RegisterTemplateType();
    Dozered::Meta::UI::EndOfContentWindow::RegisterTemplateType();
    Dozered::Core::Controller::SetPayerLookup([] {
        auto* purchases = Dozered::Core::State::GameState::TryGet<Dozered::Core::Controller::PurchasesController>();
        return purchases && purchases->IsPayer();
    });
    Dozered::Core::Rewards::SetRewardItemReceiver(std::make_shared<Dozered::Core::Rewards::RewardItemReceiver>());
    Dozered::Game::InstallWindowPorts();
    // Window loads and shown windows hold the game's pause, as where the game builds its window manager.
    Dozered::Game::InstallWindowPause();
    Dozered::Game::InstallRewardWindowsPorts();
    Dozered::Game::InstallKitchenHooks();
    Dozered::Context::TutorialPorts::Install();
    // The progress names the furthest level in the crash reports' keys.
    Dozered::Game::InstallCrashReportLogger();
    Dozered::Common::ViewSound::SetPlayer(std::make_shared<Dozered::Utils::Sound::ViewSoundPlayer>());
});

}  // namespace
