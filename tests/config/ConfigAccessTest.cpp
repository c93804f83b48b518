/*
 * Drives the configuration facade and the settings controller above it against an in-memory
 * loader, a scripted A/B source and a fixed game time. Tests put XML text into the loader's file
 * map under keys such as "DefsConfig_b", ask the facade for typed objects, and compare those
 * objects or the loader's counters. A download finishes when a test settles the loader's pending
 * promise and then steps the engine, so checks on its result come after the step. The later tests
 * leave the shared fixture and use the game's own settings, a facade over a private loader, and
 * the adapter that wraps a loader with template operations.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "config/loading/ConfigsLoaderInitializer.h"
#include "config/access/ConfigsLoaderPortOf.h"
#include "config/access/GameClock.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/codecs/EnumParsers.h"
#include "config/controller/DefsController.h"
#include "config/mapper/ConfigTypes.h"
#include "config/mapper/CustomXmlParser.h"
#include "config/mapper/ReflectionCache.h"
#include "config/model/DefsConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "core/state/GameState.h"
#include "engine/async/Promise.h"
#include "foundation/util/TimeUtils.h"
#include "tests/config/ConfigAccessFixture.h"
#include "tests/config/RecordingLogger.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace configaccesstest;

// A replacement is keyed by configuration name and requested variant, and its value is the variant
// to read instead. Asking for "b" therefore opens "DefsConfig_c" and yields 3, although a file for
// "b" exists.
TEST_F(ConfigAccessTest, ReplacedVariantReturnsTheReplacingObject) {
    loader->Files["DefsConfig_b"] = R"(<root><events cascade_min_level="2"/></root>)";
    loader->Files["DefsConfig_c"] = R"(<root><events cascade_min_level="3"/></root>)";
    ab.Replacements[{"DefsConfig", "b"}] = "c";
    auto config = facade->GetLatest<DefsConfig>("b");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->Events->CascadeMinLevel, 3);

    abTestsRunning = false;  // no A/B tests: the variant stays
    // The replacement is still registered here, so getting 2 shows that the running state is
    // consulted again on this call, and that the object read for "c" was not kept under the name
    // "b".
    EXPECT_EQ(facade->GetLatest<DefsConfig>("b")->Events->CascadeMinLevel, 2);
}

TEST_F(ConfigAccessTest, DefaultVariantMatchesReplacementsOfTheEmptyVariant) {
    loader->Files["DefsConfig"] = R"(<root><events cascade_min_level="1"/></root>)";
    loader->Files["DefsConfig_x"] = R"(<root><events cascade_min_level="9"/></root>)";
    // GetLatest without an argument looks up replacements with this same key, so a default request
    // can be redirected too: the file with 9 is read, not the one with 1.
    ab.Replacements[{"DefsConfig", ""}] = "x";
    EXPECT_EQ(facade->GetLatest<DefsConfig>()->Events->CascadeMinLevel, 9);
}

// Without overrides, repeated requests must hand out one object and unload nothing, since callers
// compare and keep these pointers.
TEST_F(ConfigAccessTest, CachedObjectIsSharedUnlessOverridesApply) {
    loader->Files["DefsConfig"] = DefsWithRules;
    auto first = facade->GetLatest<DefsConfig>();
    EXPECT_EQ(first, facade->GetLatest<DefsConfig>());
    EXPECT_TRUE(loader->Unloaded.empty());

    // From here the configuration counts as overridden, so sharing stops: a and b are separate
    // objects, and neither is the one handed out earlier. The two recorded unloads match the two
    // calls; the loader's cached object is dropped around each of them.
    ab.Overridden.push_back({"DefsConfig", ""});
    auto a = facade->GetLatest<DefsConfig>();
    auto b = facade->GetLatest<DefsConfig>();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, first);
    EXPECT_NE(a, b);
    EXPECT_EQ(loader->Unloaded.size(), 2u);
}

// The preprocessor is foreign code that runs while a file is being read. An exception from it must
// stay inside the facade, and the load must still go on to deliver an object with its Common
// section, as if no rewrite had been asked for.
TEST_F(ConfigAccessTest, AThrowingRewriteNeitherLosesTheFileNorTheObject) {
    loader->Files["DefsConfig"] = DefsWithRules;
    facade->SetConfigPreprocessor([](QF::Xml::XmlNode, const std::string&, const std::string&) -> bool {
        throw std::invalid_argument("malformed selector");
    });
    auto config = facade->GetLatest<DefsConfig>();
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->Common);
    EXPECT_TRUE(loader->Files.contains("DefsConfig"));
}

// Both failures surface as an empty result rather than an exception: first no file exists, then a
// file exists but its root lacks the element the type needs. Callers have to test the pointer
// before using it.
TEST_F(ConfigAccessTest, WrongTypeOrMissingFileGivesNothing) {
    EXPECT_FALSE(facade->GetLatest<DefsConfig>());
    loader->Files["RestaurantsOrderConfig"] = "<root/>";  // unreadable without "restaurants"
    EXPECT_FALSE(facade->GetLatest<RestaurantsOrderConfig>());
}

TEST_F(ConfigAccessTest, SuccessfulDownloadStoresTheGameTimeAsInvariantText) {
    auto task = facade->DownloadNewestConfigs();
    // Pending is dereferenced on the next line, so the test has to stop here if the facade did not
    // start a download.
    ASSERT_TRUE(loader->Pending);
    loader->Pending->Resolve();
    Step();
    // The text is month first with a 24-hour clock: 14 March 2026, nine minutes past three in the
    // afternoon. It does not follow the device's locale, so a saved value can be read after the
    // language changes.
    EXPECT_EQ(GetEngine().Prefs().GetString("LastConfigSuccessDownloadTimestamp"), "03/14/2026 15:09:26");
    EXPECT_EQ(facade->LastDownloadTimeStamp(), now);
}

TEST_F(ConfigAccessTest, FailedOrRefusedDownloadLeavesTheTimestamp) {
    GetEngine().Prefs().SetString("LastConfigSuccessDownloadTimestamp", "01/02/2025 03:04:05");
    // The promise below still resolves; it is the loader's success flag that says the download
    // failed. The facade has to look at that flag after completion, or it would overwrite the
    // saved time.
    loader->Success = false;
    auto failed = facade->DownloadNewestConfigs();
    loader->Pending->Resolve();
    Step();
    // Now the loader refuses to start, so the second call must return without reaching it.
    // Downloads stays at 1, the count left by the failed attempt.
    loader->CanStart = false;
    auto refused = facade->DownloadNewestConfigs();
    EXPECT_EQ(loader->Downloads, 1);
    EXPECT_EQ(GetEngine().Prefs().GetString("LastConfigSuccessDownloadTimestamp"), "01/02/2025 03:04:05");
    // FromCalendar takes the year first while the text has the month first, so "01/02/2025" means
    // 2 January here, not 1 February.
    EXPECT_EQ(facade->LastDownloadTimeStamp(), QF::Utils::TimeUtils::FromCalendar(2025, 1, 2, 3, 4, 5));
}

// Unreadable text gives the same value as having no download at all, which makes the controller
// choose its longest wait instead of failing.
TEST_F(ConfigAccessTest, TimestampThatDoesNotParseIsTheEarliestTime) {
    GetEngine().Prefs().SetString("LastConfigSuccessDownloadTimestamp", "yesterday");
    EXPECT_EQ(facade->LastDownloadTimeStamp(), TimePoint::min());
    // Read once: later changes of the preference are not seen.
    GetEngine().Prefs().SetString("LastConfigSuccessDownloadTimestamp", "01/02/2025 03:04:05");
    EXPECT_EQ(facade->LastDownloadTimeStamp(), TimePoint::min());
}

TEST_F(ConfigAccessTest, InvariantTextRoundTrip) {
    // Single-digit parts are accepted, but the date must exist: 29 February passes for 2024 and
    // fails for 2025, which is no leap year. Month 13, empty text and anything left over after the
    // seconds, such as " PM", are refused.
    struct Case {
        const char* text;
        bool parses;
    } cases[] = {{"03/14/2026 15:09:26", true}, {"3/4/2026 5:09:26", true},  {"02/29/2024 00:00:00", true},
                 {"02/29/2025 00:00:00", false}, {"13/01/2026 00:00:00", false}, {"", false},
                 {"03/14/2026 15:09:26 PM", false}};
    for (const Case& c : cases) EXPECT_EQ(VevovivOrididOdariv::ParseInvariantText(c.text).has_value(), c.parses) << c.text;
    // The round trip keeps the moment, not the spelling: text read without leading zeros is
    // written back with two digits in month, day and hour.
    EXPECT_EQ(VevovivOrididOdariv::ToInvariantText(*VevovivOrididOdariv::ParseInvariantText("3/4/2026 5:09:26")),
              "03/04/2026 05:09:26");
}

TEST_F(ConfigAccessTest, ForceFinishAndUnloadReachTheLoader) {
    loader->Files["DefsConfig"] = DefsWithRules;
    auto first = facade->GetLatest<DefsConfig>();
    facade->ForceFinishLoadProhibitionTimer();
    // The facade has no timer of its own to end; the call arrives at the loader as one reset.
    EXPECT_EQ(loader->Resets, 1);
    facade->UnloadAllConfigs();
    // After the unload a request builds a new object, so a caller that kept the earlier pointer
    // goes on seeing the old data.
    EXPECT_NE(facade->GetLatest<DefsConfig>(), first);
}

// The wait grows with the age of the last download. An age equal to a threshold already takes that
// rule: one hour gives 5 seconds, and 30 days still gives the 60 that starts at seven days. A
// missing download is a case of its own, because now minus TimePoint::min() does not fit a signed
// tick count.
TEST_F(DefsControllerTest, WaitRuleByAgeInAnyFileOrder) {
    loader->Files["DefsConfig"] = DefsWithRules;
    auto defs = MakeController();
    using std::chrono::hours;
    using std::chrono::minutes;
    struct Case {
        std::chrono::system_clock::duration age;
        float waitSec;
    } cases[] = {{minutes(30), 0}, {hours(1), 5}, {hours(3), 5}, {hours(48), 20}, {hours(24 * 7), 60}, {hours(24 * 30), 60}};
    for (const Case& c : cases)
        EXPECT_EQ(defs->GetConfigLoadingWaitTimeout(now - c.age), TimeDelta::FromSec(c.waitSec))
            << std::chrono::duration_cast<minutes>(c.age).count() << " min";
    // Never downloaded: the last rule.
    EXPECT_EQ(defs->GetConfigLoadingWaitTimeout(TimePoint::min()), TimeDelta::FromSec(60));
}

// The chosen rule is the last one whose ExpiryPeriod is not above the age, with the rules in
// rising order. 2 hours is under the first period, so none applies; 72 hours passes 24 but not
// 168, giving rule 0; exactly 168 gives rule 1; 90 days is past them all and stays with rule 2.
TEST_F(DefsControllerTest, RuleSelectionAtTheEdges) {
    std::vector<ConfigsLoadingInfo> rules(3);
    rules[0].ExpiryPeriod = TimeDelta::FromHours(24);
    rules[1].ExpiryPeriod = TimeDelta::FromHours(24 * 7);
    rules[2].ExpiryPeriod = TimeDelta::FromHours(24 * 30);
    struct Case {
        float ageHours;
        int rule;  // -1: none
    } cases[] = {{2, -1}, {72, 0}, {24 * 7, 1}, {24 * 90, 2}};
    for (const Case& c : cases) {
        const ConfigsLoadingInfo* found = DefsController::SelectConfigLoadingRule(rules, TimeDelta::FromHours(c.ageHours));
        // The result points into the caller's vector, so subtracting data() recovers the index.
        // Such a pointer is valid only as long as the vector lives and is not reallocated.
        EXPECT_EQ(found ? static_cast<int>(found - rules.data()) : -1, c.rule) << c.ageHours;
    }
    // With no rules there is nothing to fall back on, so even a great age gives null.
    EXPECT_EQ(DefsController::SelectConfigLoadingRule({}, TimeDelta::FromHours(1000)), nullptr);
}

TEST_F(DefsControllerTest, ViewsShareTheCurrentObjects) {
    loader->Files["DefsConfig"] = DefsWithRules;
    // The name "a" appears twice on purpose: lookup by name must return the first match in file
    // order, the entry at index 1, while the list keeps all three.
    loader->Files["RestaurantsOrderConfig"] =
        R"(<root><restaurants><restaurant name="b"/><restaurant name="a"/><restaurant name="a"/></restaurants></root>)";
    auto defs = MakeController();
    ASSERT_TRUE(defs->CommonInfo());
    EXPECT_EQ(defs->CommonInfo(), defs->CommonInfo());
    EXPECT_FALSE(defs->FeaturesInfo());  // no features file
    // A missing section reads as a null object, whereas a missing list reads as an empty one, so
    // callers may loop over the latter without a check.
    EXPECT_FALSE(defs->EventsInfo());
    EXPECT_TRUE(defs->RateInfos().empty());
    ASSERT_EQ(defs->RestaurantInfos().size(), 3u);
    EXPECT_EQ(defs->RestaurantInfo("a"), defs->RestaurantInfos()[1]);
    EXPECT_EQ(defs->RestaurantInfo("a")->Index, 1);
    // Names are compared with case.
    EXPECT_FALSE(defs->RestaurantInfo("A"));
    EXPECT_FALSE(defs->CanUseOrlaneMode(10));
    EXPECT_TRUE(defs->CanUseOrlaneMode(11));
}

TEST_F(DefsControllerTest, StoreLinkPerPlatform) {
    CommonInfo common;
    common.StoreLinkApple = "https://apple/app";
    common.StoreLinkGoogle = "https://google/app";
    common.StoreLinkAmazon = "amzn://app";
    // The stored Microsoft link is the review form. The product page is derived from it by turning
    // "review" into "pdp" wherever it occurs, so the id changes from "review9" to "pdp9" along
    // with the path.
    common.StoreLinkMicrosoft = "ms-windows-store://review/?id=review9";
    using engine::RuntimePlatform;
    using engine::StoreFlavour;
    // On Android the store decides the link; on the iPhone a review request appends a query to the
    // plain link. Desktop has a link only as a UWP app; otherwise the result is empty, even when a
    // review is asked for.
    struct Case {
        RuntimePlatform platform;
        StoreFlavour store;
        bool uwp;
        bool review;
        const char* link;
    } cases[] = {
        {RuntimePlatform::Android, StoreFlavour::GooglePlay, false, true, "https://google/app"},
        {RuntimePlatform::Android, StoreFlavour::Amazon, false, false, "amzn://app"},
        {RuntimePlatform::IPhonePlayer, StoreFlavour::AppStore, false, true, "https://apple/app?action=write-review"},
        {RuntimePlatform::IPhonePlayer, StoreFlavour::AppStore, false, false, "https://apple/app"},
        {RuntimePlatform::Desktop, StoreFlavour::Desktop, true, true, "ms-windows-store://review/?id=review9"},
        {RuntimePlatform::Desktop, StoreFlavour::Desktop, true, false, "ms-windows-store://pdp/?id=pdp9"},
        {RuntimePlatform::Desktop, StoreFlavour::Desktop, false, true, ""},
    };
    for (const Case& c : cases) {
        engine::RuntimeIdentity identity;
        identity.platform = c.platform;
        identity.store = c.store;
        EXPECT_EQ(DefsController::GetAppStoreLink(common, c.review, identity, c.uwp), c.link);
    }
}

}  // namespace

namespace {

TEST(ConfigsLoaderInitializerTest, FixedSettingsOfTheGame) {
    auto settings = Dozered::Core::Configs::ConfigsLoaderInitializer::CreateSettings();
    EXPECT_TRUE(settings->EnableConfigs());
    EXPECT_FALSE(settings->EnableEncryptConfigs());
    EXPECT_TRUE(settings->EnableRuntimeValidate());
    EXPECT_FALSE(settings->EnableDetailedSummary());
    EXPECT_FALSE(settings->EnableETagChangedCheck());
    EXPECT_EQ(settings->ConfigsFilename(), "configs.xml");
    EXPECT_EQ(settings->RequestPeriod(), QF::Utils::TimeDelta::FromSec(180));
    // One entry for each pack; a full download cycle sends as many requests.
    EXPECT_EQ(settings->Packs().size(), 7u);
    const auto* defs = settings->TryCreateSetup("DefsConfig");
    ASSERT_NE(defs, nullptr);
    EXPECT_EQ(defs->Pack(), Dozered::Core::Common::ConfigPack::Main);
    // Create returns a base pointer, so the cast proves that the name "DefsConfig" is bound to the
    // right concrete type.
    EXPECT_TRUE(std::dynamic_pointer_cast<DefsConfig>(defs->Create()));
    const auto* kitchen = settings->TryCreateSetup("KitchenConfig");
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->Pack(), Dozered::Core::Common::ConfigPack::Balance);
}

}  // namespace

namespace {

class AsyncTaskUtilsTest : public testkit::EngineFixture {};

TEST_F(AsyncTaskUtilsTest, FailedDownloadEndsTheFacadeTaskWithTheError) {
    auto owned = std::make_unique<MemoryLoader>();
    // Taken before the move, because the facade owns the loader afterwards. It stays valid while
    // the facade is in scope.
    MemoryLoader* loader = owned.get();
    VevovivOrididOdariv facade(std::move(owned));
    auto task = facade.DownloadNewestConfigs();
    // Here the promise itself is rejected, unlike a download that completes with its success flag
    // unset. The error must end the facade's task as faulted, and no timestamp may be written.
    loader->Pending->Reject(std::make_exception_ptr(std::runtime_error("offline")));
    Step();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Status(), engine::TaskStatus::Faulted);
    EXPECT_FALSE(GetEngine().Prefs().HasKey("LastConfigSuccessDownloadTimestamp"));
}

}  // namespace

namespace {

// A loader with the generic object operations of the configuration-pack loader.
struct GenericLoader {
    // Keyed by type name, a slash and the variant. Values are held by their base class so that
    // different configuration types fit in one map.
    std::map<std::string, std::shared_ptr<QF::Configs::IConfig>> objects;
    std::vector<std::string> unloaded;
    std::string hookedName;

    template <typename C>
    std::shared_ptr<C> GetLatest(const std::string& variant) {
        // Indexing inserts an empty entry when the key is new, and the reference lets the next
        // line fill it in place. A second request for the same key thus returns the same object.
        auto& slot = objects[TypeRef::Of<C>().ShortName() + "/" + variant];
        if (!slot) slot = std::make_shared<C>();
        return std::dynamic_pointer_cast<C>(slot);
    }
    template <typename C>
    void Unload(const std::string& variant) {
        unloaded.push_back(TypeRef::Of<C>().ShortName() + "/" + variant);
        objects.erase(TypeRef::Of<C>().ShortName() + "/" + variant);
    }
    bool CanStartDownloadNewConfigs() const { return false; }
    engine::Promise<void> DownloadNewestConfigs() { return {}; }
    bool IsLatestDownloadSuccess() const { return false; }
    void ResetLastLoadTime() {}
    void ClearEmbeddedConfigs() { objects.clear(); }
    void ClearSavedConfigs() { objects.clear(); }
    // Runs the hook at once on a tiny document instead of storing it, so a test sees right away
    // what an exception from it does.
    void SetConfigPreprocessor(IConfigsLoaderPort::Preprocessor hook) {
        QF::Xml::XmlDocument document = QF::Xml::XmlDocument::Parse("<root/>");
        if (hook) hook(document.DocumentElement(), "DefsConfig", "");
        // Reached only if the hook returned normally; an exception escaping from it would leave
        // the name empty.
        hookedName = "called";
    }
};

TEST(ConfigsLoaderPortOfTest, AddedTypesReachTheTypedOperations) {
    // Shared, so the test can still inspect the loader after the port has moved into the facade.
    auto inner = std::make_shared<GenericLoader>();
    auto port = std::make_unique<Dozered::Core::Configs::ConfigsLoaderPortOf<GenericLoader>>(inner);
    // Types must be added while the port is still in hand. Template functions can't be called
    // through the port's interface, so a type that was not added yields nothing, as the
    // RestaurantsOrderConfig request shows.
    port->Add<DefsConfig>();
    VevovivOrididOdariv facade(std::move(port));
    // A lookup that returns null means no A/B source, so the variant "v" is requested as given.
    facade.SetAlterationLookup([] { return static_cast<IConfigAlteration*>(nullptr); });

    auto defs = facade.GetLatest<DefsConfig>("v");
    ASSERT_TRUE(defs);
    EXPECT_EQ(defs, facade.GetLatest<DefsConfig>("v"));
    EXPECT_FALSE(facade.GetLatest<RestaurantsOrderConfig>());  // not added
    facade.UnloadAllConfigs();
    EXPECT_TRUE(inner->objects.empty());

    // The facade's guard around the hook holds on this path too.
    facade.SetConfigPreprocessor([](QF::Xml::XmlNode, const std::string&, const std::string&) -> bool {
        throw std::runtime_error("bad selector");
    });
    // The hook threw, yet the loader ran on past it: the facade passed down a wrapper that
    // catches, not the bare hook.
    EXPECT_EQ(inner->hookedName, "called");
}

}  // namespace
