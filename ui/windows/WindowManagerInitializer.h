#pragma once

#include <memory>

#include "ui/windows/WindowCache.h"
#include "ui/windows/WindowCanvas.h"
#include "ui/windows/WindowContentLoader.h"
#include "ui/windows/WindowContentSetup.h"
#include "ui/windows/WindowManager.h"

namespace QF::Utils {
class EngineContext;
}

namespace Dozered::Common::UI {

// Builds the window system's parts in the order the application context asks for them.
class WindowManagerInitializer {
public:
    // The window table: every common window, its bundle and whether it is cached.
    static std::shared_ptr<WindowContentSetup> CreateSetup();
    // The persistent "[UICanvas]" every window lives on; none without a running engine.
    static std::shared_ptr<WindowCanvas> CreateCanvas() { return WindowCanvas::Create(); }
    static std::shared_ptr<WindowCache> CreateCache(std::shared_ptr<WindowCanvas> canvas) {
        return std::make_shared<WindowCache>(std::move(canvas));
    }
    static std::shared_ptr<WindowContentLoader> CreateLoader(QF::Utils::EngineContext& engineContext,
                                                             std::shared_ptr<QF::Bundles::IBundlesLoader> bundleLoader,
                                                             std::shared_ptr<WindowContentSetup> setup,
                                                             std::shared_ptr<WindowCache> cache);
    static std::shared_ptr<WindowManager> CreateManager(std::shared_ptr<WindowContentLoader> loader,
                                                        std::shared_ptr<WindowCache> cache,
                                                        std::shared_ptr<WindowCanvas> canvas) {
        return std::make_shared<WindowManager>(std::move(loader), std::move(cache), std::move(canvas));
    }
};

}  // namespace Dozered::Common::UI
