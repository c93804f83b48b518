/*
 * Runs the download panel from subscription to closing. Init subscribes to the load's events,
 * resets the bar, wires the cancel button and shows the object; progress events then feed the bar
 * until progress reaches 1 or the load fails, and both ends lead to Deinit. The _subscribed flag
 * lets Deinit run again, as on destruction after a finished download, without unsubscribing twice.
 */
#include "ui/views/loading/KitchenDownloadView.h"

#include "content/loading/LoadingService.h"
#include "engine/core/GameObject.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Common {

using QF::Events::Action;
using QF::Events::EventManager;

void KitchenDownloadView::Init(uint64_t totalDownload) {
    EventManager::Subscribe(this, Action<Events::LoadingProgressChanged>::Bind(
                                      this, &KitchenDownloadView::OnLoadingProgressChanged));
    EventManager::Subscribe(this, Action<Events::LoadFailed>::Bind(this, &KitchenDownloadView::OnLoadFailed));
    _subscribed = true;
    if (auto* bar = DownloadingProgressBar.Get()) bar->Setup(0, totalDownload);
    if (auto* button = CancelButton.Get()) {
        // Without this a second Init would add another listener, and one click would call
        // GoToStart twice.
        button->RemoveAllListeners();
        button->AddListener([this] {
            if (_loadingService) _loadingService->GoToStart(false, {}, std::nullopt, false);
        });
    }
    if (auto* object = Object()) object->SetActive(true);
}

void KitchenDownloadView::Deinit() {
    // Hiding comes before the subscription check, so a panel that was never initialised is hidden
    // too.
    if (auto* object = Object(); object && !IsDestroyRequested()) object->SetActive(false);
    if (!_subscribed) return;
    _subscribed = false;
    EventManager::Unsubscribe(
        Action<Events::LoadingProgressChanged>::Bind(this, &KitchenDownloadView::OnLoadingProgressChanged));
    EventManager::Unsubscribe(Action<Events::LoadFailed>::Bind(this, &KitchenDownloadView::OnLoadFailed));
}

void KitchenDownloadView::OnLoadingProgressChanged(const Events::LoadingProgressChanged& change) {
    if (auto* bar = DownloadingProgressBar.Get()) bar->Setup(change.BundleDownloadProgress, change.DownloadSize);
    if (change.BundleDownloadProgress >= 1) Deinit();
}

void KitchenDownloadView::OnLoadFailed(const Events::LoadFailed&) { Deinit(); }

}  // namespace Dozered::Common
