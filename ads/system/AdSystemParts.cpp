/*
 * Builds the parts of the in-house ad system around shared settings and one runtime state holder,
 * then starts and releases them. Start loads the saved device state, sets up the repeating helper
 * step and applies the embedded config; configs downloaded later by that step go through the same
 * ApplyConfig.
 */
#include "ads/system/AdSystemParts.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Quillfern::AdSystem {

std::shared_ptr<AdSystemParts> AdSystemParts::Create(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                                     std::shared_ptr<const AdSystemSettings> systemSettings,
                                                     std::filesystem::path persistentDataFolder,
                                                     History::AdSystemGlobalStateManager::PreferencesSource preferences) {
    auto parts = std::make_shared<AdSystemParts>();
    // The settings are moved in first, so the managers below must read them from parts, not from
    // the emptied parameters.
    parts->commonSettings = std::move(commonSettings);
    parts->systemSettings = std::move(systemSettings);
    parts->runtimeStateHolder = std::make_shared<State::AdSystemRuntimeStateHolder>();
    parts->globalStateManager = std::make_shared<History::AdSystemGlobalStateManager>(
        parts->commonSettings, parts->systemSettings, std::move(preferences));
    parts->deviceStateManager =
        std::make_shared<History::AdSystemDeviceStateManager>(parts->commonSettings, persistentDataFolder);
    parts->resourceManager = std::make_shared<Resources::AdSystemResourceManager>(
        parts->commonSettings, parts->systemSettings, parts->deviceStateManager, parts->runtimeStateHolder,
        persistentDataFolder);
    return parts;
}

void AdSystemParts::ApplyConfig(const Config::AdConfig& config, bool isEmbedded) {
    runtimeStateHolder->Config = config;
    // Only an embedded config replaces the fallback: after embedded A and downloaded B, Config is
    // B and FallbackConfig is still A.
    if (isEmbedded) runtimeStateHolder->FallbackConfig = config;
    runtimeStateHolder->State.InterstitialState.clear();
    // Called last, so the listener finds the new config and the cleared interstitial state in
    // place.
    if (_onConfigApplied) _onConfigApplied(isEmbedded);
}

void AdSystemParts::Start(ConfigApplied onConfigApplied) {
    // Stored before the embedded config loads, so that config is reported too; an empty argument
    // keeps the earlier callback.
    if (onConfigApplied) _onConfigApplied = std::move(onConfigApplied);
    deviceStateManager->LoadDeviceState();
    runtimeStateHolder->ResetState();
    // The step must not own the parts: once they are gone, lock gives null and the step does
    // nothing.
    std::weak_ptr<AdSystemParts> weak = weak_from_this();
    runtimeStateHolder->Helper = State::AdSystemHelper::Initialize(commonSettings, [weak](float deltaTime) {
        auto parts = weak.lock();
        if (!parts) return;
        // Read again on each step, so a changed flag counts from the next one.
        const bool enabled = parts->systemSettings->GetIsFeatureEnabledCallback()();
        parts->resourceManager->UpdateDownloads(deltaTime, enabled, [parts](const Config::AdConfig& config) {
            parts->ApplyConfig(config, false);
        });
    });
    resourceManager->LoadEmbeddedConfig([this](const Config::AdConfig& config) { ApplyConfig(config, true); });
    runtimeStateHolder->State.ShouldLoadRemoteConfig = systemSettings->DownloadRemoteConfigImmediately();
    if (!systemSettings->GetSaveCallback()) globalStateManager->LoadGlobalStateFromPreferences();
}

bool AdSystemParts::IsStarted() const { return static_cast<bool>(runtimeStateHolder->Helper); }

void AdSystemParts::Release() {
    // Without a runner or a running engine there is no object to destroy, but the handle is still
    // reset, which makes IsStarted false.
    if (auto* runner = runtimeStateHolder->Helper.Get())
        if (auto* engine = engine::Engine::TryCurrent()) engine->GetWorld().Destroy(*runner->Object());
    runtimeStateHolder->Helper.Reset();
    resourceManager->Release();
}

}  // namespace Quillfern::AdSystem
