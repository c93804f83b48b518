#include "account/controller/AccountControllers.h"
#include "account/windows/LoginWindows.h"
#include "account/windows/PrivacyWindows.h"
#include "account/windows/ProfileWindows.h"
#include "account/windows/SettingsWindows.h"
#include "account/windows/AchievementsWindow.h"
#include "account/windows/SupportWindow.h"
#include "economy/controller/EconomyControllers.h"
#include "economy/ui/dialogs/NoticeDialogTypes.h"
#include "economy/ui/rewards/RewardWindowTypes.h"
#include "events/archeology/controller/ArcheologyControllers.h"
#include "game/windows/WindowPorts.h"
#include "game/context/AccountWiring.h"
#include "progress/controller/KitchenControllers.h"
#include "tests/shop/TestStore.h"
#include "tests/support/FeatureControllers.h"
#include "tutorial/controller/TutorialControllers.h"

// The account's tests make the game state with the account's controllers and
// those it reads (the progress, the rewards, the settings window's, the
// purchases and the free offers with the archeology event they read), and set the account's services and windows as the game does.
namespace {

namespace C = Dozered::Core::Controller;

[[maybe_unused]] const bool g_features =
    testkit::UseFeatures({C::RegisterTutorialControllers, C::RegisterAccountControllers, C::RegisterKitchenControllers,
                          C::RegisterEconomyControllers, C::RegisterArcheologyControllers,
                          shoptest::RegisterShopControllers});

[[maybe_unused]] const bool g_composed = testkit::ComposeForEachTest([] {
    Dozered::Game::InstallAccountServices();
    Dozered::Game::InstallWindowPorts();
    Dozered::Account::Windows::ProfileViewTypes::Register();
    Dozered::Account::Windows::PrivacyViewTypes::Register();
    Dozered::Account::Windows::SupportWindow::Register();
    Dozered::Account::Windows::AchievementsWindow::Register();
    Dozered::Account::Windows::LoginWindow::Register();
    Dozered::Common::UI::CommonWindows::SettingsViewTypes::Register();
    // The error and reward windows the account's flows open, as the game shows them.
    Dozered::Economy::Dialogs::NoticeDialogTypes::Register();
    Dozered::Economy::UI::Rewards::RewardWindowTypes::Register();
});

}  // namespace
