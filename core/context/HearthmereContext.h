#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/mapper/BundleTag.h"
#include "values/BundleTrack.h"
#include "values/CdnMode.h"
#include "engine/device/RuntimeIdentity.h"
#include "foundation/files/IDeviceStorage.h"
#include "foundation/logging/IExtendedLogger.h"
#include "foundation/logging/LogTagTable.h"
#include "foundation/util/EnumSettings.h"
#include "foundation/util/IProjectContext.h"
#include "foundation/util/VersionInfo.h"

namespace QF::Utils {
class EngineContext;
}
namespace engine {
class Engine;
}
namespace QF::Utils::Serializers {
class IJsonSerializer;
}  // namespace QF::Utils::Serializers
namespace QF::Core::ConfigSerializer {
class CustomXmlParser;
class CustomXmlSerializer;
}  // namespace QF::Core::ConfigSerializer
namespace QF::CDN {
template <typename TMode>
class CdnSettings;
template <typename TMode>
class CdnUtility;
class CdnRequest;
}  // namespace QF::CDN
namespace QF::Web {
class WebRequestManager;
}
namespace QF::Bundles {
class IBundlesLoader;
class DiskSpaceResolver;
template <typename TTag>
class IBundlesLoaderT;
}  // namespace QF::Bundles
namespace Dozered::Core::Configs {
class VevovivOrididOdariv;
}
namespace Dozered::Manager {
class LoadingService;
}
namespace Dozered::Common {
class InternetWatcher;
}
namespace Dozered::Common::UI {
class IWindowContentLoader;
class WindowManager;
}  // namespace Dozered::Common::UI
namespace QF::Analytics::AdvertisingId {
class AdvertisingIdResolver;
}
namespace Dozered::Ads {
class IAdSystem;
}
namespace Dozered::Logging {
class CompositeExtendedLogger;
}
namespace Dozered::Context {
class ICrashReportKeys;
}

namespace Dozered::Context {

// How much memory the platform says the application uses.
enum class MemoryUsageLevel { Low = 0, Medium = 1, High = 2, Critical = 3 };

// The one application context: made on first use, kept for the process, it
// builds every process-wide service in one fixed order. The static members are
// what the framework reads when it starts logging.
class HearthmereContext final : public QF::Context::IProjectContext {
public:
    // The client's own version text.
    static constexpr const char* ApplicationVersionText = "1.19.1.37";
    // The version text an iPhone reports whatever the application's own is.
    static constexpr const char* IPhoneVersionText = "1.19.1.37";

    // The content library's loaders by track (its TrackBundlesLoaders).
    using BundleLoaderMap =
        std::map<Dozered::Bundles::BundleTrack, std::shared_ptr<QF::Bundles::IBundlesLoaderT<Dozered::Bundles::BundleTag>>>;

    static HearthmereContext& Instance();
    // None until something first reads Instance().
    static HearthmereContext* TryInstance();
    // Tests: drops the instance, so the next read builds a new one.
    static void ResetForTests();

    static std::shared_ptr<const QF::Context::VersionInfo> Version();
    static std::string VersionText(engine::RuntimePlatform platform);
    static std::shared_ptr<QF::Utils::Logger::Extended::IExtendedLogger> Logger();
    static std::shared_ptr<const QF::Utils::Enums::EnumSettings> EnumSettings();
    static std::string LogRoot() { return "_AUTOBUILD_LOGS"; }
    static std::shared_ptr<QF::Storage::IDeviceStorage> DeviceStorage();
    static QF::Utils::Logger::LogTagTable LogTags();

    // Makes this the project context the framework reads, and sends errors of
    // flows nobody awaited to the game's log. Once, at program start.
    static void RegisterProjectContext();

    // A base CDN address (scheme and host) every content download uses instead
    // of the build's hosts; set before the instance is built. Empty: the build's.
    static void SetBaseCdnOverride(std::string baseCdn);
    static const std::string& BaseCdnOverride();

    // "device_platform": the base platform text, "_", the store abbreviation.
    static std::string BasePlatformText(engine::RuntimePlatform platform);
    static std::string StoreAbbreviation(engine::RuntimePlatform platform, engine::StoreFlavour store);
    static std::string DevicePlatform(const engine::RuntimeIdentity& identity);

    static std::shared_ptr<QF::Core::ConfigSerializer::CustomXmlParser> GetConfigParser();
    static std::shared_ptr<QF::Core::ConfigSerializer::CustomXmlSerializer> GetConfigSerializer();

