#pragma once

#include "core/events/SceneEvents.h"
#include "game/starter/CommonStarter.h"
#include "engine/core/Handle.h"
#include "foundation/events/Delegate.h"

namespace engine {
class GameObject;
}
namespace Dozered::Common {
class KitchenDownloadView;
}
namespace Dozered::Common::UI {
class LoadingProgressView;
}
namespace Dozered::Kitchen::UI::DesktopAdapter {
class DesktopAdapterGroup;
}

namespace Dozered::Core::Starter {

// The starter of the loading scene: drives its progress and download views for
// the one scene change it lives through.
class LoadingStarter : public CommonStarter<LoadingStarter> {
public:
    engine::Handle<Dozered::Common::KitchenDownloadView> DownloadView;
    engine::Handle<engine::GameObject> LoadingCamera;
    engine::Handle<Dozered::Common::UI::LoadingProgressView> LoadingProgressView;
    // The screen's phone or desktop layout, applied when the starter starts.
    engine::Handle<::Dozered::Kitchen::UI::DesktopAdapter::DesktopAdapterGroup> DesktopAdapterGroup;

protected:
    void Init() override;
    void DeInit() override;
    virtual void OnMainSceneLoaded(const Events::SceneMainSceneLoaded& event);

private:
    void OnStartDownloadBundles(const Events::StartDownloadBundles& event);

    QF::Events::Action<Events::StartDownloadBundles> _startDownload;
    QF::Events::Action<Events::SceneMainSceneLoaded> _mainSceneLoaded;
};

// The loading scene of a kitchen.
class KitchenLoadingStarter : public LoadingStarter {};

}  // namespace Dozered::Core::Starter
