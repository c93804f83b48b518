#include "account/controller/AccountControllers.h"
#include "ads/controller/AdsControllers.h"
#include "analytics/game/AnalyticsControllers.h"
#include "economy/controller/EconomyControllers.h"
#include "events/archeology/controller/ArcheologyControllers.h"
#include "events/archeology/controller/ArcheologyStageArt.h"
#include "events/archeology/windows/ArcheologyEventWindows.h"
#include "events/controller/CascadeEventResourcesContainer.h"
#include "events/controller/CrossPromoController.h"
#include "events/controller/EventsControllers.h"
#include "events/controller/TournamentEventResourcesContainer.h"
#include "events/ui/CakeSeriesViews.h"
#include "events/ui/CascadeEventViews.h"
#include "events/ui/CrossPromoViews.h"
#include "events/ui/PrestigeLeaderboardViews.h"
#include "events/ui/TournamentViews.h"
#include "game/windows/RewardWindowsPorts.h"
#include "game/windows/WindowPorts.h"
#include "game/rewards/RewardItemReceiver.h"
#include "meta/controller/MetaControllers.h"
#include "progress/controller/KitchenControllers.h"
#include "tests/shop/TestStore.h"
#include "tests/support/FeatureControllers.h"
#include "tutorial/controller/TutorialControllers.h"
#include "upgrades/controller/UpgradesControllers.h"

// The live events' tests make the game state with the events' controllers and
// those they read (the progress, the rewards, the meta screen's buttons, the
// free offers, the achievements, the ads the rewards ask), and set the events'
// windows and art types, the game's reward receiver, window ports and reward
// windows' ports (the game's own sources), as the game does.
namespace {

namespace C = Dozered::Core::Controller;

[[maybe_unused]] const bool g_features = testkit::UseFeatures(
    {C::RegisterTutorialControllers, C::RegisterAccountControllers, C::RegisterAnalyticsControllers,
     C::RegisterKitchenControllers, C::RegisterEconomyControllers, C::RegisterUpgradesControllers,
     C::RegisterMetaControllers, C::RegisterArcheologyControllers, shoptest::RegisterShopControllers,
     C::RegisterAdsControllers, C::RegisterEventsControllers});

[[maybe_unused]] const bool g_composed = testkit::ComposeForEachTest([] {
    Dozered::Game::InstallRewardItemReceiver();
    Dozered::Events::UI::CakeSeriesViewTypes::Register();
    Dozered::Events::UI::StagedEventViewTypes::Register();
    Dozered::Events::UI::TournamentViewTypes::Register();
    Dozered::Events::UI::PrestigeLeaderboardViewTypes::Register();
    Dozered::Events::UI::CrossPromoWindow::Register();
    Dozered::Windows::Archeology::ArcheologyWindowTypes::Register();
    C::RegisterArcheologyStageArtTypes();
    C::RegisterTournamentEventResourcesTypes();
    C::RegisterCascadeEventResourcesTypes();
    C::RegisterCrossPromoResourcesTypes();
    // The events' rewards show in the economy's reward window, which asks them of their pending items.
    Dozered::Game::InstallRewardWindowsPorts();
    // The common reward window opens for a track that holds pending rewards.
    Dozered::Game::InstallWindowPorts();
});

}  // namespace
