#include "account/controller/AccountControllers.h"
#include "ads/controller/AdsControllers.h"
#include "economy/controller/EconomyControllers.h"
#include "events/archeology/controller/ArcheologyControllers.h"
#include "events/controller/EventsControllers.h"
#include "game/rewards/RewardItemReceiver.h"
#include "progress/controller/KitchenControllers.h"
#include "tests/shop/TestStore.h"
#include "tests/support/FeatureControllers.h"
#include "tutorial/controller/TutorialControllers.h"

// The ads' tests make the game state with the ads' controllers and those they
// read (the progress, the currency and rewards, the purchases with the free
// offers' archeology event), and hand out rewards through the game's receiver
// (which asks the live events, and they the player's info, for their items).
namespace {

namespace C = Dozered::Core::Controller;

[[maybe_unused]] const bool g_features =
    testkit::UseFeatures({C::RegisterTutorialControllers, C::RegisterAccountControllers, C::RegisterKitchenControllers,
                          C::RegisterEconomyControllers, C::RegisterArcheologyControllers, shoptest::RegisterShopControllers,
                          C::RegisterAdsControllers, C::RegisterEventsControllers});

[[maybe_unused]] const bool g_composed = testkit::ComposeForEachTest([] {
    Dozered::Game::InstallRewardItemReceiver();
});

}  // namespace
