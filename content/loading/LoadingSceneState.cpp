/*
 * Combines bundle and scene progress into one figure and announces it through events. Each update
 * stores its value first and then fires, so listeners get totals that include it.
 */
#include "content/loading/LoadingSceneState.h"

#include <algorithm>

#include "core/events/SceneEvents.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Manager {

LoadingSceneState::LoadingSceneState(Core::Common::SceneName targetScene,
                                     std::shared_ptr<QF::Bundles::IBatchBundlesLoader> batch)
    : _targetScene(std::move(targetScene)), _batch(std::move(batch)) {}

// Bundles weigh 60 percent and scenes 40: finished bundles with scenes at 0.5 give 0.6 + 0.2 =
// 0.8.
float LoadingSceneState::TotalProgress() const { return _bundleProgress * 0.6f + GetTotalSceneProgress() * 0.4f; }

float LoadingSceneState::GetTotalSceneProgress() const {
    float sum = 0;
    for (const auto& [key, progress] : _sceneProgresses) sum += progress;
    // The mean over the keys: target 1 and common 0 give 0.5.
    return std::clamp(sum / static_cast<float>(_sceneProgresses.size()), 0.0f, 1.0f);
}

void LoadingSceneState::OnStartDownloadBundles(uint64_t size) {
    _downloadSize = size;
    QF::Events::EventManager::Fire(Events::StartDownloadBundles{size});
}

void LoadingSceneState::OnUpdateBundlesProgress(float progress) {
    _bundleProgress = progress;
    FireUpdateProgress();
}

void LoadingSceneState::OnUpdateSceneProgress(float progress, const std::string& key) {
    // A key not yet in the map would add an entry and so lower the share of the others.
    _sceneProgresses[key] = progress;
    FireUpdateProgress();
}

void LoadingSceneState::FireUpdateProgress() const {
    const uint64_t size = _batch ? _batch->CurrentTotalSize() : 0;
    QF::Events::EventManager::Fire(Events::LoadingProgressChanged(_bundleProgress, TotalProgress(), size));
}

}  // namespace Dozered::Manager
