#pragma once

#include <filesystem>
#include <memory>

#include "ads/system/history/AdSystemDeviceStateManager.h"
#include "ads/system/history/AdSystemGlobalStateManager.h"
#include "ads/system/resources/AdSystemResourceManager.h"
#include "ads/system/settings/AdSystemSettings.h"
#include "ads/system/state/AdSystemRuntimeState.h"
#include "ads/window/AdCommonSettings.h"

namespace Quillfern::AdSystem {

// The in-house ad system's state and file parts, joined in the order the ad
// system is built (runtime state, history, device state, resources) and
// shared by whatever stands over them. Nothing runs until Start.
struct AdSystemParts : std::enable_shared_from_this<AdSystemParts> {
    std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings;
    std::shared_ptr<const AdSystemSettings> systemSettings;
    std::shared_ptr<State::AdSystemRuntimeStateHolder> runtimeStateHolder;
    std::shared_ptr<History::AdSystemGlobalStateManager> globalStateManager;
    std::shared_ptr<History::AdSystemDeviceStateManager> deviceStateManager;
    std::shared_ptr<Resources::AdSystemResourceManager> resourceManager;

    static std::shared_ptr<AdSystemParts> Create(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                                 std::shared_ptr<const AdSystemSettings> systemSettings,
                                                 std::filesystem::path persistentDataFolder,
                                                 History::AdSystemGlobalStateManager::PreferencesSource preferences = {});

    // The start of the parts (needs a running engine): the device state, a
    // fresh runtime state, the runner object stepping the downloads every
    // frame, the built-in configuration as current and fallback, the due
    // flag of the first download and, without a save callback, the history
    // from the device preferences. `onConfigApplied` hears of every
    // configuration made current (built in or not).
    using ConfigApplied = std::function<void(bool isEmbedded)>;
    void Start(ConfigApplied onConfigApplied = {});
    // The listener a later Start without one keeps.
    void SetConfigApplied(ConfigApplied onConfigApplied) { _onConfigApplied = std::move(onConfigApplied); }
    // Makes the configuration current (and the fallback when built in) and
    // forgets which interstitials could be built.
    void ApplyConfig(const Config::AdConfig& config, bool isEmbedded);
    // Ends the runner object and every transfer.
    void Release();
    bool IsStarted() const;

private:
    ConfigApplied _onConfigApplied;
};

}  // namespace Quillfern::AdSystem
