// The background loader of the program over the staged events' art: the game's
// sources give the cascade event's and the tournament's art ids, and the
// loader fetches the cascade event's bundle (packed from the built-in art into
// a temporary folder) so that its event can start.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/model/DefsConfig.h"
#include "config/model/GameplayConfig.h"
#include "content/background/BackgroundBundlesLoader.h"
#include "content/tracks/TrackLoaders.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "events/controller/CascadeEventController.h"
#include "events/controller/StagedEventBundlesSource.h"
#include "game/context/GameLoadingCollaborators.h"
#include "tests/events/CascadeEventFixture.h"
#include "tests/events/EventArtFolder.h"
#include "tests/support/TempDir.h"
#include "tests/ui/PackedFoldersTrack.h"

namespace {

namespace fs = std::filesystem;
using Dozered::Bundles::BundleTrack;
using QF::Utils::TimeDelta;

using ArtTrack = windowtest::PackedFoldersTrack;

// The cascade event of the fixture, its art on the cascade track instead of
// the test's: the built-in harvest art packed under the event's view id.
class EventArtBackgroundLoadingTest : public cascadetest::CascadeEventControllerTest {
protected:
    void SetUp() override {
        const fs::path source =
            eventarttest::BuiltInEventArt(_art.Path(), "cascade_event_harvest", "CascadeEvents", "harvest", "spring_view");
        ASSERT_TRUE(fs::exists(source / "window_header.png")) << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
        track = std::make_shared<ArtTrack>();
        track->sources["cascade_event_spring_view"] = source;
        tournamentTrack = std::make_shared<ArtTrack>();
        loaders[BundleTrack::CascadeEvent] = track;
        loaders[BundleTrack::TournamentEvent] = tournamentTrack;
        Dozered::Bundles::TrackLoaders::SetCurrent(&loaders);
        fakeArt = false;  // the engine takes the controller's own art over the cascade track
        cascadetest::CascadeEventControllerTest::SetUp();
    }
    void TearDown() override {
        cascadetest::CascadeEventControllerTest::TearDown();
        Dozered::Bundles::TrackLoaders::SetCurrent(nullptr);
    }
    std::unique_ptr<Dozered::Manager::BackgroundBundlesLoader> Loader() {
        auto defs = port->Set(std::make_shared<Dozered::Core::Config::DefsConfig>());
        defs->BackgroundLoading = std::make_shared<Dozered::Core::Config::BackgroundLoadingInfo>();
        defs->BackgroundLoading->PossiblyBlockingEventsDownloadPeriod = TimeDelta::FromHours(12);
        defs->BackgroundLoading->MaxLoadFromCachePeriod = TimeDelta::FromHours(24);
        defs->BackgroundLoading->MaxRemoteEventsDownloadPeriod = TimeDelta::FromHours(48);
        defs->BackgroundLoading->MaxSimultaneousDownloads = 2;
        return std::make_unique<Dozered::Manager::BackgroundBundlesLoader>(
            std::make_shared<Dozered::Context::GameBackgroundLoading>(), [this] { return &loaders; });
    }

    testkit::TempDir _art;
    std::shared_ptr<ArtTrack> track;
    std::shared_ptr<ArtTrack> tournamentTrack;
    Dozered::Bundles::TrackBundlesLoaders loaders;
};

// Two runs of the priority downloads: the first fetches the event's bundle and
// keeps it loaded, so the event starts with the drawn art; the second has
// nothing left to fetch.
TEST_F(EventArtBackgroundLoadingTest, TheCascadeEventsArtIsFetchedOnceAndItsEventStartsWithIt) {
    ASSERT_FALSE(Cascade().IsEventActive());  // no art on the device yet
    auto loader = Loader();
    auto run = loader->DownloadFutureBundles({});
    ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }));
    EXPECT_EQ(run.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(track->downloads["cascade_event_spring_view"], 1);
    EXPECT_TRUE(loader->IsProgressCompleted());
    EXPECT_TRUE(Cascade().ResourcesProvider().HasAssetSetupResources("spring_view"));
    EXPECT_TRUE(tournamentTrack->downloads.empty());  // the tournament has no event configured

    Cascade().ActiveEventManager()->IntervalUpdate();
    ASSERT_TRUE(Cascade().IsEventActive());
    const auto art = Cascade().GetCurrentEventResources();
    ASSERT_NE(art, nullptr);
    EXPECT_NE(art->EventWindowHeader, nullptr);
    EXPECT_NE(art->EventMetaIcon, nullptr);

    auto again = loader->DownloadFutureBundles({});
    ASSERT_TRUE(RunUntil([&] { return again.IsCompleted(); }));
    auto preload = loader->PreloadCachedEventBundlesToMemory();
    ASSERT_TRUE(RunUntil([&] { return preload.IsCompleted(); }));
    EXPECT_EQ(track->downloads["cascade_event_spring_view"], 1);
}

// A source taken from one game state answers nothing once another controller
// (with its own provider) has taken the controller's place; the provider it
// holds stays usable by the run that took it.
TEST_F(EventArtBackgroundLoadingTest, ASourceOutlivingItsControllerAsksForNothing) {
    Dozered::Context::GameBackgroundLoading game;
    auto source = game.CascadeEventSource();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(game.TournamentSource(), nullptr);
    EXPECT_EQ(&source->ResourcesProvider(), &Cascade().ResourcesProvider());
    EXPECT_EQ(source->GetNeededToLoadEventViewIds(TimeDelta::FromHours(12), false), (std::vector<std::string>{"spring_view"}));
    EXPECT_TRUE(source->GetNeededToLoadEventViewIds(TimeDelta::FromHours(12), true).empty());  // not on the device

    Dozered::Core::Controller::StagedEventBundlesSource stale(
        std::make_shared<QF::Scripts::Bundles::CdnBundledResourcesProvider>(
            QF::Scripts::Bundles::CdnBundledResourcesProviderExternalSettings{track, "cascade_event_{0}", nullptr, nullptr}),
        [this]() -> Dozered::Manager::IBundlesSource* { return &Cascade(); });
    EXPECT_TRUE(stale.GetNeededToLoadEventViewIds(TimeDelta::FromHours(12), false).empty());
    EXPECT_FALSE(stale.ResourcesProvider().HasAssetSetupResources("spring_view"));
}

}  // namespace
