/*
 * Builds the context's services in the order of their dependencies and takes back at the end what
 * was published outside them. Install registers Build and TearDown as a pair for the context to
 * call. Build goes from the content server settings and the configuration parser through web
 * requests and the configuration loader to the bundle loaders, scene loading, windows and ads,
 * with each stage using objects made before it. The services own what is set into them, while some
 * static pointers only borrow it, and TearDown clears those while the services still hold their
 * objects.
 */
#include "game/context/HearthmereContextServices.h"

#include "ads/adsystem/IAdSystem.h"
#include "analytics/client/GameAnalytics.h"
#include "analytics/platform/AdvertisingIdResolver.h"
#include "account/privacy/PrivacyFlow.h"
#include "config/abtests/AbTestServices.h"
#include "config/loading/ConfigsLoaderInitializer.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/codecs/EnumParsers.h"
#include "config/mapper/BaseConfig.h"
#include "config/mapper/CustomXmlParser.h"
#include "config/model/FeaturesConfig.h"
#include "config/mapper/CustomXmlSerializer.h"
#include "config/mapper/ReflectionCache.h"
#include "content/background/BackgroundBundlesLoader.h"
#include "content/bundles/IBundlesLoader.h"
#include "content/cdn/CdnRequest.h"
#include "content/cdn/CdnSettings.h"
#include "content/cdn/CdnSettingsInitializer.h"
#include "content/cdn/CdnUtility.h"
#include "content/loading/LoadingService.h"
#include "content/tracks/BundlesLoaderInitializer.h"
#include "content/tracks/TrackLoaders.h"
#include "core/common/InternetWatcher.h"
#include "core/context/CdnModeFactory.h"
#include "core/context/Configs.h"
#include "core/context/CrashReportKeys.h"
#include "core/context/HearthmereContext.h"
#include "core/logging/LogInitializer.h"
#include "core/utils/JsonUtils.h"
#include "engine/core/Engine.h"
#include "game/ads/AdNetworkWiring.h"
#include "game/ads/AdSystemWiring.h"
#include "game/windows/WindowPorts.h"
#include "game/context/GameLoadingCollaborators.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/logging/EngineLogger.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowManagerInitializer.h"

