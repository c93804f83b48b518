/*
 * Finds the application's context class through the type registry, copies its static properties
 * into one Values object and serves the accessors from that. The first accessor call does the
 * reading under a mutex; later calls take a lock-free path through an atomic pointer. Reset drops
 * the object, which makes the next accessor read again.
 */
#include "foundation/util/ProjectContextResolver.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace QF::Context {
namespace {

struct Values {
    std::shared_ptr<const VersionInfo> version;
    std::optional<Utils::Logger::LogTagTable> logTags;
    std::shared_ptr<Utils::Logger::Extended::IExtendedLogger> logger;
    std::shared_ptr<const Utils::Enums::EnumSettings> enumSettings;
    std::shared_ptr<Storage::IDeviceStorage> deviceStorage;
    std::string logRoot;
};

// The pointer form of any_cast yields null on a mismatch instead of throwing. The match is on the
// exact type: a stored shared_ptr<VersionInfo> would not be found as shared_ptr<const
// VersionInfo>, which is why ProjectContextType converts before storing.
template <typename T>
T Read(const Utils::Reflection::TypeInfo& type, const char* name) {
    auto value = type.GetStaticProperty(name);
    if (!value) return T{};
    const T* typed = std::any_cast<T>(&*value);
    return typed ? *typed : T{};
}

Values Resolve() {
    Values values;
    const auto candidates = Utils::Reflection::TypeProvider::LookupTypes([](const Utils::Reflection::TypeInfo& t) {
        return t.IsClass() && !t.IsAbstract() && t.Is<IProjectContext>() && t.Id() != typeid(IProjectContext);
    });
    if (candidates.empty()) return values;
    const auto& context = candidates.front();
    values.version = Read<std::shared_ptr<const VersionInfo>>(context, "Version");
    // Not read through Read, whose T{} would make a missing property look like an empty table;
    // here logTags stays nullopt.
    if (auto tags = context.GetStaticProperty("LogTags"))
        if (auto* table = std::any_cast<Utils::Logger::LogTagTable>(&*tags)) values.logTags = *table;
    values.logger = Read<std::shared_ptr<Utils::Logger::Extended::IExtendedLogger>>(context, "Logger");
    values.enumSettings = Read<std::shared_ptr<const Utils::Enums::EnumSettings>>(context, "EnumSettings");
    values.deviceStorage = Read<std::shared_ptr<Storage::IDeviceStorage>>(context, "DeviceStorage");
    values.logRoot = Read<std::string>(context, "LogRoot");
    return values;
}

std::atomic<const Values*> g_ready{nullptr};
// Recursive because a property getter may call an accessor while this thread already holds the
// lock in Resolved.
std::recursive_mutex g_mutex;
std::unique_ptr<Values> g_values;
bool g_resolving = false;

// Resolves once; other threads wait for it. A property getter of the context
// that reaches back into the resolver on the same thread sees every value
// absent instead of deadlocking.
const Values& Resolved() {
    if (const Values* values = g_ready.load(std::memory_order_acquire)) return *values;
    std::lock_guard lock(g_mutex);
    // Another thread may have published the values while this one waited for the mutex.
    if (const Values* values = g_ready.load(std::memory_order_acquire)) return *values;
    static const Values none;
    // Only the resolving thread can get here with the flag set, as it holds the mutex. The empty
    // values are returned but not published.
    if (g_resolving) return none;
    g_resolving = true;
    Values resolved;
    try {
        resolved = Resolve();
    } catch (...) {
        // Left set, the flag would make later calls return the empty values; cleared, the next
        // call tries again.
        g_resolving = false;
        throw;
    }
    g_resolving = false;
    g_values = std::make_unique<Values>(std::move(resolved));
    // Published only once the object is complete; the release store pairs with the acquire loads
    // above.
    g_ready.store(g_values.get(), std::memory_order_release);
    return *g_values;
}

}  // namespace

std::shared_ptr<const VersionInfo> ProjectContextResolver::Version() { return Resolved().version; }

std::optional<Utils::Logger::LogTagTable> ProjectContextResolver::LogTags() { return Resolved().logTags; }

std::shared_ptr<Utils::Logger::Extended::IExtendedLogger> ProjectContextResolver::Logger() { return Resolved().logger; }

std::shared_ptr<const Utils::Enums::EnumSettings> ProjectContextResolver::EnumSettings() {
    return Resolved().enumSettings;
}

std::shared_ptr<Storage::IDeviceStorage> ProjectContextResolver::DeviceStorage() { return Resolved().deviceStorage; }

std::string ProjectContextResolver::LogRoot() { return Resolved().logRoot; }

void ProjectContextResolver::Reset() {
    std::lock_guard lock(g_mutex);
    g_ready.store(nullptr, std::memory_order_release);
    g_values.reset();
}

}  // namespace QF::Context
