/*
 * Checks how the static Configs class derives its settings from a platform, store and build type,
 * and how a service settings file overrides the built-in values. Most tests set a made-up identity
 * through Use and then read Configs::Current(); the engine-based ones leave the identity to the
 * running engine. Configs is shared by the whole process, so both fixtures reset it in TearDown.
 * The last test covers the text form of the CDN modes.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/context/Configs.h"
#include "engine/io/InputLimits.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

using Dozered::Common::ClientBuildType;
using Dozered::Context::CdnMode;
using Dozered::Context::Configs;
using Dozered::Context::ConfigSettings;
using Dozered::Context::ConfigsMode;
using engine::BuildType;
using engine::RuntimeIdentity;
using engine::RuntimePlatform;
using engine::StoreFlavour;

class ConfigsTest : public ::testing::Test {
protected:
    void TearDown() override { Configs::ResetForTests(); }

    // Starts again from the given identity. The settings path is handed over after the reset and
    // before the test reads a value; with no file chosen, the path is not touched.
    void Use(RuntimePlatform platform, StoreFlavour store, BuildType build) {
        Configs::ResetForTests(RuntimeIdentity{platform, store, build});
        if (!settingsFile.empty()) Configs::SetServiceSettingsPath(settingsFile);
    }
    // Only writes the file and remembers its path; Configs learns of it at the next Use call. The
    // temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    void WriteSettings(const std::string& json) {
        settingsFile = dir / "service-settings.json";
        std::ofstream(settingsFile) << json;
    }

    testkit::TempDir dir;
    std::filesystem::path settingsFile;
};

TEST_F(ConfigsTest, ThisBuildIsAProductionAmazonBuildOnAndroid) {
    // Without an argument the reset names no identity, so the checks below describe the default
    // one.
    Configs::ResetForTests();
    EXPECT_TRUE(Configs::IsProd());
    EXPECT_FALSE(Configs::IsQa());
    EXPECT_EQ(Configs::CurClientBuildType(), ClientBuildType::PRODUCTION);
    EXPECT_TRUE(Configs::IsAndroid());
    EXPECT_FALSE(Configs::IsIos());
    EXPECT_FALSE(Configs::IsGoogle());
    EXPECT_TRUE(Configs::IsAmazon());
    EXPECT_FALSE(Configs::IsEditor());
    EXPECT_FALSE(Configs::IsUDP());

    const ConfigSettings& s = Configs::Current();
    EXPECT_EQ(s.CdnMode, CdnMode::PROD);
    EXPECT_EQ(s.ConfigsMode, ConfigsMode::Cdn);
    EXPECT_TRUE(s.EnableBundles);
    EXPECT_FALSE(s.EnableEncryptState);
    EXPECT_TRUE(s.EnableConfigsRuntimeValidate);
    EXPECT_TRUE(s.TapjoySdkKey.Empty());
    EXPECT_EQ(s.AppsflyerAppId, "");
    EXPECT_EQ(s.ApplovinBannerToken, "N/A");
    EXPECT_TRUE(s.UniversalUserId.empty());
}

TEST_F(ConfigsTest, QaBuildsUseTheDevCdn) {
    Use(RuntimePlatform::Android, StoreFlavour::GooglePlay, BuildType::QA);
    EXPECT_TRUE(Configs::IsQa());
    EXPECT_TRUE(Configs::IsGoogle());
    EXPECT_EQ(Configs::Current().CdnMode, CdnMode::DEV);
    // The QA identity set above selects the second argument; the first is the production value.
    EXPECT_EQ(ConfigSettings::GetBuildTypeSpecificValue(1, 2), 2);
}

TEST_F(ConfigsTest, WithoutAContentServerConfigsAndBundlesAreTheBuiltInOnes) {
    Use(RuntimePlatform::Desktop, StoreFlavour::Desktop, BuildType::Production);
    // Must come after Use, because the reset in there puts the flag back.
    Configs::SetHasContentServer(false);
    EXPECT_FALSE(Configs::Current().EnableBundles);
    EXPECT_EQ(Configs::Current().ConfigsMode, ConfigsMode::Embedded);
    // Everything else keeps the build's values.
    EXPECT_TRUE(Configs::Current().HasEmbeddedBundles);
    EXPECT_EQ(Configs::Current().CdnMode, CdnMode::PROD);

    // A reset forgets the flag: a device build has its content server.
    Use(RuntimePlatform::Desktop, StoreFlavour::Desktop, BuildType::Production);
    EXPECT_TRUE(Configs::Current().EnableBundles);
    EXPECT_EQ(Configs::Current().ConfigsMode, ConfigsMode::Cdn);
}

TEST_F(ConfigsTest, PerPlatformValuesFollowPlatformAndStoreFlavour) {
    struct Case {
        RuntimePlatform platform;
        StoreFlavour store;
        std::string expected;
    };
    // The platform is judged before the store: Desktop with the Amazon store gives "N/A", not
    // "amazon". Among these cases only Android is split by store.
    const std::vector<Case> cases{
        {RuntimePlatform::Android, StoreFlavour::GooglePlay, "gp"},
        {RuntimePlatform::Android, StoreFlavour::Amazon, "amazon"},
        {RuntimePlatform::IPhonePlayer, StoreFlavour::AppStore, "ios"},
        {RuntimePlatform::Desktop, StoreFlavour::Desktop, "N/A"},
        {RuntimePlatform::Desktop, StoreFlavour::Amazon, "N/A"},
    };
    for (const auto& c : cases) {
        Use(c.platform, c.store, BuildType::Production);
        EXPECT_EQ(ConfigSettings::GetPlatformSpecificValue("gp", "amazon", "ios"), c.expected);
    }
    Use(RuntimePlatform::Desktop, StoreFlavour::Desktop, BuildType::Production);
    const ConfigSettings& s = Configs::Current();
    // Taking the address of Reveal() compiles only because it returns a reference. The pointers
    // lead into the current settings, so read them before another Use call.
    for (const std::string* value : {&s.ApplovinRewardVideoToken, &s.ApplovinInterstitialToken, &s.AppsflyerAppId,
                                     &s.ApplovinBannerToken, &s.AppsflyerDevKey.Reveal(), &s.TapjoySdkKey.Reveal()}) {
        EXPECT_EQ(*value, "N/A");
    }
}

TEST_F(ConfigsTest, OldDevicesArePhonesBelow3073Mb) {
    struct Case {
        RuntimePlatform platform;
        int memoryMb;
        bool old;
    };
    // 3072 and 3073 lie on either side of the limit. Desktop with 512 MB is not old, so little
    // memory alone is not enough. Platform and memory are passed in, which is why no Use call is
    // needed.
    const std::vector<Case> cases{
        {RuntimePlatform::Android, 3072, true},         {RuntimePlatform::Android, 3073, false},
        {RuntimePlatform::IPhonePlayer, 2048, true},    {RuntimePlatform::IPhonePlayer, 4096, false},
        {RuntimePlatform::Desktop, 512, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Configs::IsOldDevice(c.platform, c.memoryMb), c.old);
}

TEST_F(ConfigsTest, ServiceSettingsComeFromTheFilePerVariant) {
    // An entry is either plain text or an object keyed by build type, store or platform. Two
    // entries have the wrong shape on purpose: PrivacyPolicyUrl is an object without a matching
    // text, and FacebookPageUrl is a number.
    WriteSettings(R"({
        "BrainCloudAppId": {"production": "12345", "qa": "54321"},
        "BrainCloudSecretKey": "11111111-2222-3333-4444-555555555555",
        "ApplovinRewardVideoToken": {"googleplay": "aaaaaaaaaaaaaaaa", "amazon": "bbbbbbbbbbbbbbbb", "ios": "cccccccccccccccc"},
        "HelpshiftAppId": {"ios": "maker_platform_1", "other": "maker_platform_2"},
        "PrivacyPolicyUrl": {"production": "not one text"},
        "FacebookPageUrl": 7,
        "UniversalUserId": "ab123",
        "UniversalPassword": "wxyz"
    })");
    Use(RuntimePlatform::Android, StoreFlavour::Amazon, BuildType::Production);
    {
        // The block ends the life of this reference before the next Use call resets the settings
        // it refers to.
        const ConfigSettings& s = Configs::Current();
        EXPECT_EQ(s.BrainCloudAppId, "12345");
        EXPECT_EQ(s.BrainCloudSecretKey.Reveal(), "11111111-2222-3333-4444-555555555555");
        EXPECT_EQ(s.ApplovinRewardVideoToken, "bbbbbbbbbbbbbbbb");
        // Android has no key of its own in this entry, so the "other" value is taken.
        EXPECT_EQ(s.HelpshiftAppId.Reveal(), "maker_platform_2");
        // An entry of the wrong shape keeps its built-in value and does not spoil its neighbours,
        // such as the app id above.
        EXPECT_EQ(s.PrivacyPolicyUrl, "https://example.com/privacy");
        EXPECT_EQ(s.FacebookPageUrl, "https://example.com/hearthmere");
        // The file holds both universal values, but a production build leaves them blank; the QA
        // build below receives them.
        EXPECT_TRUE(s.UniversalUserId.empty());
        EXPECT_TRUE(s.UniversalPassword.Empty());
    }
    Use(RuntimePlatform::IPhonePlayer, StoreFlavour::AppStore, BuildType::QA);
    {
        const ConfigSettings& s = Configs::Current();
        EXPECT_EQ(s.BrainCloudAppId, "54321");
        EXPECT_EQ(s.ApplovinRewardVideoToken, "cccccccccccccccc");
        EXPECT_EQ(s.HelpshiftAppId.Reveal(), "maker_platform_1");
        EXPECT_EQ(s.UniversalUserId, "ab123");
        EXPECT_EQ(s.UniversalPassword.Reveal(), "wxyz");
    }
}

TEST_F(ConfigsTest, AnUnreadableSettingsFileLeavesThePlaceholders) {
    // Broken JSON, valid JSON whose root is an array, and an empty file must all end in the
    // built-in app id.
    for (const std::string text : {"{ not json", "[1, 2]", ""}) {
        WriteSettings(text);
        Use(RuntimePlatform::Android, StoreFlavour::Amazon, BuildType::Production);
        EXPECT_EQ(Configs::Current().BrainCloudAppId, "00000") << text;
    }
    // The path is set but no file is written, so Use still passes it on and the load meets a
    // missing file.
    settingsFile = dir / "missing.json";
    Use(RuntimePlatform::Android, StoreFlavour::Amazon, BuildType::Production);
    EXPECT_EQ(Configs::Current().BrainCloudAppId, "00000");

    // A well-formed file beyond the size bound is refused before it is read whole.
    WriteSettings(R"({"BrainCloudAppId": "12345", "Padding": ")" +
                  std::string(engine::InputLimits::MaxServiceSettingsBytes, 'x') + "\"}");
    // Capturing starts before Use, so the message is caught whether the file is loaded there or at
    // the first read.
    testlog::LogCapture log;
    Use(RuntimePlatform::Android, StoreFlavour::Amazon, BuildType::Production);
    // The JSON is valid and carries "12345", so getting the built-in id shows that the size alone
    // caused the refusal.
    EXPECT_EQ(Configs::Current().BrainCloudAppId, "00000");
    EXPECT_EQ(log.Count("ServiceSettings.Load: '" + settingsFile.string() + "' is larger than"), 1) << log.Text();
}

// Configs is reset while the engine still runs, and only then does the base fixture take the
// engine down.
class ConfigsOnAnEngineTest : public testkit::EngineFixture {
protected:
    void TearDown() override {
        Configs::ResetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(ConfigsOnAnEngineTest, TheRunningEngineGivesIdentityAndMemory) {
    Configs::ResetForTests();
    GetEngine().Device().SetSystemMemorySizeMb(3072);
    EXPECT_TRUE(Configs::IsAndroid());
    EXPECT_TRUE(Configs::IsOldDevice());
    // The memory changes without another reset, so IsOldDevice has to ask the device again instead
    // of keeping its first answer.
    GetEngine().Device().SetSystemMemorySizeMb(3073);
    EXPECT_FALSE(Configs::IsOldDevice());
}

}  // namespace

#include "core/context/CdnModeFactory.h"

namespace {

using Dozered::Context::CdnModeFactory;
using Dozered::Context::CdnModeFactoryExtensions;

TEST(CdnModeFactory, NamesAndDefault) {
    EXPECT_EQ(CdnModeFactoryExtensions::ConvertToString(CdnMode::PROD), "PROD");
    EXPECT_EQ(CdnModeFactoryExtensions::ConvertToString(CdnMode::DEV), "DEV");
    // Parse accepts a name in another letter case as well as the number of a mode.
    EXPECT_EQ(CdnModeFactory::Parse("prod"), CdnMode::PROD);
    EXPECT_EQ(CdnModeFactory::Parse("2"), CdnMode::PROD);
    // Starts as PROD so that the failed parse visibly overwrites it with DEV.
    CdnMode mode = CdnMode::PROD;
    EXPECT_FALSE(CdnModeFactory::TryParse("staging", mode, true));
    EXPECT_EQ(mode, CdnMode::DEV);
}

}  // namespace
