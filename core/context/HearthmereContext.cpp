#include "core/context/HearthmereContext.h"

#include "core/context/Configs.h"
#include "core/logging/CompositeExtendedLogger.h"
#include "core/logging/DarividIvuDov.h"
#include "core/utils/JsonUtils.h"
#include "engine/async/UnobservedErrors.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/files/PreferencesStorage.h"
#include "foundation/logging/Log.h"
#include "foundation/util/ProjectContextResolver.h"
#include "foundation/util/TypeProvider.h"

namespace Dozered::Context {

namespace {
// Set up once, before the instance exists: what the framework reads when it starts.
struct ClassSetUp {
    std::shared_ptr<const QF::Context::VersionInfo> version;
    std::shared_ptr<QF::Utils::Logger::Extended::IExtendedLogger> logger;
    std::shared_ptr<const QF::Utils::Enums::EnumSettings> enumSettings;
    std::shared_ptr<QF::Storage::IDeviceStorage> deviceStorage;

    ClassSetUp() {
        if (auto parsed = QF::Context::VersionInfo::FromString(HearthmereContext::ApplicationVersionText)) {
            version = std::make_shared<const QF::Context::VersionInfo>(*parsed);
        }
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
}  // namespace

std::shared_ptr<const QF::Context::VersionInfo> HearthmereContext::Version() { return Statics().version; }
std::shared_ptr<QF::Utils::Logger::Extended::IExtendedLogger> HearthmereContext::Logger() { return Statics().logger; }
std::shared_ptr<const QF::Utils::Enums::EnumSettings> HearthmereContext::EnumSettings() {
    return Statics().enumSettings;
}
std::shared_ptr<QF::Storage::IDeviceStorage> HearthmereContext::DeviceStorage() { return Statics().deviceStorage; }
QF::Utils::Logger::LogTagTable HearthmereContext::LogTags() { return DarividIvuDov::Table(); }

void HearthmereContext::RegisterProjectContext() {
    QF::Utils::Reflection::TypeProvider::Register(
        QF::Context::ProjectContextType<HearthmereContext>("Dozered.Context.HearthmereContext", "Hearthmere"));
    QF::Context::ProjectContextResolver::Reset();
    engine::UnobservedErrors::SetHandler(
        [](std::exception_ptr error) { QF::Utils::Logger::Log::TraceException(std::move(error), true); });
}

HearthmereContext& HearthmereContext::Instance() {
    static HearthmereContext* instance = new HearthmereContext();  // never destroyed
    return *instance;
}

HearthmereContext::HearthmereContext() {
    // The save documents' serializer: every save, load and cloud copy goes through it.
    _jsonSerializer = Utils::JsonUtils::SharedSerializer();
    _devicePlatform = DevicePlatform(Configs::Identity());
}

QF::Utils::EngineContext& HearthmereContext::EngineContext() { return QF::Utils::EngineContext::Instance(); }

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
