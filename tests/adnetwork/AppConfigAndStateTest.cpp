/*
 * Checks how the ad network's app configuration is chosen from a JSON document and how its small
 * persistent state survives between runs. The provider tests pass in a document and a platform
 * key, then ask whether an entry was accepted and which message was logged. The state tests keep
 * one preferences file in a temporary folder and open it again for each simulated run, so a value
 * has to reach the disk to be seen by the next one. Advancing the session index changes the state
 * in memory and saves it as JSON text under one preference key.
 */
#include <gtest/gtest.h>

#include "adnetwork/config/AppConfigProvider.h"
#include "adnetwork/state/AdNetworkState.h"
#include "engine/io/InputLimits.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "tests/adnetwork/AdNetworkTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace adnetwork_test {
namespace {

using Quillfern::VelloranAdNetwork::AdNetworkSettings;
using Quillfern::VelloranAdNetwork::Internal::Config::AppConfigProvider;
using Quillfern::VelloranAdNetwork::Internal::State::PersistantState;
using Quillfern::VelloranAdNetwork::Internal::State::PersistantStateManager;

// Passes both validation rules: the name is not blank and at least one of the two placement keys
// is filled.
constexpr const char* GoodEntry =
    R"({"Name":"app","Bundle":"b","ExchangeId":"x","DefaultInterstitialPlacementKey":"i","DefaultRewardedPlacementKey":"r","AppStore":"Amazon"})";

// Joins raw text without escaping, so the entry may be any JSON fragment, even one of the wrong
// shape. Doc("Amazon", "{}") gives {"Apps":{"Amazon":{}}}.
std::string Doc(const std::string& key, const std::string& entry) {
    return R"({"Apps":{")" + key + R"(":)" + entry + "}}";
}

TEST(AppConfigProviderTest, AnEntryIsChosenByItsExactPlatformKeyAndValidated) {
    struct Case {
        const char* name;
        // No value means that the document was not found, which is reported differently from a
        // document that was found but cannot be parsed.
        std::optional<std::string> document;
        std::string platform;
        bool available;
        // Part of a line that must appear in the log; when it is empty the log is not checked.
        std::string logged;
    };
    // Spaces, null and an absent field all count as empty. A document that parses but has no
    // "Apps" is "invalid", while broken text, a value of the wrong kind, 300 nested arrays and an
    // oversized text are "failed to parse". The oversized one pads a string with exactly the
    // permitted number of bytes, so the JSON around it takes the total over the limit.
    const Case cases[] = {
        {"valid", Doc("Amazon", GoodEntry), "Amazon", true, "app config found for platform 'Amazon': Name = 'app', ExchangeID = 'x'"},
        {"only the rewarded key", Doc("Amazon", R"({"Name":"app","DefaultRewardedPlacementKey":"r"})"), "Amazon", true, ""},
        {"only the interstitial key", Doc("Amazon", R"({"Name":"app","DefaultInterstitialPlacementKey":"i"})"), "Amazon", true, ""},
        {"blank name", Doc("Amazon", R"({"Name":"  ","DefaultRewardedPlacementKey":"r"})"), "Amazon", false,
         "app config found for platform 'Amazon' but it has empty name"},
        {"absent name", Doc("Amazon", R"({"DefaultRewardedPlacementKey":"r"})"), "Amazon", false, "has empty name"},
        {"blank keys", Doc("Amazon", R"({"Name":"app","DefaultInterstitialPlacementKey":" ","DefaultRewardedPlacementKey":null})"),
         "Amazon", false, "has empty DefaultInterstitialPlacementKey and DefaultRewardedPlacementKey"},
        {"letter case differs", Doc("Amazon", GoodEntry), "amazon", false, "no app config found for platform 'amazon'"},
        {"empty platform", Doc("Amazon", GoodEntry), "", false, "target platform is empty, leave uninitialized"},
        {"empty apps", R"({"Apps":{}})", "Amazon", false, "found config with 0 platforms: "},
        {"keys listed in document order",
         std::string(R"({"Apps":{"QA":)") + GoodEntry + R"(,"Amazon":)" + GoodEntry + R"(,"IOS":)" + GoodEntry + "}}",
         "Amazon", true, "found config with 3 platforms: QA, Amazon, IOS"},
        {"no apps", R"({"Other":1})", "Amazon", false, "invalid RuntimeConfig from json"},
        {"not json", R"({"Apps":)", "Amazon", false, "failed to parse RuntimeConfig from json"},
        {"name of the wrong kind", Doc("Amazon", R"({"Name":5})"), "Amazon", false, "failed to parse RuntimeConfig"},
        {"too deep", std::string(300, '[') + std::string(300, ']'), "Amazon", false, "failed to parse RuntimeConfig"},
        {"too large", R"({"Apps":{},"pad":")" + std::string(engine::InputLimits::MaxAdNetworkRuntimeConfigBytes, 'a') + "\"}",
         "Amazon", false, "failed to parse RuntimeConfig"},
        {"missing", std::nullopt, "Amazon", false,
         "config not found at 'Resources/VelloranAdNetwork/adNetworkRuntimeConfig.json'"},
    };
    for (const Case& c : cases) {
        // A new log for each case, so a message from an earlier case cannot satisfy this one.
        RecordedLog log;
        int reads = 0;
        // The reader lambda refers to locals of this loop pass. The provider is declared after the
        // log and the counter, so it is destroyed before them.
        AppConfigProvider provider(log.Settings(), std::make_shared<AdNetworkSettings>(c.platform), [&] {
            ++reads;
            return c.document;
        });
        EXPECT_EQ(provider.IsConfigAvailable(), c.available) << c.name;
        EXPECT_EQ(provider.CurrentConfig().has_value(), c.available) << c.name;
        // Two queries came before this check, so a count of 1 shows that the outcome is kept,
        // whether it was an entry or a failure.
        EXPECT_EQ(reads, 1) << c.name << ": the document is read once, also after a failure";
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.Has(c.logged)) << c.name;
        }
    }
}

