#pragma once

#include <memory>

#include "ui/windows/IWindowContentLoader.h"
#include "ui/windows/WindowCanvas.h"
#include "ui/windows/WindowManager.h"

namespace QF::Utils {
class EngineContext;
}

namespace Dozered::Common::UI {

struct WindowContentSetup {};
struct WindowCache {
    std::shared_ptr<WindowCanvas> canvas;
};

// Builds the window system's parts in the order the application context asks for them.
class WindowManagerInitializer {
public:
    static std::shared_ptr<WindowContentSetup> CreateSetup() { return std::make_shared<WindowContentSetup>(); }
    // The persistent "[UICanvas]" every window lives on; none without a running engine.
    static std::shared_ptr<WindowCanvas> CreateCanvas() { return WindowCanvas::Create(); }
    static std::shared_ptr<WindowCache> CreateCache(std::shared_ptr<WindowCanvas> canvas) {
        return std::make_shared<WindowCache>(WindowCache{std::move(canvas)});
    }
    static std::shared_ptr<IWindowContentLoader> CreateLoader(QF::Utils::EngineContext& engineContext,
                                                              std::shared_ptr<QF::Bundles::IBundlesLoader> bundleLoader,
                                                              std::shared_ptr<WindowContentSetup> setup,
                                                              std::shared_ptr<WindowCache> cache);
    static std::shared_ptr<WindowManager> CreateManager(std::shared_ptr<IWindowContentLoader> loader,
                                                        std::shared_ptr<WindowCache> cache,
                                                        std::shared_ptr<WindowCanvas> canvas);
};

}  // namespace Dozered::Common::UI
