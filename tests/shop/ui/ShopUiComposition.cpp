#include "account/controller/AccountControllers.h"
#include "ads/controller/AdsControllers.h"
#include "economy/controller/EconomyControllers.h"
#include "economy/ui/dialogs/NoticeDialogTypes.h"
#include "events/archeology/controller/ArcheologyControllers.h"
#include "events/controller/EventsControllers.h"
#include "game/windows/WindowPorts.h"
#include "game/windows/RewardWindowsPorts.h"
#include "game/rewards/RewardItemReceiver.h"
#include "progress/controller/KitchenControllers.h"
#include "shop/ui/ShopWindowTypes.h"
#include "tests/shop/TestStore.h"
#include "tests/support/FeatureControllers.h"
#include "tutorial/controller/TutorialControllers.h"

// The shop's window tests make the game state with the shop's controllers and
// those its windows read (the progress, the currency and rewards, the free
// offers' archeology event, the ads, the live events the rewards ask and the
// player's info they read), and set the shop's windows, the economy's notice
// windows, the game's reward receiver, window ports and reward windows' ports
// (the game's own sources).
namespace {

namespace C = Dozered::Core::Controller;

[[maybe_unused]] const bool g_features =
    testkit::UseFeatures({C::RegisterTutorialControllers, C::RegisterAccountControllers, C::RegisterKitchenControllers,
                          C::RegisterEconomyControllers, C::RegisterArcheologyControllers, shoptest::RegisterShopControllers,
                          C::RegisterAdsControllers, C::RegisterEventsControllers});

[[maybe_unused]] const bool g_composed = testkit::ComposeForEachTest([] {
    Dozered::Game::InstallRewardItemReceiver();
    Dozered::Game::InstallWindowPorts();
    Dozered::Economy::Dialogs::NoticeDialogTypes::Register();
    Dozered::Shop::UI::ShopWindowTypes::Register();
    // A purchase's rewards show in the economy's reward window.
    Dozered::Game::InstallRewardWindowsPorts();
});

}  // namespace
