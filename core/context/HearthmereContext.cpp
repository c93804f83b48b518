#include "core/context/HearthmereContext.h"

#include <unistd.h>

#include <fstream>

#include "ads/adsystem/IAdSystem.h"
#include "analytics/client/AdvertisingIdResolver.h"
#include "analytics/client/GameAnalytics.h"
#include "analytics/platform/CrashlyticsLogger.h"
#include "config/abtests/AbTestServices.h"
#include "config/access/ConfigsLoaderInitializer.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/codecs/EnumParsers.h"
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
#include "core/common/InternetWatcher.h"
#include "core/context/CdnModeFactory.h"
#include "core/context/Configs.h"
#include "core/context/GameLoadingCollaborators.h"
#include "core/logging/CompositeExtendedLogger.h"
#include "core/logging/DarividIvuDov.h"
#include "core/logging/LogInitializer.h"
#include "core/controller/VersionController.h"
#include "core/state/GameState.h"
#include "core/utils/JsonUtils.h"
#include "engine/async/UnobservedErrors.h"
#include "engine/core/Engine.h"
#include "engine/core/Memory.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/files/PreferencesStorage.h"
#include "foundation/logging/EngineLogger.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "foundation/util/ProjectContextResolver.h"
#include "foundation/util/TypeProvider.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowManagerInitializer.h"

namespace Dozered::Context {

using QF::Utils::Logger::Log;

namespace {
// Set up once, before the instance exists: what the framework reads when it starts.
struct ClassSetUp {
    std::shared_ptr<const QF::Context::VersionInfo> version;
    std::shared_ptr<QF::Utils::Logger::Extended::IExtendedLogger> logger;
    std::shared_ptr<const QF::Utils::Enums::EnumSettings> enumSettings;
    std::shared_ptr<QF::Storage::IDeviceStorage> deviceStorage;

