/*
 * Keeps two layers of process-wide state behind function-local statics. The class setup (version,
 * logger, enum settings, device storage) is made by Statics() when one of its parts is first read,
 * and needs no instance. The context instance is made by Instance(); the installed builder fills
 * its services, and the destructor hands them to the matching tear-down. The CDN override and the
 * service builder therefore go in before the first Instance(). Of all this state, only the class
 * setup's slot is guarded by a lock.
 */
#include "core/context/HearthmereContext.h"

#include <unistd.h>

#include <fstream>
#include <mutex>

#include "core/context/Configs.h"
#include "core/context/HearthmereContextReset.h"
#include "core/controller/VersionController.h"
#include "core/context/CrashReportKeys.h"
#include "core/logging/CompositeExtendedLogger.h"
#include "values/DarividIvuDov.h"
#include "core/state/GameState.h"
#include "engine/async/UnobservedErrors.h"
#include "engine/core/Memory.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/files/PreferencesStorage.h"
#include "foundation/logging/Log.h"
#include "foundation/util/ProjectContextResolver.h"
#include "foundation/util/TypeProvider.h"

namespace Dozered::Context {

using QF::Utils::Logger::Log;

namespace {
std::function<void(Dozered::Logging::CompositeExtendedLogger&)>& LoggerSetUp() {
    static std::function<void(Dozered::Logging::CompositeExtendedLogger&)> setUp;
    return setUp;
}

// Set up once, before the instance exists: what the framework reads when it starts.
// Tests drop it after each test (ResetHearthmereContextSetUpForTests), so that each one starts
// the crash reporter and the device storage as the program's start does.
struct ClassSetUp {
    std::shared_ptr<const QF::Context::VersionInfo> version;
    std::shared_ptr<QF::Utils::Logger::Extended::IExtendedLogger> logger;
    std::shared_ptr<const QF::Utils::Enums::EnumSettings> enumSettings;
    std::shared_ptr<QF::Storage::IDeviceStorage> deviceStorage;

