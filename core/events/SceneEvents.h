/*
 * Plain payload structs report scene loading, scene initialisation and bundle downloads; the ones
 * that describe a reached scene pair its name with a type that starts as Unknown.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/common/SceneName.h"

// Payloads of scene changes.
namespace Dozered::Events {

struct LoadFailed {};

struct LoadingProgressChanged {
    // The bundle progress comes first here, while the fields below start with the normalized
    // progress. Both are floats, so a swapped pair compiles without a warning.
    LoadingProgressChanged(float bundleDownloadProgress, float normalizedProgress, uint64_t downloadSize)
        : NormalizedProgress(normalizedProgress),
          BundleDownloadProgress(bundleDownloadProgress),
          DownloadSize(downloadSize) {}

    float NormalizedProgress = 0;
    float BundleDownloadProgress = 0;
    uint64_t DownloadSize = 0;
};

struct SceneBeforeLoading {
    Core::Common::SceneName NextScene;
};

struct SceneInitialized {
    std::string SceneName;
    Core::Common::SceneType SceneType = Core::Common::SceneType::Unknown;
};

struct SceneInitializedPost {
    std::string SceneName;
    Core::Common::SceneType SceneType = Core::Common::SceneType::Unknown;
};

struct SceneLoadCompleted {
    std::string SceneName;
    Core::Common::SceneType SceneType = Core::Common::SceneType::Unknown;
};

struct SceneLoadCompletedPost {
    std::string SceneName;
    Core::Common::SceneType SceneType = Core::Common::SceneType::Unknown;
};

struct SceneMainSceneLoaded {};

struct StartDownloadBundles {
    uint64_t DownloadSize = 0;
};

}  // namespace Dozered::Events