    ClassSetUp() {
        if (auto parsed = QF::Context::VersionInfo::FromString(HearthmereContext::VersionText(Configs::Identity().platform))) {
            version = std::make_shared<const QF::Context::VersionInfo>(*parsed);
        }
        // Crash reporting joins the logger once its controller exists; until then the composite has none.
        logger = std::make_shared<Dozered::Logging::CompositeExtendedLogger>();
        enumSettings = std::make_shared<const QF::Utils::Enums::EnumSettings>(
            std::nullopt, std::string("Assets/Scripts/Utils/Enums/Shortcuts/"));
        deviceStorage = std::make_shared<QF::Storage::PreferencesStorage>();
    }
};

const ClassSetUp& Statics() {
    static const ClassSetUp setUp;
    return setUp;
}

std::unique_ptr<HearthmereContext>& Slot() {
    static std::unique_ptr<HearthmereContext> instance;
    return instance;
}

std::string& CdnOverride() {
    static std::string baseCdn;
    return baseCdn;
}

// The process's resident memory, for the critical-memory report.
uint64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

std::shared_ptr<QF::CDN::CdnSettings<CdnMode>> CreateCdnSettings() {
    const std::string& baseCdn = CdnOverride();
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

std::shared_ptr<const QF::Context::VersionInfo> HearthmereContext::Version() { return Statics().version; }
std::shared_ptr<QF::Utils::Logger::Extended::IExtendedLogger> HearthmereContext::Logger() { return Statics().logger; }
std::shared_ptr<const QF::Utils::Enums::EnumSettings> HearthmereContext::EnumSettings() {
    return Statics().enumSettings;
}
std::shared_ptr<QF::Storage::IDeviceStorage> HearthmereContext::DeviceStorage() { return Statics().deviceStorage; }
QF::Utils::Logger::LogTagTable HearthmereContext::LogTags() { return DarividIvuDov::Table(); }

std::string HearthmereContext::VersionText(engine::RuntimePlatform platform) {
    return platform == engine::RuntimePlatform::IPhonePlayer ? IPhoneVersionText : ApplicationVersionText;
}

void HearthmereContext::RegisterProjectContext() {
    QF::Utils::Reflection::TypeProvider::Register(
        QF::Context::ProjectContextType<HearthmereContext>("Dozered.Context.HearthmereContext", "Hearthmere"));
    QF::Context::ProjectContextResolver::Reset();
    engine::UnobservedErrors::SetHandler([](std::exception_ptr error) { Log::TraceException(std::move(error), true); });
}

void HearthmereContext::SetBaseCdnOverride(std::string baseCdn) {
    while (!baseCdn.empty() && baseCdn.back() == '/') baseCdn.pop_back();
    CdnOverride() = std::move(baseCdn);
}

const std::string& HearthmereContext::BaseCdnOverride() { return CdnOverride(); }

HearthmereContext& HearthmereContext::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new HearthmereContext());
    return *slot;
}

HearthmereContext* HearthmereContext::TryInstance() { return Slot().get(); }

void HearthmereContext::ResetForTests() {
    Slot().reset();
}

HearthmereContext::HearthmereContext() {
    auto& engineContext = EngineContext();
    Built("EngineContext");
    _cdnSettings = CreateCdnSettings();
    Built("CdnSettings");

    auto engineLogger = std::make_shared<QF::Core::Utils::EngineLogger>();
    Built("EngineLogger");
    auto cache = std::make_shared<QF::Core::ConfigSerializer::ReflectionCache>(
        engineLogger, false, Core::Configs::ConfigsLoaderInitializer::CreateSettings()->Types(),
        Dozered::EnumParsers::GetParsers(), Dozered::EnumParsers::GetSerializers());
    Built("ReflectionCache");
    _configParser = std::make_shared<QF::Core::ConfigSerializer::CustomXmlParser>(cache, engineLogger);
    Built("ConfigParser");
    _configSerializer = std::make_shared<QF::Core::ConfigSerializer::CustomXmlSerializer>(cache, engineLogger);
    Built("ConfigSerializer");

    _cdnUtility = std::make_shared<QF::CDN::CdnUtility<CdnMode>>(_cdnSettings);
    Built("CdnUtility");
    const auto webFormat = Logging::LogInitializer::LogFormatCallback(QF::Utils::Logger::LogTag::Web);
    _requestManager = std::make_shared<QF::Web::WebRequestManager>(
        [webFormat](QF::Utils::Logger::LogType type, std::string_view format,
                    const std::vector<QF::Utils::FormatArg>& args) { webFormat(type, format, args); },
        Logging::LogInitializer::LogExceptionCallback());
    Built("RequestManager");
    _cdnRequest = std::make_shared<QF::CDN::CdnRequest>(_cdnUtility, _requestManager);
    Built("CdnRequest");
    // The save documents' serializer: every save, load and cloud copy goes through it.
    _jsonSerializer = Utils::JsonUtils::SharedSerializer();
    Built("JsonSerializer");

    _configsLoader = Core::Configs::ConfigsLoaderInitializer::CreateLoader(VersionOrLowest(), engineContext,
                                                                          _cdnRequest, _configParser);
    Built("ConfigsLoader");
    Core::Configs::VevovivOrididOdariv::SetCurrent(_configsLoader.get());
    Core::Controller::AbTestServices::Current().Web = _requestManager.get();
    _spaceResolver = Bundles::BundlesLoaderInitializer::CreateDiskSpaceResolver();
    Built("SpaceResolver");
    Bundles::BundleLoaderExternalDependencies dependencies;
    dependencies.EngineContext = &engineContext;
    dependencies.CdnUtility = _cdnUtility;
    dependencies.CdnRequest = _cdnRequest;
    dependencies.Version = VersionOrLowest();
    dependencies.DiskSpaceResolver = _spaceResolver;
    _bundleLoaders = Bundles::BundlesLoaderInitializer::CreateLoaders(dependencies);
    Built("BundleLoaders");

    Manager::LoadingService::Dependencies loading;
    loading.bundlesLoader = DefaultBundlesLoader();
    loading.diskSpace = _spaceResolver;
    loading.game = std::make_shared<GameLoadingCollaborators>();
    _loadingService = std::make_shared<Manager::LoadingService>(std::move(loading));
    Built("LoadingService");
    _internetWatcher = std::make_shared<Common::InternetWatcher>();
    Built("InternetWatcher");
    Common::InternetWatcher::SetServices(InternetWatcherServices());

    _advertisingIdResolver = std::make_shared<Analytics::AdvertisingIdResolver>(Analytics::AdvertisingIdResolver::Settings{
        [] { return true; }, Logging::LogInitializer::LogCallback(QF::Utils::Logger::LogTag::Analytics),
        Logging::LogInitializer::LogFormatCallback(QF::Utils::Logger::LogTag::Analytics),
        Logging::LogInitializer::LogExceptionCallback()});
    Built("AdvertisingIdResolver");
    BuildWindowManager();
    Built("WindowManager");

    // Crash reports carry the device's id once the crash-report logger runs.
    if (CustomCrashlyticsLogger()) {
        if (auto* engine = engine::Engine::TryCurrent())
            Firebase::Crashlytics::Instance().SetUserId(engine->Device().UniqueIdentifier());
    }
    _devicePlatform = DevicePlatform(Configs::Identity());
    GameAnalytics().SetUserProperty("device_platform", _devicePlatform);
    Built("DevicePlatform");
    _adSystem = Ads::AdSystemInitializer::InitAdSystem([this](const std::string& address) { OnIpResolved(address); });
    Built("AdSystem");

    // The engine's low-memory notification is the platform's critical level.
    if ((_lowMemoryEngine = engine::Engine::TryCurrent()))
        _lowMemoryConnection =
            _lowMemoryEngine->App().LowMemory.Connect([] { OnMemoryUsageChanged(MemoryUsageLevel::Critical); });
    Built("MemoryHandler");
}

HearthmereContext::~HearthmereContext() {
    Common::InternetWatcher::SetServices({});
    if (Core::Configs::VevovivOrididOdariv::Current() == _configsLoader.get())
        Core::Configs::VevovivOrididOdariv::SetCurrent(nullptr);
    auto& abTests = Core::Controller::AbTestServices::Current();
    if (abTests.Web == _requestManager.get()) abTests.Web = nullptr;
    // Only while the engine it subscribed to still runs.
    if (_lowMemoryEngine && engine::Engine::TryCurrent() == _lowMemoryEngine)
        _lowMemoryEngine->App().LowMemory.Disconnect(_lowMemoryConnection);
}

void HearthmereContext::BuildWindowManager() {
    using Common::UI::WindowManagerInitializer;
    auto setup = WindowManagerInitializer::CreateSetup();
    auto canvas = WindowManagerInitializer::CreateCanvas();
    auto cache = WindowManagerInitializer::CreateCache(canvas);
    _windowContentLoader = WindowManagerInitializer::CreateLoader(EngineContext(), DefaultBundlesLoader(), setup, cache);
    _windowManager = WindowManagerInitializer::CreateManager(_windowContentLoader, cache, canvas);
}

std::shared_ptr<Bundles::TrackBundlesLoader> HearthmereContext::DefaultBundlesLoader() const {
    const auto found = _bundleLoaders.find(Bundles::BundleTrack::Default);
    return found == _bundleLoaders.end() ? nullptr : found->second;
}

Analytics::GameAnalytics& HearthmereContext::GameAnalytics() const { return Analytics::GameAnalytics::Instance(); }

std::shared_ptr<QF::CrashlyticsSupport::CrashlyticsLogger> HearthmereContext::CustomCrashlyticsLogger() const {
    auto composite = std::dynamic_pointer_cast<Logging::CompositeExtendedLogger>(Logger());
    return composite ? composite->TryGetLogger<QF::CrashlyticsSupport::CrashlyticsLogger>() : nullptr;
}

std::shared_ptr<QF::Core::ConfigSerializer::CustomXmlParser> HearthmereContext::GetConfigParser() {
    return Instance().ConfigParser();
}

std::shared_ptr<QF::Core::ConfigSerializer::CustomXmlSerializer> HearthmereContext::GetConfigSerializer() {
    return Instance().ConfigSerializer();
}

QF::Utils::EngineContext& HearthmereContext::EngineContext() { return QF::Utils::EngineContext::Instance(); }

void HearthmereContext::SetAsDeprecatedVersion() {
    if (auto* state = Core::State::GameState::Instance()) state->VersionController().SetForceDeprecatedFlag(true);
}

// Analytics takes the address once its delivery is in place; the in-house ad
// system that resolves it is switched off meanwhile.
void HearthmereContext::OnIpResolved(const std::string&) {}

void HearthmereContext::OnMemoryUsageChanged(MemoryUsageLevel level) {
    if (level != MemoryUsageLevel::Critical) return;
    const float usedMb = static_cast<float>(ResidentBytes()) / 1024.0f / 1024.0f;
    Log::TraceErrorFormat(DarividIvuDov::Gameplay,
                          "Critical memory warning: {0} MB in use, forcing a full memory collection", usedMb);
    engine::Memory::CollectGarbage();
}

std::string HearthmereContext::BasePlatformText(engine::RuntimePlatform platform) {
    switch (platform) {
        case engine::RuntimePlatform::IPhonePlayer: return "IOS";
        case engine::RuntimePlatform::Android: return "Android";
        case engine::RuntimePlatform::Desktop: break;
    }
    return "Unknown";
}

std::string HearthmereContext::StoreAbbreviation(engine::RuntimePlatform platform, engine::StoreFlavour store) {
    if (platform == engine::RuntimePlatform::IPhonePlayer) return "AS";
    switch (store) {
        case engine::StoreFlavour::GooglePlay: return "GP";
        case engine::StoreFlavour::Amazon: return "Amazon";
        default: return "Unknown";
    }
}

std::string HearthmereContext::DevicePlatform(const engine::RuntimeIdentity& identity) {
    return BasePlatformText(identity.platform) + "_" + StoreAbbreviation(identity.platform, identity.store);
}

}  // namespace Dozered::Context