class BuiltInAppConfigTest : public testkit::EngineFixture {};

TEST_F(BuiltInAppConfigTest, TheBuiltInDocumentServesTheProgramsPlatformKeys) {
    for (const char* platform : {"Amazon", "IOS", "QA"}) {
        RecordedLog log;
        // With no reader passed in, the provider takes the document from its default source.
        AppConfigProvider provider(log.Settings(), std::make_shared<AdNetworkSettings>(platform));
        // Has to stop the test on failure, because the next line dereferences the optional
        // configuration.
        ASSERT_TRUE(provider.IsConfigAvailable()) << platform;
        EXPECT_FALSE(provider.CurrentConfig()->Name->empty());
    }
    RecordedLog log;
    // A platform without an entry stays unavailable; no other platform's entry is used in its
    // place.
    AppConfigProvider provider(log.Settings(), std::make_shared<AdNetworkSettings>("UWP"));
    EXPECT_FALSE(provider.IsConfigAvailable());
}

class PersistantStateTest : public ::testing::Test {
protected:
    // Declared before the preferences because their path is built from it. Members are destroyed
    // in reverse order, so the folder also outlives them.
    testkit::TempDir dir;
    // Opened before the first run so that a test can store its own text and save it first.
    std::unique_ptr<engine::Preferences> prefs = std::make_unique<engine::Preferences>(dir.Path() / "prefs.json");
    RecordedLog log;

    // One app run: a new manager over the stored preferences.
    PersistantStateManager Run() {
        // Replacing the object drops whatever was set but not saved, so a run starts from the
        // contents of the file alone.
        prefs = std::make_unique<engine::Preferences>(dir.Path() / "prefs.json");
        // The lambda looks the pointer up at each call, so a manager gets the preferences that are
        // current then, not those that existed when it was built.
        return PersistantStateManager(log.Settings(), [this] { return prefs.get(); });
    }
};

TEST_F(PersistantStateTest, EveryRunWithAConfigurationAdvancesTheSessionIndexFromZero) {
    // A state with nothing stored starts at -1, so the first advance gives 0 and the three runs
    // give 0, 1 and 2.
    for (int run = 0; run < 3; ++run) {
        auto manager = Run();
        manager.AdvanceSessionIndex();
        EXPECT_EQ(manager.CurrentState().Analytics.SessionIndex, run);
    }
    EXPECT_EQ(Run().CurrentState().Analytics.SessionIndex, 2);
    // Pins the exact stored text: compact, fields in this order, and an unset user id written as
    // null.
    EXPECT_EQ(prefs->GetString(PersistantStateManager::PreferenceKey),
              R"({"Analytics":{"FirstStartUserId":null,"IsFirstStartEventSent":false,"SessionIndex":2}})");
    EXPECT_TRUE(log.Has("Quillfern.AnalyticsHandler: advance session index to 2"));

    // A run that does not advance (no configuration) leaves the stored text as it was.
    auto quiet = Run();
    EXPECT_EQ(quiet.CurrentState().Analytics.SessionIndex, 2);
    EXPECT_EQ(Run().CurrentState().Analytics.SessionIndex, 2);
}