    // Looked up on use: the hub lives with the engine that runs.
    static QF::Utils::EngineContext& EngineContext();
    const std::shared_ptr<QF::CDN::CdnSettings<CdnMode>>& CdnSettings() const { return _services.cdnSettings; }
    const std::shared_ptr<QF::Core::ConfigSerializer::CustomXmlParser>& ConfigParser() const {
        return _services.configParser;
    }
    const std::shared_ptr<QF::Core::ConfigSerializer::CustomXmlSerializer>& ConfigSerializer() const {
        return _services.configSerializer;
    }
    const std::shared_ptr<QF::CDN::CdnUtility<CdnMode>>& CdnUtility() const { return _services.cdnUtility; }
    const std::shared_ptr<QF::Web::WebRequestManager>& RequestManager() const { return _services.requestManager; }
    const std::shared_ptr<QF::CDN::CdnRequest>& CdnRequest() const { return _services.cdnRequest; }
    const std::shared_ptr<const QF::Utils::Serializers::IJsonSerializer>& JsonSerializer() const {
        return _services.jsonSerializer;
    }
    // None when the configuration loader could not be built.
    const std::shared_ptr<Core::Configs::VevovivOrididOdariv>& ConfigsLoader() const { return _services.configsLoader; }
    const std::shared_ptr<QF::Bundles::DiskSpaceResolver>& SpaceResolver() const { return _services.spaceResolver; }
    const BundleLoaderMap& BundleLoaders() const { return _services.bundleLoaders; }
    std::shared_ptr<QF::Bundles::IBundlesLoaderT<Dozered::Bundles::BundleTag>> DefaultBundlesLoader() const;
    const std::shared_ptr<Manager::LoadingService>& LoadingService() const { return _services.loadingService; }
    const std::shared_ptr<Common::InternetWatcher>& InternetWatcher() const { return _services.internetWatcher; }
    void SetInternetWatcher(std::shared_ptr<Common::InternetWatcher> watcher) {
        _services.internetWatcher = std::move(watcher);
    }
    const std::shared_ptr<QF::Analytics::AdvertisingId::AdvertisingIdResolver>& AdvertisingIdResolver() const {
        return _services.advertisingIdResolver;
    }
    const std::shared_ptr<Common::UI::IWindowContentLoader>& WindowContentLoader() const {
        return _services.windowContentLoader;
    }
    void SetWindowContentLoader(std::shared_ptr<Common::UI::IWindowContentLoader> loader) {
        _services.windowContentLoader = std::move(loader);
    }
    const std::shared_ptr<Common::UI::WindowManager>& WindowManager() const { return _services.windowManager; }
    void SetWindowManager(std::shared_ptr<Common::UI::WindowManager> manager) {
        _services.windowManager = std::move(manager);
    }
    const std::shared_ptr<Ads::IAdSystem>& AdSystem() const { return _services.adSystem; }
    // Its context keys; none when crash reporting does not run.
    static std::shared_ptr<ICrashReportKeys> CrashReportKeys();
    // What adds loggers to the application logger, run when the class is
    // first used (at once when it already was). Set once, at program start,
    // on the main thread: the composite is read without a lock.
    static void SetLoggerSetUp(std::function<void(Logging::CompositeExtendedLogger&)> setUp);
    const std::string& DevicePlatformProperty() const { return _services.devicePlatform; }
    // What the service builder built, in the order it built it: each step may use
    // the ones before, so the order is part of what the context promises.
    const std::vector<std::string>& BuildOrder() const { return _services.buildOrder; }

    // When the loaded save comes from a newer client.
    void SetAsDeprecatedVersion();
    // Critical: one error and one forced collection; other levels nothing.
    static void OnMemoryUsageChanged(MemoryUsageLevel level);

    // The instance's services, as the service builder makes and ends them; the
    // accessors above read them.
    struct Services {
        std::shared_ptr<QF::CDN::CdnSettings<CdnMode>> cdnSettings;
        std::shared_ptr<QF::Core::ConfigSerializer::CustomXmlParser> configParser;
        std::shared_ptr<QF::Core::ConfigSerializer::CustomXmlSerializer> configSerializer;
        std::shared_ptr<QF::CDN::CdnUtility<CdnMode>> cdnUtility;
        std::shared_ptr<QF::Web::WebRequestManager> requestManager;
        std::shared_ptr<QF::CDN::CdnRequest> cdnRequest;
        std::shared_ptr<const QF::Utils::Serializers::IJsonSerializer> jsonSerializer;
        std::shared_ptr<Core::Configs::VevovivOrididOdariv> configsLoader;
        std::shared_ptr<QF::Bundles::DiskSpaceResolver> spaceResolver;
        BundleLoaderMap bundleLoaders;
        std::shared_ptr<Manager::LoadingService> loadingService;
        std::shared_ptr<Common::InternetWatcher> internetWatcher;
        std::shared_ptr<QF::Analytics::AdvertisingId::AdvertisingIdResolver> advertisingIdResolver;
        std::shared_ptr<Common::UI::IWindowContentLoader> windowContentLoader;
        std::shared_ptr<Common::UI::WindowManager> windowManager;
        std::shared_ptr<Ads::IAdSystem> adSystem;
        std::string devicePlatform;
        engine::Engine* lowMemoryEngine = nullptr;
        uint64_t lowMemoryConnection = 0;
        std::vector<std::string> buildOrder;

        // The service builder records each step as it finishes it.
        void Built(const char* step) { buildOrder.emplace_back(step); }
    };
    // How the instance's services are built when it is made and ended with it:
    // the builder alone is handed the services to fill. The composition library
    // installs it before the first Instance(); without one an instance has no
    // services.
    struct ServiceBuilder {
        std::function<void(HearthmereContext&, Services&)> build;
        std::function<void(HearthmereContext&, Services&)> tearDown;
    };
    static void SetServiceBuilder(ServiceBuilder builder);

    ~HearthmereContext();

private:
    HearthmereContext();

    Services _services;
};

}  // namespace Dozered::Context
