/*
 * Assembles the configuration loader from its parts and ties each root configuration class to the
 * pack that carries it. CreateLoader makes the settings first, then the link builder and the CDN
 * pack loader over those same settings, and hands them to a GameConfigsLoader, which it wraps in a
 * port and the facade. The pack links depend on live state: the running game's rollout controller
 * is asked whenever a link is built, not once when the loader is created.
 */
#include "config/loading/ConfigsLoaderInitializer.h"

#include "config/access/ConfigRegistration.h"
#include "config/access/GameConfigsLoader.h"
#include "config/loading/CdnConfigPackLoader.h"
#include "config/controller/PartialConfigRolloutController.h"
#include "content/cdn/NetUtils.h"
#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"

// The root configurations are only named here: each one's own source
// instantiates its registration, and their headers, each with the whole
// description of its type, cost more to compile than all the rest of this file.
namespace Dozered::Core::Config {
// The namespace of each declaration must match the real definition. Otherwise the name would
// denote a different type, and its registration below would have no instantiation to link to.
class AccuracyADGameConfig;
class AdsConfig;
class BoostersRecommendationsConfig;
class BotNamesConfig;
class BundleConfig;
class CountryPurchaseConversionConfig;
class DefsConfig;
class DifficultyConfig;
class ExternalPromoConfig;
class FeaturesConfig;
class FreebieConfig;
class GameplayConfig;
class KitchenConfig;
class KitchenLevelsConfig;
class LocaleConfig;
class MusicConfig;
class OfferwallConfig;
class PrestigeLeaderboardConfig;
class PurchasesConfig;
class RestaurantsOrderConfig;
class RewardsConfig;
class ShopConfig;
class TournamentConfig;
class TutorialsConfig;
class VersionConfig;
class WinStreakBalanceConfig;
class WindowsConfig;
namespace Archeology {
class ArcheologyEventConfig;
}
namespace CascadeEvent {
class CascadeEventConfig;
}
namespace Common {
class SoundConfig;
}
namespace RandomBooster {
class RandomBoosterConfig;
}
}  // namespace Dozered::Core::Config
namespace Dozered::BrindlecourtConfigs::Config::Main {
class AbTestConfig;
class AbTestConfigSelectorConfig;
class PartialConfigRolloutConfig;
namespace WinstreakEvent {
class WinStreakEventConfig;
}
}  // namespace Dozered::BrindlecourtConfigs::Config::Main