namespace Dozered::Game {

// The services are the context's own; they are built here because they come
// from every subsystem.
using namespace ::Dozered::Context;
using QF::Utils::Logger::Log;

namespace {

std::shared_ptr<QF::CDN::CdnSettings<CdnMode>> CreateCdnSettings() {
    const std::string& baseCdn = HearthmereContext::BaseCdnOverride();
    // An empty override means that none was given, and the settings are then created with their
    // own hosts.
    if (baseCdn.empty()) return Net::CdnSettingsInitializer::Create();
    // A local content server stands in for every host of every mode.
    return Net::CdnSettingsInitializer::Create(Net::CdnHosts{baseCdn, baseCdn, baseCdn, baseCdn});
}

// A version text that does not parse leaves the services the lowest version.
QF::Context::VersionInfo VersionOrLowest() {
    const auto version = HearthmereContext::Version();
    return version ? *version : QF::Context::VersionInfo(0, 0, 0, 0);
}

// The play-only-with-internet switch of the features configuration and the no-internet window.
Common::InternetWatcher::Services InternetWatcherServices() {
    Common::InternetWatcher::Services services;
    // The switch is read afresh at each call, so a configuration that arrives later counts without
    // setting the services again. A missing loader, configuration or Features section means false,
    // and the game stays playable offline.
    services.playOnlyWithInternet = [] {
        auto* configs = Core::Configs::VevovivOrididOdariv::Current();
        const auto features = configs ? configs->GetLatest<Core::Config::FeaturesConfig>() : nullptr;
        return features && features->Features && features->Features->PlayOnlyWithInternet;
    };
    services.showNoInternetWindow = [] { Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindow(); };
    services.showNoInternetWindowAsync = [] { return Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindowAsync(); };
    return services;
}

}  // namespace

// Only registers the two functions; nothing is built here. It therefore has to run before the
// context builds its services.
void HearthmereContextServices::Install() { HearthmereContext::SetServiceBuilder({&Build, &TearDown}); }

void HearthmereContextServices::Build(HearthmereContext&, HearthmereContext::Services& services) {
    auto& engineContext = HearthmereContext::EngineContext();
    services.Built("EngineContext");
    const auto cdnSettings = CreateCdnSettings();
    services.Set(cdnSettings);
    services.Built("CdnSettings");

    // The logger and the cache below are not set into the services. They are passed on as shared
    // pointers, and the parser and the serializer work from the same cache.
    auto engineLogger = std::make_shared<QF::Core::Utils::EngineLogger>();
    services.Built("EngineLogger");
    // The list of types comes from the same initializer that creates the configuration loader
    // further down, so the cache and the loader draw on one source.
    auto cache = std::make_shared<QF::Core::ConfigSerializer::ReflectionCache>(
        engineLogger, false, Core::Configs::ConfigsLoaderInitializer::CreateSettings()->Types(),
        Dozered::EnumParsers::GetParsers(), Dozered::EnumParsers::GetSerializers());
    services.Built("ReflectionCache");
    const auto configParser = std::make_shared<QF::Core::ConfigSerializer::CustomXmlParser>(cache, engineLogger);
    services.Set(configParser);
    services.Built("ConfigParser");
    services.Set(std::make_shared<QF::Core::ConfigSerializer::CustomXmlSerializer>(cache, engineLogger));
    services.Built("ConfigSerializer");
    // Every configuration type, built-in or downloaded, reads through this parser.
    Dozered::BrindlecourtConfigs::Config::Main::BaseConfig::SetParserSource(
        [parser = std::weak_ptr<const QF::Core::ConfigSerializer::CustomXmlParser>(configParser)] {
            // The weak pointer keeps this static source from holding the parser alive after the
            // services let it go; the source then answers null. The lock ends with this line, so
            // while the returned pointer is in use it is the services that must still own the
            // parser.
            return parser.lock().get();
        });

    const auto cdnUtility = std::make_shared<QF::CDN::CdnUtility<CdnMode>>(cdnSettings);
    services.Set(cdnUtility);
    services.Built("CdnUtility");
    const auto webFormat = Logging::LogInitializer::LogFormatCallback(QF::Utils::Logger::LogTag::Web);
    // The format callback is copied into the lambda because the manager may log after Build has
    // returned.
    const auto requestManager = std::make_shared<QF::Web::WebRequestManager>(
        [webFormat](QF::Utils::Logger::LogType type, std::string_view format,
                    const std::vector<QF::Utils::FormatArg>& args) { webFormat(type, format, args); },
        Logging::LogInitializer::LogExceptionCallback());
    services.Set(requestManager);
    services.Built("RequestManager");
    const auto cdnRequest = std::make_shared<QF::CDN::CdnRequest>(cdnUtility, requestManager);
    services.Set(cdnRequest);
    services.Built("CdnRequest");
    // The save documents' serializer: every save, load and cloud copy goes through it.
    services.Set<const QF::Utils::Serializers::IJsonSerializer>(Utils::JsonUtils::SharedSerializer());
    services.Built("JsonSerializer");

    const std::shared_ptr<Core::Configs::VevovivOrididOdariv> configsLoader = Core::Configs::ConfigsLoaderInitializer::CreateLoader(
        VersionOrLowest(), engineContext, cdnRequest, configParser);
    services.Set(configsLoader);
    services.Built("ConfigsLoader");
    // The static pointer does not own the loader, the services do. The internet switch above reads
    // the configuration through it, and TearDown resets it.
    Core::Configs::VevovivOrididOdariv::SetCurrent(configsLoader.get());
    // Borrowed in the same way: the services own the request manager, and TearDown takes the
    // pointer back.
    Core::Controller::AbTestServices::Current().Web = requestManager.get();
    const auto spaceResolver = Bundles::BundlesLoaderInitializer::CreateDiskSpaceResolver();
    services.Set(spaceResolver);
    services.Built("SpaceResolver");
    Bundles::BundleLoaderExternalDependencies dependencies;
    // Passed as an address, so the engine context must outlive the bundle loaders.
    dependencies.EngineContext = &engineContext;
    dependencies.CdnUtility = cdnUtility;
    dependencies.CdnRequest = cdnRequest;
    dependencies.Version = VersionOrLowest();
    // The loading service below gets this same resolver, so bundle downloads and scene loading
    // judge the disk space alike.
    dependencies.DiskSpaceResolver = spaceResolver;
    const auto bundleLoaders = std::make_shared<Bundles::TrackBundlesLoaders>(
        Bundles::BundlesLoaderInitializer::CreateLoaders(dependencies));
    services.Set(bundleLoaders);
    // The templates cache loads the kitchen's bundles through the default track.
    Bundles::TrackLoaders::SetCurrent(bundleLoaders.get());
    services.Built("BundleLoaders");

    Manager::LoadingService::Dependencies loading;
    // Taken from the loaders just built and not from the current ones, so the loading service
    // stays bound to this context's own set.
    loading.bundlesLoader = Bundles::TrackLoaders::Get(bundleLoaders.get(), Bundles::BundleTrack::Default);
    loading.diskSpace = spaceResolver;
    // The two adapters can be made before the window manager exists, because they look their parts
    // up only when they are called.
    loading.game = std::make_shared<GameLoadingCollaborators>();
    loading.backgroundLoader = std::make_shared<Manager::BackgroundBundlesLoader>(std::make_shared<GameBackgroundLoading>());
    services.Set(std::make_shared<Manager::LoadingService>(std::move(loading)));
    services.Built("LoadingService");
    services.Set(std::make_shared<Common::InternetWatcher>());
    services.Built("InternetWatcher");
    // These functions are static and not part of the watcher object, which is why TearDown has to
    // replace them separately.
    Common::InternetWatcher::SetServices(InternetWatcherServices());

    services.Set(std::make_shared<QF::Analytics::AdvertisingId::AdvertisingIdResolver>(
        QF::Analytics::AdvertisingId::AdvertisingIdResolverSettings{
            // The platform's answer and, under the GDPR, the player's consent; unknown is no.
            [] { return Manager::Room::AttUtils::IsAdTrackingEnabled().value_or(false); },
            Logging::LogInitializer::LogCallback(QF::Utils::Logger::LogTag::Analytics),
            Logging::LogInitializer::LogFormatCallback(QF::Utils::Logger::LogTag::Analytics),
            Logging::LogInitializer::LogExceptionCallback()}));
    services.Built("AdvertisingIdResolver");
    // Has to come after the bundle loaders are set, because it takes them back out of the
    // services.
    BuildWindowManager(services);
    services.Built("WindowManager");

    // Crash reports and analytics carry the device's id.
    if (auto* engine = engine::Engine::TryCurrent()) {
        const std::string& deviceId = engine->Device().UniqueIdentifier();
        // The crash report keys may be absent; analytics gets the id either way. Without a running
        // engine neither is given one.
        if (auto keys = HearthmereContext::CrashReportKeys()) keys->SetUserId(deviceId);
        ::Dozered::Analytics::GameAnalytics::Instance().SetCrashlyticsId(deviceId);
    }
    // Kept in the services as well as given to analytics, so both work with the same value.
    services.devicePlatform = HearthmereContext::DevicePlatform(::Dozered::Context::Configs::Identity());
    ::Dozered::Analytics::GameAnalytics::Instance().SetDevicePlatform(services.devicePlatform);
    services.Built("DevicePlatform");
    // The address the in-house ad system resolved is the analytics client's public IP.
    const auto onIpResolved = [](const std::string& address) {
        ::Dozered::Analytics::GameAnalytics::Instance().OnIpDetected(address);
    };
    // The content server's first address of the current mode: the "--cdn" one, else the built-in hosts.
    const auto adSystem = AdSystemWiring::InitAdSystem(
        onIpResolved, [cdn = std::weak_ptr<QF::CDN::CdnSettings<CdnMode>>(cdnSettings)] {
            // The ad system may ask for the address after the settings are gone, so they are held
            // weakly, and the answer is then an empty string. Asking at each call also lets a
            // changed mode show in the address.
            auto settings = cdn.lock();
            return settings ? settings->OriginCdn() : std::string();
        });
    services.Set(adSystem);
    AdSystemWiring::LogDebugInfo(adSystem);
    services.Built("AdSystem");

    // The engine's low-memory notification is the platform's critical level.
    if ((services.lowMemoryEngine = engine::Engine::TryCurrent()))
        services.lowMemoryConnection = services.lowMemoryEngine->App().LowMemory.Connect(
            [] { HearthmereContext::OnMemoryUsageChanged(MemoryUsageLevel::Critical); });
    services.Built("MemoryHandler");
}

// Must run while the services still hold their objects, since the comparisons below need the
// pointers to them.
void HearthmereContextServices::TearDown(HearthmereContext&, HearthmereContext::Services& services) {
    // The watcher's functions go first, so it no longer asks for the configuration whose pointer
    // is cleared next.
    Common::InternetWatcher::SetServices({});
    // Cleared only if it still points to this context's loader. If a second context has already
    // set its own, tearing down the first leaves the second one's pointer in place. The track
    // loaders and the request manager below follow the same rule.
    if (Core::Configs::VevovivOrididOdariv::Current() == services.Get<Core::Configs::VevovivOrididOdariv>().get())
        Core::Configs::VevovivOrididOdariv::SetCurrent(nullptr);
    if (Bundles::TrackLoaders::Current() == services.Get<Bundles::TrackBundlesLoaders>().get())
        Bundles::TrackLoaders::SetCurrent(nullptr);
    auto& abTests = Core::Controller::AbTestServices::Current();
    if (abTests.Web == services.Get<QF::Web::WebRequestManager>().get()) abTests.Web = nullptr;
    // Only while the engine it subscribed to still runs.
    if (services.lowMemoryEngine && engine::Engine::TryCurrent() == services.lowMemoryEngine)
        services.lowMemoryEngine->App().LowMemory.Disconnect(services.lowMemoryConnection);
}

// Each part is built from those before it: the cache on the canvas, the loader on the setup and
// the cache, the manager on the loader, cache and canvas. Loader and manager must share one cache
// and the cache and manager one canvas, so none of them may be created twice.
void HearthmereContextServices::BuildWindowManager(HearthmereContext::Services& services) {
    using Common::UI::WindowManagerInitializer;
    auto setup = WindowManagerInitializer::CreateSetup();
    auto canvas = WindowManagerInitializer::CreateCanvas();
    auto cache = WindowManagerInitializer::CreateCache(canvas);
    const auto loaders = services.Get<Bundles::TrackBundlesLoaders>();
    auto loader = WindowManagerInitializer::CreateLoader(
        HearthmereContext::EngineContext(), Bundles::TrackLoaders::Get(loaders.get(), Bundles::BundleTrack::Default),
        setup, cache);
    // The interface is named explicitly, so the loader is stored as IWindowContentLoader whatever
    // type CreateLoader returns.
    services.Set<Common::UI::IWindowContentLoader>(loader);
    // The scene loading adapter finds the window manager through this entry; until it is set,
    // preparing the windows and blocking the screen do nothing.
    services.Set(WindowManagerInitializer::CreateManager(loader, cache, canvas));
    // Window loads and shown windows hold the game's pause.
    InstallWindowPause();
}

}  // namespace Dozered::Game
