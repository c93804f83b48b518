#pragma once

#include <memory>
#include <string>

#include "foundation/files/IDeviceStorage.h"
#include "foundation/json/IJsonSerializer.h"
#include "foundation/logging/IExtendedLogger.h"
#include "foundation/logging/LogTagTable.h"
#include "foundation/util/EnumSettings.h"
#include "foundation/util/IProjectContext.h"
#include "foundation/util/VersionInfo.h"
#include "engine/device/RuntimeIdentity.h"

namespace QF::Utils {
class EngineContext;
}

namespace Dozered::Context {

// The one application context: made on first use, kept for the process. The
// static members are what the framework reads when it starts logging.
class HearthmereContext final : public QF::Context::IProjectContext {
public:
    // The client's own version text.
    static constexpr const char* ApplicationVersionText = "1.19.1.37";

    static HearthmereContext& Instance();

    static std::shared_ptr<const QF::Context::VersionInfo> Version();
    static std::shared_ptr<QF::Utils::Logger::Extended::IExtendedLogger> Logger();
    static std::shared_ptr<const QF::Utils::Enums::EnumSettings> EnumSettings();
    static std::string LogRoot() { return "_AUTOBUILD_LOGS"; }
    static std::shared_ptr<QF::Storage::IDeviceStorage> DeviceStorage();
    static QF::Utils::Logger::LogTagTable LogTags();

    // Makes this the project context the framework reads, and sends errors of
    // flows nobody awaited to the game's log. Once, at program start.
    static void RegisterProjectContext();

    // "device_platform": the base platform text, "_", the store abbreviation.
    static std::string BasePlatformText(engine::RuntimePlatform platform);
    static std::string StoreAbbreviation(engine::RuntimePlatform platform, engine::StoreFlavour store);
    static std::string DevicePlatform(const engine::RuntimeIdentity& identity);

    // Looked up on use: the hub lives with the engine that runs.
    static QF::Utils::EngineContext& EngineContext();
    const std::shared_ptr<const QF::Utils::Serializers::IJsonSerializer>& JsonSerializer() const {
        return _jsonSerializer;
    }
    const std::string& DevicePlatformProperty() const { return _devicePlatform; }

private:
    HearthmereContext();

    std::shared_ptr<const QF::Utils::Serializers::IJsonSerializer> _jsonSerializer;
    std::string _devicePlatform;
};

}  // namespace Dozered::Context
