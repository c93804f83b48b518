#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ads/system/config/AdConfig.h"
#include "ads/system/history/AdSystemDeviceStateManager.h"
#include "ads/system/settings/AdSystemSettings.h"
#include "ads/system/state/AdSystemRuntimeState.h"
#include "ads/system/units/AdUnitState.h"
#include "ads/window/AdCommonSettings.h"

namespace Quillfern::AdSystem::Resources {

// The ad system's files and downloads: the built-in configuration, the remote
// "adconfig.json" kept current with ETag revalidation and two retry intervals,
// and the creatives it names, fetched one new one per frame into the cache
// folder, checked, and removed once no configuration names them. Main thread
// only; the transfers complete at the start of a frame.
//
// Names from the configuration become cache files only when they are safe
// plain names (Utils::FileUtils::IsSafeFileName); any other is logged and
// never fetched, cached or looked up.
class AdSystemResourceManager : public std::enable_shared_from_this<AdSystemResourceManager> {
public:
    using ConfigCallback = std::function<void(const Config::AdConfig& config)>;
    static constexpr const char* EmbeddedConfigPath = "AdSystem/adconfig";

    AdSystemResourceManager(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                            std::shared_ptr<const AdSystemSettings> systemSettings,
                            std::shared_ptr<History::AdSystemDeviceStateManager> deviceStateManager,
                            std::shared_ptr<State::AdSystemRuntimeStateHolder> runtimeStateHolder,
                            std::filesystem::path persistentDataFolder);

    // Parses the built-in configuration and hands it over; nothing when it
    // is missing or does not read.
    void LoadEmbeddedConfig(const ConfigCallback& callback);
    // Starts the configuration download when one is due and none runs.
    void TryLoadRemoteConfig(ConfigCallback callback);
    void UpdateRemoteConfigDownloadTimer(float deltaTime);
    // Counts down the timers of the creatives that are not ready; aborts a
    // transfer that has grown past the creative size bound.
    void UpdateRemoteResourceDownloadTimers(float deltaTime);
    // Examines or starts at most one creative.
    void TryLoadRemoteResources();
    void AdvanceConfigRetryTimer(TimeSpan interval);
    void AdvanceResourceRetryTimer(State::RemoteResourceState& state, TimeSpan interval);
    void TryAbortRemoteResourceDownload();
    void ResetRemoteResources();

    // The reachability watch of the ad system's frame step: false while the
    // internet stays lost; in the first frame it is back, the downloads are
    // put off by the connection retry interval.
    bool PerformInternetReachableCheck();
    // The downloads' part of the ad system's frame step: the reachability
    // watch, the timers, then, with the feature on and the internet
    // reachable, the configuration (handed to `onRemoteConfig`) and one creative.
    void UpdateDownloads(float unscaledDeltaTime, bool isFeatureEnabled, const ConfigCallback& onRemoteConfig);
    // Aborts the configuration request in flight.
    void AbortRemoteConfigRequest();
    // At the ad system's release: aborts every transfer; their completions
    // then change nothing.
    void Release();

    // A creative's picture: the cached file, else the built-in one; none for
    // an empty name or when neither loads.
    Units::SpritePtr LoadSprite(const std::string& fileName);
    // The cached video's path, or empty.
    std::string LoadVideoUrl(const std::string& fileName);
    Units::VideoClipPtr LoadVideoClip(const std::string& fileName);
    // Whether a built-in resource "AdSystem/<name without extension>" exists.
    bool IsResourceEmbedded(const std::string& fileName) const;

    std::filesystem::path CacheFolder() const;
    std::filesystem::path CachePath(const std::string& fileName) const;
    std::filesystem::path TempPath(const std::string& fileName) const;

private:
    void LoadRemoteConfig(ConfigCallback callback);
    void OnRemoteConfigRequestDone(engine::HttpRequest& request, const std::string& url, const ConfigCallback& callback);
    std::pair<bool, bool> TryApplyRemoteConfig(engine::HttpRequest& request, const std::string& url,
                                               const ConfigCallback& callback);
    bool TryApplyConfig(const std::string& text, const ConfigCallback& callback);
    void TryCleanupUnusedRemoteResources();
    bool IsCachedResourceAlreadyUsed(const std::string& fileName) const;
    void LoadAllRemoteResources();
    void ScheduleRemoteResourceDownload(const std::string& fileName, State::FileKind kind);
    void TryLoadRemoteResource(const std::shared_ptr<State::RemoteResourceState>& state);
    void LoadRemoteResourceRoutine(const std::shared_ptr<State::RemoteResourceState>& state, const std::string& url);
    bool TryApplyRemoteResourceFromRequest(State::RemoteResourceState& state, engine::HttpRequest& request);
    bool TryApplyRemoteResourceToFile(State::RemoteResourceState& state, engine::HttpRequest& request);
    bool ValidateBasicFileContent(const std::filesystem::path& path) const;
    bool ValidateFullFileContent(const std::filesystem::path& path, State::FileKind kind) const;
    Units::SpritePtr TryLoadSpriteFromFile(const std::filesystem::path& path) const;
    void DeleteInvalidFile(const std::filesystem::path& path, const char* operation) const;
    // "AdSystem/" and the name without its extension.
    static std::string GetResourcesEmbeddedAssetPath(const std::string& fileName);
    // The built-in file of a creative: the resource "AdSystem/<name without
    // extension>", else the build's drawn file in the streaming assets' "AdSystem" folder.
    static std::optional<std::filesystem::path> FindEmbeddedAsset(const std::string& fileName);
    static constexpr const char* EmbeddedFolder = "AdSystem";
    // A name fit for the cache; an unfit one is logged once per caller.
    bool IsUsableFileName(const std::string& fileName, const char* operation) const;

    State::AdSystemRuntimeState& RuntimeState() { return _runtimeStateHolder->State; }

    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdSystemSettings> _systemSettings;
    std::shared_ptr<History::AdSystemDeviceStateManager> _deviceStateManager;
    std::shared_ptr<State::AdSystemRuntimeStateHolder> _runtimeStateHolder;
    std::filesystem::path _persistentDataFolder;
    bool _released = false;
};

}  // namespace Quillfern::AdSystem::Resources
