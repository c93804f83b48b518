/*
 * Builds the process-wide identity and settings once, on first use, and hands out references to
 * them. Identity and Current both go through GetBuilt, which works on one state object under its
 * mutex. The setters only record inputs, so they must run before the first use: once built, the
 * settings no longer change. ResetForTests drops the result and replaces the inputs.
 */
#include "core/context/Configs.h"

#include <cstdlib>
#include <memory>
#include <mutex>

#include "core/context/ServiceSettingLookup.h"
#include "engine/core/Engine.h"

namespace Dozered::Context {
namespace {

struct Built {
    engine::RuntimeIdentity identity;
    std::unique_ptr<ConfigSettings> settings;
};

struct ConfigsState {
    // Recursive, so a call to Identity made on the same thread while the lock is held does not
    // deadlock.
    std::recursive_mutex mutex;
    std::optional<engine::RuntimeIdentity> pendingIdentity;
    std::optional<std::filesystem::path> settingsPath;
    bool hasContentServer = true;
    std::unique_ptr<Built> built;
};

ConfigsState& TheState() {
    static ConfigsState state;
    return state;
}

ServiceSettings ReadServiceSettings(const ConfigsState& state) {
    // A path set in code wins over the environment variable; with neither, or an empty variable,
    // default settings are returned.
    if (state.settingsPath) return ServiceSettings::Load(*state.settingsPath);
    const char* fromEnvironment = std::getenv(ServiceSettings::PathVariable);
    if (fromEnvironment && *fromEnvironment) return ServiceSettings::Load(fromEnvironment);
    return {};
}

// The identity is fixed before the settings are built, so that every value
// that depends on the build type or platform sees the final one.
const Built& GetBuilt() {
    ConfigsState& state = TheState();
    std::lock_guard lock(state.mutex);
    if (!state.built) {
        auto built = std::make_unique<Built>();
        // A given identity wins over the engine's. With neither, the default identity is used and
        // kept, even if an engine starts later.
        if (state.pendingIdentity) {
            built->identity = *state.pendingIdentity;
        } else if (engine::Engine* running = engine::Engine::TryCurrent()) {
            built->identity = running->Identity();
        }
        // Stored before the settings are built, so that a nested Identity call finds the identity
        // instead of starting a second build.
        state.built = std::move(built);
        state.built->settings = std::make_unique<ConfigSettings>(state.built->identity, ReadServiceSettings(state),
                                                                  state.hasContentServer);
    }
    return *state.built;
}

}  // namespace

std::optional<std::string> FindServiceSetting(std::string_view name, std::string_view variant) {
    ConfigsState& state = TheState();
    std::lock_guard lock(state.mutex);
    // Reads the settings anew at each call and doesn't use the built ones, so a path set after the
    // build counts here.
    return ReadServiceSettings(state).Find(name, variant);
}

const engine::RuntimeIdentity& Configs::Identity() { return GetBuilt().identity; }

Common::ClientBuildType Configs::CurClientBuildType() {
    return Identity().build == engine::BuildType::Production ? Common::ClientBuildType::PRODUCTION
                                                             : Common::ClientBuildType::QA;
}

const ConfigSettings& Configs::Current() {
    const Built& built = GetBuilt();
    return *built.settings;
}

bool Configs::IsOldDevice(engine::RuntimePlatform platform, int systemMemoryMb) {
    const bool phone = platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
    // A phone with 3072 MB is old and one with 3073 is not; other platforms never are.
    return phone && systemMemoryMb < 3073;
}

bool Configs::IsOldDevice() {
    engine::Engine* running = engine::Engine::TryCurrent();
    if (!running) return false;
    return IsOldDevice(Identity().platform, running->Device().SystemMemorySizeMb());
}

void Configs::SetServiceSettingsPath(std::filesystem::path path) {
    ConfigsState& state = TheState();
    std::lock_guard lock(state.mutex);
    state.settingsPath = std::move(path);
}

void Configs::SetHasContentServer(bool hasContentServer) {
    ConfigsState& state = TheState();
    std::lock_guard lock(state.mutex);
    state.hasContentServer = hasContentServer;
}

void Configs::ResetForTests(std::optional<engine::RuntimeIdentity> identity) {
    ConfigsState& state = TheState();
    std::lock_guard lock(state.mutex);
    // References handed out by Identity and Current dangle from here on.
    state.built.reset();
    state.pendingIdentity = std::move(identity);
    state.settingsPath.reset();
    state.hasContentServer = true;
}

}  // namespace Dozered::Context
