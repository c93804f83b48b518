/*
 * Checks where each bundle track finds its documents and bundles, and how the controller, the info
 * provider and the loaders use that layout. The path tests call NetUtils directly with a fixed
 * version. The later tests list bundles in a configuration or publish them on a test server, then
 * ask the controller or a track's loader for them. The version runs through all of it: the default
 * track uses all four parts, while the event tracks leave out the last one both in their paths and
 * when they compare versions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/cdn/CdnSettingsInitializer.h"
#include "content/cdn/NetUtils.h"
#include "content/controller/BundleController.h"
#include "content/tracks/BundleInfoProvider.h"
#include "content/tracks/BundlesHelper.h"
#include "content/utils/ContentNames.h"
#include "content/tracks/BundlesLoaderInitializer.h"
#include "core/context/Configs.h"
#include "core/state/GameState.h"
#include "foundation/util/StoreDetector.h"
#include "tests/content/TrackTestSupport.h"

namespace {

using namespace Dozered::Bundles;
using Dozered::Net::NetUtils;
using QF::Bundles::BundlesSource;
using QF::Bundles::BundlesType;
using QF::Bundles::AssetBundles::VersionComparison;
using QF::Context::VersionInfo;

// The text has to be a valid version: the result is dereferenced without a check.
VersionInfo Ver(const char* text) { return *VersionInfo::FromString(text); }

TEST(ContentTrackPaths, DocumentsAndBundlesOfEveryTrack) {
    const VersionInfo v = Ver("2.5.1.7");
    struct Case {
        BundleTrack track;
        const char* xml;
        const char* bundle;
    };
    const std::vector<Case> cases = {
        {BundleTrack::Default, "bundles/2.5.1.7/ANDROID/default.xml", "bundles/2.5.1.7/ANDROID/kitchens_common"},
        {BundleTrack::Sales, "events/2.5.1/sales/ANDROID/sales.xml", "events/2.5.1/sales/ANDROID/kitchens_common"},
        {BundleTrack::CascadeEvent, "events/2.5.1/cascadeevent/ANDROID/cascadeevent.xml",
         "events/2.5.1/cascadeevent/ANDROID/kitchens_common"},
        {BundleTrack::TournamentEvent, "events/2.5.1/tournamentevent/ANDROID/tournamentevent.xml",
         "events/2.5.1/tournamentevent/ANDROID/kitchens_common"},
        {BundleTrack::CrossPromo, "events/2.5.1/crosspromo/ANDROID/crosspromo.xml",
         "events/2.5.1/crosspromo/ANDROID/kitchens_common"},
        {BundleTrack::ArcheologyEvent, "events/2.5.1/archeologyevent/ANDROID/archeologyevent.xml",
         "events/2.5.1/archeologyevent/ANDROID/kitchens_common"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NetUtils::GetBundlesXmlLink(v, c.track), c.xml);
        EXPECT_EQ(NetUtils::GetCdnUrlByBundleName(v, c.track, "kitchens_common"), c.bundle);
        const auto settings = BundlesLoaderInitializer::CreateSettings(c.track);
        EXPECT_EQ(settings.InfoFilename(), LowerCaseName(c.track) + ".xml");
        EXPECT_EQ(settings.DownloadTimeout(), 25.0f);
        EXPECT_EQ(settings.InfoExpirationTime(), 3600.0f);
        EXPECT_TRUE(settings.EnableParallelTagDownload());
        EXPECT_EQ(settings.RetryAttempts(), 2);
        EXPECT_TRUE(settings.EnableRemoteBundles());
        // The comparison follows the paths: event folders are shared by all QA revisions of a
        // version, so their documents cannot be tied to one revision.
        EXPECT_EQ(BundlesLoaderInitializer::VersionComparisonOf(c.track),
                  c.track == BundleTrack::Default ? VersionComparison::FullVersion
                                                  : VersionComparison::WithoutQaRevision);
    }
    // Bundle names keep their case.
    EXPECT_EQ(NetUtils::GetCdnUrlByBundleName(v, BundleTrack::Sales, "Sales_X"), "events/2.5.1/sales/ANDROID/Sales_X");
}

TEST(ContentTrackPaths, QaRevisionsShareEventFoldersOnly) {
    const VersionInfo qa3 = Ver("2.5.1.3");
    const VersionInfo qa4 = Ver("2.5.1.4");
    EXPECT_NE(NetUtils::GetBundlesXmlLink(qa3, BundleTrack::Default), NetUtils::GetBundlesXmlLink(qa4, BundleTrack::Default));
    for (const BundleTrack track : AllBundleTracks) {
        // The default track was checked above to give different links for the two revisions.
        if (track == BundleTrack::Default) continue;
        EXPECT_EQ(NetUtils::GetBundlesXmlLink(qa3, track), NetUtils::GetBundlesXmlLink(qa4, track));
        EXPECT_EQ(NetUtils::GetCdnUrlByBundleName(qa3, track, "b"), NetUtils::GetCdnUrlByBundleName(qa4, track, "b"));
    }
}

// The default build is the Amazon flavour on Android: configuration from
// "AMAZON", bundles from "ANDROID" like every other Android build.
TEST(ContentTrackPaths, AmazonChangesTheConfigurationFolderOnly) {
    // The configuration is shared by the process, so values left by another test are dropped
    // before the store is read.
    Dozered::Context::Configs::ResetForTests();
    // An ASSERT, because the "AMAZON" folder in the paths below depends on this store.
    ASSERT_EQ(QF::Utils::StoreDetector::CurrentStore(), QF::Utils::StoreDetector::AmazonStoreName);
    const VersionInfo v = Ver("2.5.1.7");
    EXPECT_EQ(NetUtils::RuntimePlatformPrefix(), "ANDROID");
    EXPECT_EQ(NetUtils::GetConfigsBasePath(v), "configs/2.5.1/AMAZON");
    EXPECT_EQ(NetUtils::GetLegacyConfigsPackLink(v, "Main", false), "configs/2.5.1/AMAZON/main.zip");
    EXPECT_EQ(NetUtils::GetBundlesXmlLink(v, BundleTrack::Default), "bundles/2.5.1.7/ANDROID/default.xml");
    EXPECT_EQ(NetUtils::GetCdnUrlByBundleName(v, BundleTrack::Sales, "x"), "events/2.5.1/sales/ANDROID/x");
}

TEST(ContentTrackPaths, PartialRolloutTakesEveryPackButItsOwnFromTheReleaseFolder) {
    const VersionInfo v = Ver("2.5.1.7");
    for (const char* pack : {"Main", "Balance", "Locales", "Version", "Tutorials", "PartialRollout", "Events"}) {
        const std::string lower = Dozered::Bundles::ContentNames::ToLowerInvariant(pack);
        const std::string plain = "configs/2.5.1/AMAZON/" + lower + ".zip";
        // "PartialRollout" is the one pack that ignores the flag; "Main", for example, moves from
        // "AMAZON/main.zip" to "AMAZON/partial_config_release/main.zip".
        const std::string partial = std::string(pack) == "PartialRollout"
                                        ? plain
                                        : "configs/2.5.1/AMAZON/partial_config_release/" + lower + ".zip";
        EXPECT_EQ(NetUtils::GetLegacyConfigsPackLink(v, pack, true), partial) << pack;
        // The cache keeps both forms apart.
        EXPECT_EQ(NetUtils::GetLegacyConfigsPackLink(v, pack, false), plain) << pack;
        // Asked again after the plain form was built, so an answer cached without regard to the
        // flag would show up here as the plain path.
        EXPECT_EQ(NetUtils::GetLegacyConfigsPackLink(v, pack, true), partial) << pack;
    }
}

TEST(ContentTrackPaths, BuiltInSoundBundlesLieOutsideTheQualityFolder) {
    EXPECT_EQ(NetUtils::GetClientBundleUrl("HD", "sound_kitchen"), "/bundles/sound_kitchen");
    EXPECT_EQ(NetUtils::GetClientBundleUrl("HD", "kitchens_common"), "/bundles/HD/kitchens_common");
    // The start of the name decides, not a whole word: "soundtrack" counts as a sound bundle,
    // while "kitchen_sound" with the word at its end does not.
    EXPECT_EQ(NetUtils::GetClientBundleUrl("HD", "soundtrack"), "/bundles/soundtrack");
    EXPECT_FALSE(BundlesHelper::IsCommonBundle("kitchen_sound"));
}

TEST(ContentTrackPaths, BuiltInBundleNamesNeverLeaveTheBundlesFolder) {
    // Parent folders at the start or in the middle, an absolute path, backslashes and the empty
    // name all give an empty URL instead of a path.
    for (const std::string name : {"../kitchens_common", "sound/../../x", "/etc/passwd", "kitchens\\..\\x", ""})
        EXPECT_EQ(NetUtils::GetClientBundleUrl("HD", name), "") << name;
    // The lookup by bundle type refuses as well, even for a name that contains "sound".
    EXPECT_EQ(NetUtils::GetClientUrlByBundleName(QF::Bundles::BundlesType::HD, "../sound_x"), "");
}

TEST(ContentTrackSetUp, DiskReserveIsTwentyOneMegabytes) {
    const auto resolver = BundlesLoaderInitializer::CreateDiskSpaceResolver();
    // 21 * 1024 * 1024 = 22020096 bytes, and the threshold is there even when the size asked for
    // is 0.
    EXPECT_EQ(resolver->GetResult(0).ThresholdBytes, 22020096u);
}

TEST(ContentTrackSetUp, CdnSettingsOfBothModesWithoutModeChanges) {
    // The first two hosts belong to DEV and the last two to PROD, in the order in which they are
    // tried by index.
    Dozered::Net::CdnHosts hosts{"https://qa1", "https://qa2", "https://prod1", "https://prod2"};
    auto prod = Dozered::Net::CdnSettingsInitializer::Create(hosts, Dozered::Context::CdnMode::PROD);
    EXPECT_EQ(prod->BaseCdns(), (std::vector<std::string>{"https://prod1", "https://prod2"}));
    // Has no effect, as these settings are created with mode changes switched off.
    prod->SetCurrentMode(Dozered::Context::CdnMode::DEV);
    EXPECT_EQ(prod->CurrentMode(), Dozered::Context::CdnMode::PROD);
    auto dev = Dozered::Net::CdnSettingsInitializer::Create(hosts, Dozered::Context::CdnMode::DEV);
    EXPECT_EQ(dev->BaseBundlesCdns(), (std::vector<std::string>{"https://qa1", "https://qa2"}));
    // The build's own mode: PROD in this production build.
    Dozered::Context::Configs::ResetForTests();
    EXPECT_EQ(Dozered::Net::CdnSettingsInitializer::Create()->CurrentMode(), Dozered::Context::CdnMode::PROD);
}

class BundleControllerTest : public tracktest::TrackWorld {
protected:
    Dozered::Core::Controller::BundleController& Controller() {
        // Fetched from the current game state at each call, so the helper does not hold on to a
        // controller from an earlier state.
        return Dozered::Core::State::GameState::Instance()->Require<::Dozered::Core::Controller::BundleController>();
    }
};

TEST_F(BundleControllerTest, AnswersByNameTagAndEmbedded) {
    // The last argument says whether the bundle is in the build. "common_windows" and "avatars"
    // share the "embedded" tag but differ here, so the checks can tell the tag from the flag.
    ListBundle("common_windows", "embedded", true);
    ListBundle("avatars", "embedded");
    ListBundle("kitchens_bakery_prefabs", "kitchen_bakery");
    ListBundle("meta_bakery", "kitchen_bakery");
    EXPECT_TRUE(Controller().HasBundle("avatars"));
    EXPECT_FALSE(Controller().HasBundle("nothing"));
    // In the configuration's order, as listed.
    EXPECT_EQ(Controller().GetEmbeddedBundles(), (std::vector<std::string>{"common_windows", "avatars"}));
    EXPECT_EQ(Controller().GetBundlesForTag(BundleTag("kitchen_bakery")),
              (std::vector<std::string>{"kitchens_bakery_prefabs", "meta_bakery"}));
    std::vector<std::string> appended{"first"};
    // This overload adds to the list it is given: "first" stays and the two embedded bundles
    // follow, which makes three.
    Controller().GetBundlesForTag(BundleTag("embedded"), appended);
    EXPECT_EQ(appended.size(), 3u);
    EXPECT_EQ(Controller().GetTagForBundle("meta_bakery"), BundleTag("kitchen_bakery"));
    EXPECT_FALSE(Controller().GetTagForBundle("nothing").IsValid());
    EXPECT_TRUE(Controller().IsBundleInBuild("common_windows"));
    // Carrying the "embedded" tag is not enough to count as part of the build.
    EXPECT_FALSE(Controller().IsBundleInBuild("avatars"));

    // The info provider reads the same configuration through the game state.
    auto provider = BundleInfoProvider([](BundlesType) { return "x.xml"; },
                                       [](BundlesType, const std::string& name) { return "cdn/" + name; });
    EXPECT_EQ(provider.GetBundleSource("common_windows"), BundlesSource::Client);
    EXPECT_EQ(provider.GetBundleSource("avatars"), BundlesSource::CDN);
    // A bundle that is not listed still gets an answer, the CDN; callers that need to know whether
    // it exists have to ask HasBundle.
    EXPECT_EQ(provider.GetBundleSource("nothing"), BundlesSource::CDN);
    EXPECT_FALSE(provider.HasBundle("nothing"));
    EXPECT_EQ(provider.GetBundleUrl(BundlesType::HD, BundlesSource::CDN, "avatars"), "cdn/avatars");
    // Only the end is compared, because the part before it depends on where the resources lie on
    // the machine.
    EXPECT_TRUE(provider.GetBundleUrl(BundlesType::HD, BundlesSource::Client, "common_windows")
                    .ends_with("/bundles/HD/common_windows"));
    EXPECT_FALSE(provider.GetTagForBundle("nothing").IsValid());
}

TEST_F(BundleControllerTest, InBuildNeedsTheBuildFlagAndWritesNoSaveEntry) {
    Dozered::Core::Config::BundleInfo info("common_windows", BundleTag("embedded"), true, {});
    // Both have to be true, the bundle's own flag and the one passed for the build. A missing
    // entry counts as not in the build.
    EXPECT_TRUE(Dozered::Core::Controller::BundleController::IsInBuild(&info, true));
    EXPECT_FALSE(Dozered::Core::Controller::BundleController::IsInBuild(&info, false));
    EXPECT_FALSE(Dozered::Core::Controller::BundleController::IsInBuild(nullptr, true));
    EXPECT_EQ(Controller().Save(), nullptr);
    EXPECT_EQ(Controller().LocalSave(), nullptr);
}

using ContentTrackLoaderTest = tracktest::TrackWorld;

TEST_F(ContentTrackLoaderTest, DefaultTrackDownloadsFromItsFullVersionFolder) {
    Publish(BundleTrack::Default, "kitchens_common");
    auto promise = Loader(BundleTrack::Default).DownloadBundle("kitchens_common");
    // Settle gives nullopt when the download ended without an error, and the single hit shows that
    // the bundle was fetched once.
    EXPECT_EQ(Settle(promise), std::nullopt);
    EXPECT_EQ(Hits(BundleTrack::Default, "kitchens_common"), 1);
    EXPECT_TRUE(Loader(BundleTrack::Default).IsBundleDownloaded("kitchens_common"));
}

// A document one QA revision ahead: only the event tracks accept it.
TEST_F(ContentTrackLoaderTest, OnlyTheDefaultTrackComparesTheQaRevision) {
    // Set before the loaders are first asked for, so that paths and comparisons start from
    // 2.5.1.6.
    _dependencies.Version = *VersionInfo::FromString("2.5.1.6");
    Publish(BundleTrack::Default, "kitchens_common");
    Publish(BundleTrack::Sales, "sales_spring");
    // The tracks' documents are served under the 2.5.1.6 paths but say 2.5.1.7.
    EXPECT_NE(Settle(Loader(BundleTrack::Default).DownloadBundle("kitchens_common")), std::nullopt);
    EXPECT_EQ(Settle(Loader(BundleTrack::Sales).DownloadBundle("sales_spring")), std::nullopt);
}

}  // namespace
