#pragma once

#include <cstdint>
#include <memory>

#include "ui/views/loading/DownloadingProgressBar.h"
#include "core/events/SceneEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "foundation/events/Delegate.h"

namespace Dozered::Manager {
class LoadingService;
}

namespace Dozered::Common {

// The download panel of the loading screen: bar, size text, cancel button. It
// follows the load through its events and closes when the bundles are in or
// the load failed.
class KitchenDownloadView : public engine::Component {
public:
    engine::Handle<UI::DownloadingProgressBar> DownloadingProgressBar;
    engine::Handle<engine::ui::Button> CancelButton;

    // Where the cancel button sends the player; the application context's service.
    void SetLoadingService(Manager::LoadingService* service) { _loadingService = service; }

    void Init(uint64_t totalDownload);
    // What the loading screen does on StartDownloadBundles: a panel only when something downloads.
    void TryInit(uint64_t totalDownload) {
        if (totalDownload != 0) Init(totalDownload);
    }
    void Deinit();

    void OnDestroy() override { Deinit(); }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<KitchenDownloadView>(*this); }

private:
    void OnLoadingProgressChanged(const Events::LoadingProgressChanged& change);
    void OnLoadFailed(const Events::LoadFailed&);

    Manager::LoadingService* _loadingService = nullptr;
    bool _subscribed = false;
};

}  // namespace Dozered::Common
