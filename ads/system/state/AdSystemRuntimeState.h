#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ads/system/config/AdConfig.h"
#include "ads/system/state/AdSystemHelper.h"
#include "engine/core/Handle.h"
#include "engine/net/HttpRequest.h"

namespace Quillfern::AdSystem::State {

enum class FileKind : int32_t { Image = 0, Video = 1 };

// The download state of one creative file of the current configuration.
struct RemoteResourceState {
    RemoteResourceState(std::string fileName, FileKind kind) : FileName(std::move(fileName)), Kind(kind) {}

    std::string FileName;  // as the configuration writes it
    bool Ready = false;    // cached and valid, or built in
    float DownloadTimer = 0;
    std::shared_ptr<engine::HttpRequest> Request;
    std::string LatestError;  // empty: none
    FileKind Kind;
};

// What the ad system keeps in memory only.
struct AdSystemRuntimeState {
    // Whether an ad unit could last be built from a creative id.
    std::unordered_map<std::string, bool> InterstitialState;
    std::unordered_map<std::string, bool> RewardedState;
    std::map<std::string, std::shared_ptr<State::RemoteResourceState>> RemoteResourceState;
    std::vector<std::shared_ptr<State::RemoteResourceState>> RemoteResourceStateDownloadOrder;
    bool WaitInternetBecameReachable = false;
    float DownloadRemoteConfigTimer = 0;
    bool ShouldLoadRemoteConfig = false;
    bool IsRemoteConfigLoaded = false;
    std::shared_ptr<engine::HttpRequest> RemoteConfigRequest;
};

// The runtime state and the two configurations, shared by the ad system's parts.
class AdSystemRuntimeStateHolder {
public:
    engine::Handle<AdSystemHelper> Helper;
    AdSystemRuntimeState State;
    Config::AdConfig Config;          // the current configuration
    Config::AdConfig FallbackConfig;  // the built-in one read at start

    // A fresh runtime state, as when the ad system starts.
    void ResetState() { State = AdSystemRuntimeState(); }
};

}  // namespace Quillfern::AdSystem::State