TEST_F(PersistantStateTest, ABadStoredTextRestartsTheStateAndTheNextSaveOverwritesIt) {
    struct Case {
        const char* stored;
        LogType type;
        const char* logged;
    };
    // The severity follows the kind of problem: empty text is a plain log line, JSON without a
    // usable "Analytics" object is a warning, and text that cannot be read into the fields is an
    // error. 99999999999 does not fit in 32 bits and is refused rather than cut down to a smaller
    // number.
    const Case cases[] = {
        {"", LogType::Log, "Quillfern.StateManager.Load: no content found"},
        {R"({"Analytics":null})", LogType::Warning, "Quillfern.StateManager.Load: invalid RuntimeState from json"},
        {R"({})", LogType::Warning, "invalid RuntimeState from json"},
        {R"({"Analytics":{"SessionIndex":"x"}})", LogType::Error, "Quillfern.StateManager.Load: failed to parse RuntimeState"},
        {R"({"Analytics":{"SessionIndex":99999999999}})", LogType::Error, "failed to parse RuntimeState"},
        {R"({"Analytics":)", LogType::Error, "failed to parse RuntimeState"},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
         LogType::Error, "failed to parse RuntimeState"},
    };
    for (const Case& c : cases) {
        // The fixture's log is shared by all the cases, and several expect the same words, so
        // older lines must go first.
        log.lines.clear();
        // Setting the text changes only the open preferences. Run() opens the file again, so the
        // save has to come between the two.
        prefs->SetString(PersistantStateManager::PreferenceKey, c.stored);
        ASSERT_TRUE(prefs->Save());
        auto manager = Run();
        EXPECT_EQ(manager.CurrentState().Analytics.SessionIndex, -1) << c.stored;
        EXPECT_TRUE(log.Has(c.type, c.logged)) << c.stored;
        manager.AdvanceSessionIndex();
        // This run reads the file afresh. An index of 0 rather than -1 proves that the advance
        // replaced the bad text on disk.
        EXPECT_EQ(Run().CurrentState().Analytics.SessionIndex, 0) << c.stored;
    }
}

TEST_F(PersistantStateTest, TheStoredFieldsRoundTrip) {
    prefs->SetString(PersistantStateManager::PreferenceKey,
                     R"({"Analytics":{"FirstStartUserId":"u-1","IsFirstStartEventSent":true,"SessionIndex":7},"Other":1})");
    ASSERT_TRUE(prefs->Save());
    auto manager = Run();
    // A reference into the manager's own state, valid only while the manager lives.
    const auto& state = manager.CurrentState().Analytics;
    EXPECT_EQ(state.FirstStartUserId, "u-1");
    EXPECT_TRUE(state.IsFirstStartEventSent);
    EXPECT_EQ(state.SessionIndex, 7);
    // Saving writes the known fields alone, so the extra "Other" key from the stored text is gone
    // afterwards.
    manager.Save();
    EXPECT_EQ(prefs->GetString(PersistantStateManager::PreferenceKey),
              R"({"Analytics":{"FirstStartUserId":"u-1","IsFirstStartEventSent":true,"SessionIndex":7}})");
}

TEST_F(PersistantStateTest, AFailedSaveIsLoggedAndKeepsTheStateInMemory) {
    RecordedLog failing;
    // The getter yields no preferences, so the save inside the advance cannot succeed. The index
    // still moves from -1 to 0 in memory, one exception is logged and the "finished" line never
    // appears.
    PersistantStateManager manager(failing.Settings(), [] { return nullptr; });
    manager.AdvanceSessionIndex();
    EXPECT_EQ(manager.CurrentState().Analytics.SessionIndex, 0);
    EXPECT_EQ(failing.exceptions, 1);
    EXPECT_FALSE(failing.Has("Quillfern.StateManager.Save: finished"));
}

}  // namespace
}  // namespace adnetwork_test
