/*
 * Runs the loading scene: it shows progress, opens the download view when there is something to
 * fetch, and destroys its camera once the main scene is loaded. Init wires the views and event
 * handlers, events drive the rest, and DeInit closes the views and undoes the subscriptions.
 */
#include "game/starter/LoadingStarter.h"

#include "ui/views/loading/KitchenDownloadView.h"
#include "core/events/AppEvents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/events/EventManager.h"
#include "kitchen/view/layout/DesktopAdapters.h"
#include "ui/views/LoadingProgressView.h"

namespace Dozered::Core::Starter {

using QF::Events::EventManager;

void LoadingStarter::Init() {
    InitManagers();
    if (auto* progress = LoadingProgressView.Get()) progress->Init();
    // Starts closed; OnStartDownloadBundles opens it only for a non-zero size.
    if (auto* download = DownloadView.Get()) download->Deinit();
    if (auto* adapter = DesktopAdapterGroup.Get()) adapter->ApplyOnCurrentPlatform();
    // Kept in a member, because DeInit needs the same action to unsubscribe.
    _startDownload = QF::Events::Action<Events::StartDownloadBundles>::Bind(this, &LoadingStarter::OnStartDownloadBundles);
    EventManager::Subscribe<Events::StartDownloadBundles>(this, _startDownload);
    _mainSceneLoaded = QF::Events::Action<Events::SceneMainSceneLoaded>::Bind(this, &LoadingStarter::OnMainSceneLoaded);
    EventManager::Subscribe<Events::SceneMainSceneLoaded>(this, _mainSceneLoaded);
    // Fired last, so a listener that answers at once with a download event finds the handlers
    // subscribed.
    EventManager::Fire(Events::LoadingOpen{this});
}

void LoadingStarter::OnStartDownloadBundles(const Events::StartDownloadBundles& event) {
    if (event.DownloadSize == 0) return;
    if (auto* download = DownloadView.Get()) download->Init(event.DownloadSize);
}

void LoadingStarter::OnMainSceneLoaded(const Events::SceneMainSceneLoaded&) {
    if (auto* camera = LoadingCamera.Get()) engine::Engine::Current().GetWorld().Destroy(*camera);
}

// The scene unload is not reported to the window manager: the target scene's starter refreshes the windows.
void LoadingStarter::DeInit() {
    // The base DeInit is not called; its callback and manager steps are repeated here, callbacks
    // first.
    CallbackHandler().RunDestroyCallbacks();
    if (auto* progress = LoadingProgressView.Get()) progress->Deinit();
    if (auto* download = DownloadView.Get()) download->Deinit();
    UnregisterManagers();
    EventManager::Unsubscribe<Events::StartDownloadBundles>(_startDownload);
    EventManager::Unsubscribe<Events::SceneMainSceneLoaded>(_mainSceneLoaded);
}

}  // namespace Dozered::Core::Starter
