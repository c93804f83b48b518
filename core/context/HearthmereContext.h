#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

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
namespace QF::Web {
class WebRequestManager;
}
namespace Dozered::Core::Configs {
class VevovivOrididOdariv;
}
namespace Dozered::Common {
class InternetWatcher;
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
    // The framework's own services, as the service builder registered them; none before.
    std::shared_ptr<QF::Core::ConfigSerializer::CustomXmlParser> ConfigParser() const {
        return Get<QF::Core::ConfigSerializer::CustomXmlParser>();
    }
    std::shared_ptr<QF::Core::ConfigSerializer::CustomXmlSerializer> ConfigSerializer() const {
        return Get<QF::Core::ConfigSerializer::CustomXmlSerializer>();
    }
    std::shared_ptr<QF::Web::WebRequestManager> RequestManager() const { return Get<QF::Web::WebRequestManager>(); }
    std::shared_ptr<const QF::Utils::Serializers::IJsonSerializer> JsonSerializer() const {
        return Get<const QF::Utils::Serializers::IJsonSerializer>();
    }
    // None when the configuration loader could not be built.
    std::shared_ptr<Core::Configs::VevovivOrididOdariv> ConfigsLoader() const {
        return Get<Core::Configs::VevovivOrididOdariv>();
    }
    std::shared_ptr<Common::InternetWatcher> InternetWatcher() const { return Get<Common::InternetWatcher>(); }

    // Any service, found by its class: those of the libraries above the
    // framework (content delivery, loading, windows, ads) are known to the
    // composition that builds them, not to the context. None when not built.
    template <class T>
    std::shared_ptr<T> Get() const {
        return _services.Get<T>();
    }
    // Puts in (or, with null, takes out) the service found as T; one already
    // there keeps its place in the order the services end in.
    template <class T>
    void Set(std::shared_ptr<T> service) {
        _services.Set(std::move(service));
    }
    // Its context keys; none when crash reporting does not run.
    static std::shared_ptr<ICrashReportKeys> CrashReportKeys();
    // What adds loggers to the application logger, run when the class is
    // first used (at once when it already was). Set once, at program start,
    // on the main thread: the composite is read without a lock.
    static void SetLoggerSetUp(std::function<void(Logging::CompositeExtendedLogger&)> setUp);
    static bool HasLoggerSetUp();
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
        std::string devicePlatform;
        engine::Engine* lowMemoryEngine = nullptr;
        uint64_t lowMemoryConnection = 0;
        std::vector<std::string> buildOrder;

        Services() = default;
        Services(const Services&) = delete;
        Services& operator=(const Services&) = delete;
        // The services end in the reverse of the order they were put in.
        ~Services() {
            while (!byType.empty()) byType.pop_back();
        }

        // The service builder records each step as it finishes it.
        void Built(const char* step) { buildOrder.emplace_back(step); }

        template <class T>
        void Set(std::shared_ptr<T> service) {
            using Plain = std::remove_const_t<T>;
            const Key key = KeyOf<Plain>();
            for (auto it = byType.begin(); it != byType.end(); ++it) {
                if (it->first != key) continue;
                if (service) it->second = std::const_pointer_cast<Plain>(std::move(service));
                else byType.erase(it);
                return;
            }
            if (service) byType.emplace_back(key, std::const_pointer_cast<Plain>(std::move(service)));
        }
        template <class T>
        std::shared_ptr<T> Get() const {
            using Plain = std::remove_const_t<T>;
            for (const auto& [key, service] : byType)
                if (key == KeyOf<Plain>()) return std::static_pointer_cast<Plain>(service);
            return nullptr;
        }

    private:
        // One key per class, which a declaration of the class is enough for
        // (a writable object of its own, which no linker folds with another).
        using Key = const void*;
        template <class T>
        static Key KeyOf() {
            static char key;
            return &key;
        }

        // In the order they were put in.
        std::vector<std::pair<Key, std::shared_ptr<void>>> byType;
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
    static bool HasServiceBuilder();

    ~HearthmereContext();

private:
    HearthmereContext();

    Services _services;
};

}  // namespace Dozered::Context
