/*
 * Checks what the loader initializer assembles for the application: the facade, the settings that
 * tie root types to packs, and the pack utilities. The facade test supplies a real parser built
 * from the registered types and reads the built-in configurations through it, so a type that can't
 * be mapped shows up in the mapper's error log. The remaining tests cover the process-wide current
 * facade, the full table of names and packs, and the download links.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "config/loading/ConfigsLoaderInitializer.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/codecs/EnumParsers.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "content/cdn/NetUtils.h"
#include "foundation/engine/EngineContext.h"
#include "tests/config/MapperFixture.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Core::Common::ConfigPack;
using Dozered::Core::Configs::ConfigsLoaderInitializer;
using Dozered::Core::Configs::VevovivOrididOdariv;

// Keeps the mapper as a member because the parser handed to the facade lives inside it, and
// because a test reads its logger after loading.
class ConfigEntryPointTest : public testkit::EngineFixture {
protected:
    std::shared_ptr<const QF::Core::ConfigSerializer::CustomXmlParser> Parser() {
        // The game's parser: a type cache over every registered root type.
        mapper = std::make_unique<configtest::Mapper>(ConfigsLoaderInitializer::CreateSettings()->Types(), false,
                                                      Dozered::EnumParsers::GetParsers(),
                                                      Dozered::EnumParsers::GetSerializers());
        // The aliasing constructor of shared_ptr: the result points at the parser member but
        // shares ownership of the whole mapper. The type cache and logger therefore stay alive as
        // long as a facade holds the parser, even if Parser() is called again and replaces the
        // member.
        return std::shared_ptr<const QF::Core::ConfigSerializer::CustomXmlParser>(mapper, &mapper->parser);
    }

    std::shared_ptr<configtest::Mapper> mapper;
    const QF::Context::VersionInfo version{1, 19, 1, 37};
};

// The facade the application context builds reads the game's built-in general
// configurations with the given parser, each root type without a second list.
TEST_F(ConfigEntryPointTest, TheBuiltFacadeReadsTheBuiltInConfigurations) {
    // The parser must be built before the facade, as it does all the reading; the calls below then
    // go through the same path as in the game.
    std::unique_ptr<VevovivOrididOdariv> facade =
        ConfigsLoaderInitializer::CreateLoader(version, QF::Utils::EngineContext::Instance(), nullptr, Parser());
    ASSERT_NE(facade, nullptr);
    const auto defs = facade->GetLatest<Dozered::Core::Config::DefsConfig>();
    ASSERT_NE(defs, nullptr);
    // A non-null root alone would not show that its content was mapped, so two nested sections are
    // checked as well.
    EXPECT_TRUE(defs->Common && defs->BackgroundLoading);
    EXPECT_EQ(facade->GetLatest<Dozered::Core::Config::DefsConfig>(), defs);  // cached
    const auto features = facade->GetLatest<Dozered::Core::Config::FeaturesConfig>();
    ASSERT_NE(features, nullptr);
    EXPECT_TRUE(features->Features);
    // Checked after both root types were read, since parse problems are collected in the log and
    // need not make GetLatest return null.
    EXPECT_TRUE(mapper->logger->Errors.empty());
    // Nothing downloaded yet and nothing saved: a download may start.
    EXPECT_EQ(facade->LastDownloadTimeStamp(), VevovivOrididOdariv::TimePoint::min());
}

// SetCurrent takes a plain pointer and no ownership. The facade's destructor has to clear it, or
// Current() would go on returning a destroyed object.
TEST_F(ConfigEntryPointTest, TheFacadeLeavesCurrentWhenItGoes) {
    auto facade = ConfigsLoaderInitializer::CreateLoader(version, QF::Utils::EngineContext::Instance(), nullptr, Parser());
    VevovivOrididOdariv::SetCurrent(facade.get());
    EXPECT_EQ(VevovivOrididOdariv::Current(), facade.get());
    facade.reset();
    EXPECT_EQ(VevovivOrididOdariv::Current(), nullptr);
}

// Each root configuration is fetched from the pack it is registered with; one
// in the wrong pack is never found in the files that pack downloads.
TEST_F(ConfigEntryPointTest, EveryRootConfigurationIsRegisteredWithItsPack) {
    // A second, hand-written copy of the registration. A new root configuration, or one moved to
    // another pack, must be changed here and in the settings together.
    const std::map<std::string, ConfigPack> packs{
        {"BundleConfig", ConfigPack::Main},
        {"DefsConfig", ConfigPack::Main},
        {"FeaturesConfig", ConfigPack::Main},
        {"WindowsConfig", ConfigPack::Main},
        {"GameplayConfig", ConfigPack::Main},
        {"RestaurantsOrderConfig", ConfigPack::Main},
        {"BoostersRecommendationsConfig", ConfigPack::Main},
        {"RandomBoosterConfig", ConfigPack::Main},
        {"AbTestConfig", ConfigPack::Main},
        {"SoundConfig", ConfigPack::Main},
        {"MusicConfig", ConfigPack::Main},
        {"PurchasesConfig", ConfigPack::Main},
        {"CountryPurchaseConversionConfig", ConfigPack::Main},
        {"AdsConfig", ConfigPack::Main},
        {"AbTestConfigSelectorConfig", ConfigPack::Main},
        {"ExternalPromoConfig", ConfigPack::Main},
        {"RewardsConfig", ConfigPack::Main},
        {"AccuracyADGameConfig", ConfigPack::Main},
        {"FreebieConfig", ConfigPack::Main},
        {"ShopConfig", ConfigPack::Main},
        {"OfferwallConfig", ConfigPack::Main},
        {"CascadeEventConfig", ConfigPack::Events},
        {"PrestigeLeaderboardConfig", ConfigPack::Events},
        {"TournamentConfig", ConfigPack::Events},
        {"BotNamesConfig", ConfigPack::Events},
        {"ArcheologyEventConfig", ConfigPack::Events},
        {"WinStreakEventConfig", ConfigPack::Events},
        {"KitchenConfig", ConfigPack::Balance},
        {"KitchenLevelsConfig", ConfigPack::Balance},
        {"DifficultyConfig", ConfigPack::Balance},
        {"WinStreakBalanceConfig", ConfigPack::Balance},
        {"LocaleConfig", ConfigPack::Locales},
        {"VersionConfig", ConfigPack::Version},
        {"TutorialsConfig", ConfigPack::Tutorials},
        {"PartialConfigRolloutConfig", ConfigPack::PartialRollout}};
    const auto settings = ConfigsLoaderInitializer::CreateSettings();
    // Copied into a map of the same type so that one comparison covers names and packs alike: a
    // missing, an extra or a moved entry each makes the maps differ.
    std::map<std::string, ConfigPack> registered;
    for (const auto& [name, setup] : settings->GetConfigs())
        registered.emplace(name, setup.Pack());
    EXPECT_EQ(registered, packs);
}

// Without a running game state nobody is in the partial rollout: the normal folder.
TEST_F(ConfigEntryPointTest, PackUtilitiesNameAndLinkThePacks) {
    // The first argument, the game state source, is null here, which has to count as not being in
    // the rollout instead of failing.
    const auto utils = ConfigsLoaderInitializer::CreateUtils(nullptr, version);
    EXPECT_EQ(utils->GetConfigsPackString(ConfigPack::Balance), "Balance");
    EXPECT_EQ(utils->GetPackFromString("Events"), ConfigPack::Events);
    EXPECT_EQ(utils->PlatformPrefix(), Dozered::Net::NetUtils::RuntimePlatformPrefix());
    // The link is the base path for this version plus the pack's name in lower case, so Main
    // becomes "/main.zip". The rollout folder must not appear in it.
    const std::string link = utils->GetConfigsPackLink(ConfigPack::Main);
    EXPECT_EQ(link, Dozered::Net::NetUtils::GetConfigsBasePath(version) + "/main.zip");
    EXPECT_EQ(link.find("partial_config_release"), std::string::npos);
    EXPECT_FALSE(ConfigsLoaderInitializer::IsPartialRolloutEnabled());
    // Without arguments the version is chosen inside, so only the end of the link can be compared.
    EXPECT_TRUE(ConfigsLoaderInitializer::CreateUtils()->GetConfigsPackLink(ConfigPack::Main).ends_with("/main.zip"));
}

}  // namespace
