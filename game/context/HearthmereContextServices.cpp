#include "game/context/HearthmereContextServices.h"
#include "kitchen/level/controller/PauseController.h"
#include "ui/windows/WindowContentLoader.h"

#include "ads/adsystem/IAdSystem.h"
#include "analytics/client/GameAnalytics.h"
#include "analytics/platform/AdvertisingIdResolver.h"
#include "analytics/platform/CustomCrashlyticsLogger.h"
#include "analytics/platform/TrackingConsent.h"
#include "config/abtests/AbTestServices.h"
#include "config/loading/ConfigsLoaderInitializer.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/codecs/EnumParsers.h"
#include "config/mapper/BaseConfig.h"
#include "config/mapper/CustomXmlParser.h"
#include "config/model/FeaturesConfig.h"
#include "config/mapper/CustomXmlSerializer.h"
#include "config/mapper/ReflectionCache.h"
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
#include "core/logging/CompositeExtendedLogger.h"
#include "core/logging/LogInitializer.h"
#include "core/utils/JsonUtils.h"
#include "engine/core/Engine.h"
#include "game/context/GameLoadingCollaborators.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/logging/EngineLogger.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowManagerInitializer.h"

namespace Dozered::Context {

using QF::Utils::Logger::Log;

namespace {

std::shared_ptr<QF::CDN::CdnSettings<CdnMode>> CreateCdnSettings() {
    const std::string& baseCdn = HearthmereContext::BaseCdnOverride();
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

Analytics::GameAnalytics& HearthmereContext::GameAnalytics() const { return Analytics::GameAnalytics::Instance(); }

// The address the in-house ad system resolved is the analytics client's public IP.
void HearthmereContext::OnIpResolved(const std::string& address) { GameAnalytics().OnIpDetected(address); }

std::shared_ptr<QF::CrashlyticsSupport::CrashlyticsLogger> HearthmereContext::CustomCrashlyticsLogger() const {
    auto composite = std::dynamic_pointer_cast<Logging::CompositeExtendedLogger>(Logger());
    return composite ? composite->TryGetLogger<::Dozered::Context::CustomCrashlyticsLogger>() : nullptr;
}

}  // namespace Dozered::Context

namespace Dozered::Game {

// The services are the context's own; they are built here because they come
// from every subsystem.
using namespace ::Dozered::Context;

void HearthmereContextServices::Install() { HearthmereContext::SetServiceBuilder({&Build, &TearDown}); }

void HearthmereContextServices::Build(HearthmereContext& context) {
    auto& engineContext = HearthmereContext::EngineContext();
    context.Built("EngineContext");
    context._cdnSettings = CreateCdnSettings();
    context.Built("CdnSettings");

    auto engineLogger = std::make_shared<QF::Core::Utils::EngineLogger>();
    context.Built("EngineLogger");
    auto cache = std::make_shared<QF::Core::ConfigSerializer::ReflectionCache>(
        engineLogger, false, Core::Configs::ConfigsLoaderInitializer::CreateSettings()->Types(),
        Dozered::EnumParsers::GetParsers(), Dozered::EnumParsers::GetSerializers());
    context.Built("ReflectionCache");
    context._configParser = std::make_shared<QF::Core::ConfigSerializer::CustomXmlParser>(cache, engineLogger);
    context.Built("ConfigParser");
    context._configSerializer = std::make_shared<QF::Core::ConfigSerializer::CustomXmlSerializer>(cache, engineLogger);
    context.Built("ConfigSerializer");
    // Every configuration type, built-in or downloaded, reads through this parser.
    Dozered::BrindlecourtConfigs::Config::Main::BaseConfig::SetParserSource(
        [parser = std::weak_ptr<const QF::Core::ConfigSerializer::CustomXmlParser>(context._configParser)] {
            return parser.lock().get();
        });

    context._cdnUtility = std::make_shared<QF::CDN::CdnUtility<CdnMode>>(context._cdnSettings);
    context.Built("CdnUtility");
    const auto webFormat = Logging::LogInitializer::LogFormatCallback(QF::Utils::Logger::LogTag::Web);
    context._requestManager = std::make_shared<QF::Web::WebRequestManager>(
        [webFormat](QF::Utils::Logger::LogType type, std::string_view format,
                    const std::vector<QF::Utils::FormatArg>& args) { webFormat(type, format, args); },
        Logging::LogInitializer::LogExceptionCallback());
    context.Built("RequestManager");
    context._cdnRequest = std::make_shared<QF::CDN::CdnRequest>(context._cdnUtility, context._requestManager);
    context.Built("CdnRequest");
    // The save documents' serializer: every save, load and cloud copy goes through it.
    context._jsonSerializer = Utils::JsonUtils::SharedSerializer();
    context.Built("JsonSerializer");

    context._configsLoader = Core::Configs::ConfigsLoaderInitializer::CreateLoader(VersionOrLowest(), engineContext,
                                                                          context._cdnRequest, context._configParser);
    context.Built("ConfigsLoader");
    Core::Configs::VevovivOrididOdariv::SetCurrent(context._configsLoader.get());
    Core::Controller::AbTestServices::Current().Web = context._requestManager.get();
    context._spaceResolver = Bundles::BundlesLoaderInitializer::CreateDiskSpaceResolver();
    context.Built("SpaceResolver");
    Bundles::BundleLoaderExternalDependencies dependencies;
    dependencies.EngineContext = &engineContext;
    dependencies.CdnUtility = context._cdnUtility;
    dependencies.CdnRequest = context._cdnRequest;
    dependencies.Version = VersionOrLowest();
    dependencies.DiskSpaceResolver = context._spaceResolver;
    context._bundleLoaders = Bundles::BundlesLoaderInitializer::CreateLoaders(dependencies);
    // The templates cache loads the kitchen's bundles through the default track.
    Bundles::TrackLoaders::SetCurrent(&context._bundleLoaders);
    context.Built("BundleLoaders");

    Manager::LoadingService::Dependencies loading;
    loading.bundlesLoader = context.DefaultBundlesLoader();
    loading.diskSpace = context._spaceResolver;
    loading.game = std::make_shared<GameLoadingCollaborators>();
    context._loadingService = std::make_shared<Manager::LoadingService>(std::move(loading));
    context.Built("LoadingService");
    context._internetWatcher = std::make_shared<Common::InternetWatcher>();
    context.Built("InternetWatcher");
    Common::InternetWatcher::SetServices(InternetWatcherServices());

    context._advertisingIdResolver = std::make_shared<QF::Analytics::AdvertisingId::AdvertisingIdResolver>(
        QF::Analytics::AdvertisingId::AdvertisingIdResolverSettings{
        &Analytics::TrackingConsent::IsTrackingAllowed, Logging::LogInitializer::LogCallback(QF::Utils::Logger::LogTag::Analytics),
        Logging::LogInitializer::LogFormatCallback(QF::Utils::Logger::LogTag::Analytics),
        Logging::LogInitializer::LogExceptionCallback()});
    context.Built("AdvertisingIdResolver");
    BuildWindowManager(context);
    context.Built("WindowManager");

    // Crash reports and analytics carry the device's id.
    if (auto* engine = engine::Engine::TryCurrent()) {
        const std::string& deviceId = engine->Device().UniqueIdentifier();
        if (auto keys = HearthmereContext::CrashReportKeys()) keys->SetUserId(deviceId);
        context.GameAnalytics().SetCrashlyticsId(deviceId);
    }
    context._devicePlatform = HearthmereContext::DevicePlatform(Configs::Identity());
    context.GameAnalytics().SetDevicePlatform(context._devicePlatform);
    context.Built("DevicePlatform");
    context._adSystem = Ads::AdSystemInitializer::InitAdSystem([&context](const std::string& address) { context.OnIpResolved(address); });
    context.Built("AdSystem");

    // The engine's low-memory notification is the platform's critical level.
    if ((context._lowMemoryEngine = engine::Engine::TryCurrent()))
        context._lowMemoryConnection =
            context._lowMemoryEngine->App().LowMemory.Connect([] { HearthmereContext::OnMemoryUsageChanged(MemoryUsageLevel::Critical); });
    context.Built("MemoryHandler");
}

void HearthmereContextServices::TearDown(HearthmereContext& context) {
    Common::InternetWatcher::SetServices({});
    if (Core::Configs::VevovivOrididOdariv::Current() == context._configsLoader.get())
        Core::Configs::VevovivOrididOdariv::SetCurrent(nullptr);
    if (Bundles::TrackLoaders::Current() == &context._bundleLoaders) Bundles::TrackLoaders::SetCurrent(nullptr);
    auto& abTests = Core::Controller::AbTestServices::Current();
    if (abTests.Web == context._requestManager.get()) abTests.Web = nullptr;
    // Only while the engine it subscribed to still runs.
    if (context._lowMemoryEngine && engine::Engine::TryCurrent() == context._lowMemoryEngine)
        context._lowMemoryEngine->App().LowMemory.Disconnect(context._lowMemoryConnection);
}

void HearthmereContextServices::BuildWindowManager(HearthmereContext& context) {
    using Common::UI::WindowManagerInitializer;
    auto setup = WindowManagerInitializer::CreateSetup();
    auto canvas = WindowManagerInitializer::CreateCanvas();
    auto cache = WindowManagerInitializer::CreateCache(canvas);
    auto loader = WindowManagerInitializer::CreateLoader(HearthmereContext::EngineContext(), context.DefaultBundlesLoader(), setup, cache);
    context._windowContentLoader = loader;
    context._windowManager = WindowManagerInitializer::CreateManager(loader, cache, canvas);
    // Window loads and shown windows hold the game's pause.
    Common::UI::WindowPause::SetHook([](const void* holder, bool pause) {
        auto* pauses = Core::Controller::PauseController::Instance();
        if (!pauses) return;
        if (pause) pauses->PauseBy(holder);
        else pauses->UnpauseBy(holder);
    });
}

}  // namespace Dozered::Game