namespace Dozered::Core::Configs {

// A new root class needs three things: a declaration above, a line here with its pack, and the
// instantiation of its registration in its own source.
void ConfigsSettingsUtils::RegisterConfigs(QF::Configs::ConfigsSettings<Core::Common::ConfigPack>& settings) {
    using Core::Common::ConfigPack;
    namespace Main = BrindlecourtConfigs::Config::Main;
    RegisterConfig<Config::BundleConfig>(settings, ConfigPack::Main);
    RegisterConfig<Config::DefsConfig>(settings, ConfigPack::Main);
    RegisterConfig<Config::FeaturesConfig>(settings, ConfigPack::Main);
    RegisterConfig<Config::WindowsConfig>(settings, ConfigPack::Main);
    RegisterConfig<Config::GameplayConfig>(settings, ConfigPack::Main);
    RegisterConfig<Config::RestaurantsOrderConfig>(settings, ConfigPack::Main);
    RegisterConfig<Config::BoostersRecommendationsConfig>(settings, ConfigPack::Main);
    RegisterConfig<Config::RandomBooster::RandomBoosterConfig>(settings, ConfigPack::Main);
    RegisterConfig<Main::AbTestConfig>(settings, ConfigPack::Main);
    RegisterConfig<Config::Common::SoundConfig>(settings, ConfigPack::Main);
    RegisterConfig<Config::MusicConfig>(settings, ConfigPack::Main);
    RegisterConfig<Config::PurchasesConfig>(settings, ConfigPack::Main);
    RegisterConfig<Config::CountryPurchaseConversionConfig>(settings, ConfigPack::Main);
    RegisterConfig<Config::AdsConfig>(settings, ConfigPack::Main);
    RegisterConfig<Main::AbTestConfigSelectorConfig>(settings, ConfigPack::Main);
    RegisterConfig<Config::ExternalPromoConfig>(settings, ConfigPack::Main);
    RegisterConfig<Config::RewardsConfig>(settings, ConfigPack::Main);
    RegisterConfig<Config::AccuracyADGameConfig>(settings, ConfigPack::Main);
    RegisterConfig<Config::FreebieConfig>(settings, ConfigPack::Main);
    RegisterConfig<Config::ShopConfig>(settings, ConfigPack::Main);
    RegisterConfig<Config::OfferwallConfig>(settings, ConfigPack::Main);
    RegisterConfig<Config::CascadeEvent::CascadeEventConfig>(settings, ConfigPack::Events);
    RegisterConfig<Config::PrestigeLeaderboardConfig>(settings, ConfigPack::Events);
    RegisterConfig<Config::TournamentConfig>(settings, ConfigPack::Events);
    RegisterConfig<Config::BotNamesConfig>(settings, ConfigPack::Events);
    RegisterConfig<Config::Archeology::ArcheologyEventConfig>(settings, ConfigPack::Events);
    RegisterConfig<Main::WinstreakEvent::WinStreakEventConfig>(settings, ConfigPack::Events);
    RegisterConfig<Config::KitchenConfig>(settings, ConfigPack::Balance);
    RegisterConfig<Config::KitchenLevelsConfig>(settings, ConfigPack::Balance);
    RegisterConfig<Config::DifficultyConfig>(settings, ConfigPack::Balance);
    RegisterConfig<Config::WinStreakBalanceConfig>(settings, ConfigPack::Balance);
    RegisterConfig<Config::LocaleConfig>(settings, ConfigPack::Locales);
    RegisterConfig<Config::VersionConfig>(settings, ConfigPack::Version);
    RegisterConfig<Config::TutorialsConfig>(settings, ConfigPack::Tutorials);
    // The settings that decide the folder of the other packs travel in a pack of their own.
    // PartialConfigRolloutController::UsesPartialReleaseFolder excludes that pack by name, so the
    // decision doesn't depend on a folder that it selects itself.
    RegisterConfig<Main::PartialConfigRolloutConfig>(settings, ConfigPack::PartialRollout);
}

std::shared_ptr<ConfigsLoaderInitializer::Settings> ConfigsLoaderInitializer::CreateSettings() {
    const Context::ConfigSettings& build = Context::Configs::Current();
    // Any mode but Embedded turns configurations on. With the entity-tag check off,
    // CdnConfigPackLoader stores no tags, so its requests carry no If-None-Match header.
    auto settings = std::make_shared<QF::Configs::ConfigsSettings<Core::Common::ConfigPack>>(
        build.ConfigsMode != Context::ConfigsMode::Embedded, build.EnableEncryptConfigs,
        build.EnableConfigsRuntimeValidate, EnableDetailedSummary, "configs.xml",
        Core::Common::ConfigPackFactory::GetValues(), false, QF::Utils::TimeDelta::FromSec(180));
    // Registration has to happen while the settings are still mutable: CreateLoader and
    // CreateUtils hold them through pointers to const, which can't add root types later.
    ConfigsSettingsUtils::RegisterConfigs(*settings);
    return settings;
}

bool ConfigsLoaderInitializer::IsPartialRolloutEnabled() {
    State::GameState* state = State::GameState::Instance();
    // Before a game state exists the answer is false, so links built that early don't ask for the
    // partial folder. With a state, both the device and the country must be in the rollout.
    return state && state->Require<Core::Controller::PartialConfigRolloutController>().IsPartialRolloutEnabled();
}

std::shared_ptr<ConfigsLoaderInitializer::Utils> ConfigsLoaderInitializer::CreateUtils(
    std::shared_ptr<const Settings> settings) {
    // The application context must already have its version here, because the result is
    // dereferenced at once. CreateLoader doesn't depend on that, as it passes on the version it
    // was given.
    return CreateUtils(std::move(settings), *Context::HearthmereContext::Version());
}

std::shared_ptr<ConfigsLoaderInitializer::Utils> ConfigsLoaderInitializer::CreateUtils(
    std::shared_ptr<const Settings> settings, const QF::Context::VersionInfo& version) {
    // Settings made here are a separate object with its own registrations. A caller that also
    // builds a loader passes its own settings, as CreateLoader does, so that both work from the
    // same ones.
    if (!settings) settings = CreateSettings();
    // The rollout is asked on every link, so a changed answer gives the other folder.
    auto packToLink = [version](Pack pack) {
        // The lambda holds its own copy of the version, so it doesn't depend on the caller's
        // object staying alive. CdnConfigPackLoader builds the link once at the start of a
        // download, so a changed rollout answer counts from the next download and doesn't redirect
        // a running one.
        return Net::NetUtils::GetLegacyConfigsPackLink(version, Core::Common::ConfigPackFactory::ConvertToString(pack),
                                                       IsPartialRolloutEnabled());
    };
    return std::make_shared<Utils>(
        std::move(settings), [](Pack pack) { return Core::Common::ConfigPackFactory::ConvertToString(pack); },
        [](const std::string& text) { return Core::Common::ConfigPackFactory::Parse(text); }, std::move(packToLink),
        Net::NetUtils::RuntimePlatformPrefix());
}

std::shared_ptr<ConfigsLoaderInitializer::PackLoader> ConfigsLoaderInitializer::CreatePackLoader(
    std::shared_ptr<const Settings> settings, std::shared_ptr<const Utils> utils,
    std::shared_ptr<QF::CDN::CdnRequest> cdnRequest) {
    // With false as the last argument, DownloadConfigPacks would finish each pack without files
    // and send no request. No request time-out is given, so the HTTP client's defaults apply.
    return std::make_shared<PackLoader>(std::move(settings), std::move(utils), std::move(cdnRequest), std::nullopt,
                                        true);
}

std::unique_ptr<VevovivOrididOdariv> ConfigsLoaderInitializer::CreateLoader(
    const QF::Context::VersionInfo& version, QF::Utils::EngineContext& engineContext,
    std::shared_ptr<QF::CDN::CdnRequest> cdnRequest,
    std::shared_ptr<const QF::Core::ConfigSerializer::CustomXmlParser> parser) {
    std::shared_ptr<const Settings> settings = CreateSettings();
    std::shared_ptr<const Utils> utils = CreateUtils(settings, version);
    // Settings and utils are copied because the loader below needs them too, while the CDN service
    // has no further use here and is moved.
    auto packLoader = CreatePackLoader(settings, utils, std::move(cdnRequest));
    auto loader = std::make_shared<GameConfigsLoader>(version, engineContext, settings, utils, std::move(packLoader),
                                                      std::move(parser));
    // Nothing is kept here: the loader goes to the port and the port to the facade, which the
    // caller then owns.
    return std::make_unique<VevovivOrididOdariv>(std::make_unique<GameConfigsLoaderPort>(std::move(loader)));
}

}  // namespace Dozered::Core::Configs
