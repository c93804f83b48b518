/*
 * Holds the progress figures of the load under way, one for bundles and one per scene key. The
 * setters store a figure and announce the change, and the totals are computed from the stored
 * values when asked.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "content/loading/IBatchBundlesLoader.h"
#include "core/common/SceneName.h"

namespace Dozered::Manager {

// The progress of one running load.
class LoadingSceneState {
public:
    static constexpr const char* CommonSceneKey = "commmon";
    static constexpr const char* TargetSceneKey = "target";

    LoadingSceneState(Core::Common::SceneName targetScene, std::shared_ptr<QF::Bundles::IBatchBundlesLoader> batch);

    const Core::Common::SceneName& TargetScene() const { return _targetScene; }
    uint64_t DownloadSize() const { return _downloadSize; }
    float BundleProgress() const { return _bundleProgress; }
    float TotalProgress() const;
    float GetTotalSceneProgress() const;

    void OnStartDownloadBundles(uint64_t size);
    void OnUpdateBundlesProgress(float progress);
    void OnUpdateSceneProgress(float progress, const std::string& key);
    void FireUpdateProgress() const;

private:
    Core::Common::SceneName _targetScene;
    std::shared_ptr<QF::Bundles::IBatchBundlesLoader> _batch;
    // Set by OnStartDownloadBundles; it stays 0 when the load has nothing to download.
    uint64_t _downloadSize = 0;
    float _bundleProgress = 0;
    // Both keys exist from the start, so the mean divides by two from the first report and not by
    // zero.
    std::map<std::string, float> _sceneProgresses{{CommonSceneKey, 0.0f}, {TargetSceneKey, 0.0f}};
};

}  // namespace Dozered::Manager