    ClassSetUp() {
        // The version stays null when the text does not parse, so readers of Version() must allow
        // for null.
        if (auto parsed = QF::Context::VersionInfo::FromString(HearthmereContext::VersionText(Configs::Identity().platform))) {
            version = std::make_shared<const QF::Context::VersionInfo>(*parsed);
        }
        // Crash reporting joins through ExtendLogger when the platform has it; elsewhere the composite stays empty.
        auto composite = std::make_shared<Dozered::Logging::CompositeExtendedLogger>();
        // This setup is not in the slot yet, so the hook must work on the composite it is handed
        // and not go through Logger().
        if (LoggerSetUp()) LoggerSetUp()(*composite);
        logger = std::move(composite);
        enumSettings = std::make_shared<const QF::Utils::Enums::EnumSettings>(
            std::nullopt, std::string("Assets/Scripts/Utils/Enums/Shortcuts/"));
        deviceStorage = std::make_shared<QF::Storage::PreferencesStorage>();
    }
};

// Held just to read, fill or empty the slot, not while a setup is being made.
std::mutex& ClassSetUpLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<const ClassSetUp>& ClassSetUpSlot() {
    static std::shared_ptr<const ClassSetUp> setUp;
    return setUp;
}

// The setup made so far, or null.
std::shared_ptr<const ClassSetUp> MadeClassSetUp() {
    std::lock_guard lock(ClassSetUpLock());
    return ClassSetUpSlot();
}

// Two threads may both find the slot empty and each make a setup. The second check, under the
// lock, keeps the first one stored, and both callers return that one. The loser's copy is dropped
// after the lock is released, because fresh is declared before lock.
std::shared_ptr<const ClassSetUp> Statics() {
    if (auto made = MadeClassSetUp()) return made;
    // Made outside the lock: making it starts the crash reporter, which may log.
    auto fresh = std::make_shared<const ClassSetUp>();
    std::lock_guard lock(ClassSetUpLock());
    auto& slot = ClassSetUpSlot();
    if (!slot) slot = std::move(fresh);
    return slot;
}

std::unique_ptr<HearthmereContext>& Slot() {
    static std::unique_ptr<HearthmereContext> instance;
    return instance;
}

std::string& CdnOverride() {
    static std::string baseCdn;
    return baseCdn;
}

HearthmereContext::ServiceBuilder& Builder() {
    static HearthmereContext::ServiceBuilder builder;
    return builder;
}

// The process's resident memory, for the critical-memory report.
uint64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t pages = 0, resident = 0;
    // The first two fields of statm are total and resident size, both in pages: 25,600 resident
    // pages of 4,096 bytes give 104,857,600 bytes. Where the file cannot be read the result is 0.
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

std::shared_ptr<const QF::Context::VersionInfo> HearthmereContext::Version() { return Statics()->version; }
std::shared_ptr<QF::Utils::Logger::Extended::IExtendedLogger> HearthmereContext::Logger() { return Statics()->logger; }

// Makes the class setup if there is none yet. The cast is needed because Logger() gives out only
// the interface.
std::shared_ptr<ICrashReportKeys> HearthmereContext::CrashReportKeys() {
    auto composite = std::dynamic_pointer_cast<Logging::CompositeExtendedLogger>(Logger());
    return composite ? composite->TryGetLogger<ICrashReportKeys>() : nullptr;
}

void HearthmereContext::SetLoggerSetUp(std::function<void(Logging::CompositeExtendedLogger&)> setUp) {
    // Kept for a setup made anew; one already made gets it now.
    LoggerSetUp() = setUp;
    // The static cast holds because the ClassSetUp constructor puts nothing but a composite into
    // logger. An empty hook affects later setups only; the loggers already added stay.
    if (const auto made = MadeClassSetUp(); made && setUp)
        setUp(*std::static_pointer_cast<Logging::CompositeExtendedLogger>(made->logger));
}

bool HearthmereContext::HasLoggerSetUp() { return static_cast<bool>(LoggerSetUp()); }

void ResetHearthmereContextSetUpForTests() {
    {
        // The inner block releases the lock before the resolver is called. The logger hook is
        // kept, so the next setup runs it again; the instance is left to ResetForTests.
        std::lock_guard lock(ClassSetUpLock());
        ClassSetUpSlot().reset();
    }
    // The framework's reading of the context holds the old setup's parts.
    QF::Context::ProjectContextResolver::Reset();
}
std::shared_ptr<const QF::Utils::Enums::EnumSettings> HearthmereContext::EnumSettings() {
    return Statics()->enumSettings;
}
std::shared_ptr<QF::Storage::IDeviceStorage> HearthmereContext::DeviceStorage() { return Statics()->deviceStorage; }
QF::Utils::Logger::LogTagTable HearthmereContext::LogTags() { return DarividIvuDov::Table(); }

std::string HearthmereContext::VersionText(engine::RuntimePlatform platform) {
    return platform == engine::RuntimePlatform::IPhonePlayer ? IPhoneVersionText : ApplicationVersionText;
}

void HearthmereContext::RegisterProjectContext() {
    QF::Utils::Reflection::TypeProvider::Register(
        QF::Context::ProjectContextType<HearthmereContext>("Dozered.Context.HearthmereContext", "Hearthmere"));
    // Comes after Register, so that the resolver's next reading finds the type just registered.
    QF::Context::ProjectContextResolver::Reset();
    engine::UnobservedErrors::SetHandler([](std::exception_ptr error) { Log::TraceException(std::move(error), true); });
}

// Trailing slashes go, so that a path starting with one can be appended: "host//" becomes "host",
// and a lone "/" becomes empty, which means no override.
void HearthmereContext::SetBaseCdnOverride(std::string baseCdn) {
    while (!baseCdn.empty() && baseCdn.back() == '/') baseCdn.pop_back();
    CdnOverride() = std::move(baseCdn);
}

const std::string& HearthmereContext::BaseCdnOverride() { return CdnOverride(); }

void HearthmereContext::SetServiceBuilder(ServiceBuilder builder) { Builder() = std::move(builder); }
// Asks for both halves, while the constructor and destructor each check just the half they run.
bool HearthmereContext::HasServiceBuilder() { return Builder().build && Builder().tearDown; }

HearthmereContext& HearthmereContext::Instance() {
    auto& slot = Slot();
    // The slot stays null until the constructor returns, so a build step must use the context it
    // is passed: calling Instance() from there would start a second one. If the build throws, the
    // slot remains empty and the next call tries again.
    if (!slot) slot.reset(new HearthmereContext());
    return *slot;
}

HearthmereContext* HearthmereContext::TryInstance() { return Slot().get(); }

void HearthmereContext::ResetForTests() {
    // The pointer is cleared before the old instance is destroyed, so TryInstance() already gives
    // null during tear-down.
    Slot().reset();
}

HearthmereContext::HearthmereContext() {
    if (Builder().build) Builder().build(*this, _services);
}

HearthmereContext::~HearthmereContext() {
    // Runs while the services are still there; whatever it leaves in them ends afterwards, last
    // put in first.
    if (Builder().tearDown) Builder().tearDown(*this, _services);
}

std::shared_ptr<QF::Core::ConfigSerializer::CustomXmlParser> HearthmereContext::GetConfigParser() {
    return Instance().ConfigParser();
}

std::shared_ptr<QF::Core::ConfigSerializer::CustomXmlSerializer> HearthmereContext::GetConfigSerializer() {
    return Instance().ConfigSerializer();
}

QF::Utils::EngineContext& HearthmereContext::EngineContext() { return QF::Utils::EngineContext::Instance(); }

void HearthmereContext::SetAsDeprecatedVersion() {
    // With no game state the call does nothing, and the flag is not kept for later.
    if (auto* state = Core::State::GameState::Instance())
        state->Require<Core::Controller::VersionController>().SetForceDeprecatedFlag(true);
}

void HearthmereContext::OnMemoryUsageChanged(MemoryUsageLevel level) {
    if (level != MemoryUsageLevel::Critical) return;
    // Measured before the collection, so the log shows the use that led to it.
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
    // Android with Google Play gives Android_GP, an iPhone gives IOS_AS whatever its store
    // flavour, and a desktop with the Amazon flavour gives Unknown_Amazon.
    return BasePlatformText(identity.platform) + "_" + StoreAbbreviation(identity.platform, identity.store);
}

}  // namespace Dozered::Context
