/*
 * Lets the in-house ad system show its creatives in the shared ad window. LoadAdWindow hands out
 * one reusable Window object; its Initialize wraps the creative's handler in an adapter and passes
 * that to the real window, which asks and reports through it. The real window gets only a raw
 * pointer, so _current has to own the adapter for as long as the window may call it.
 */
#include "ads/adsystem/AdSystemWindowManager.h"

#include <utility>

#include "ads/window/IAdWindow.h"

namespace Dozered::Ads {

using namespace Quillfern::AdCommon;

// Hands the window's questions and reports to the own creative's handler.
class AdSystemWindowManager::HandlerAdapter final : public IAdUnitHandler,
                                                    public std::enable_shared_from_this<HandlerAdapter> {
public:
    // The handler is used without a null check in every method; Initialize turns a null one away
    // before making an adapter.
    explicit HandlerAdapter(std::shared_ptr<AdSys::Units::AdUnitHandlerBase> handler) : _handler(std::move(handler)) {}

    std::optional<float> GetCloseAdButtonShowTimer(const AdUnit& unit) override {
        return _handler->GetCloseAdButtonShowTimer(unit);
    }
    float GetLoadingDelay(const AdUnit& unit) override { return _handler->GetLoadingDelay(unit); }
    bool IsClosableByBackButton(const AdUnit& unit) override { return _handler->IsClosableByBackButton(unit); }
    void OpenAdUrl(const AdUnit& unit) override { _handler->OpenAdUrl(unit); }
    void OnClose(const AdUnit& unit, CloseReason reason) override {
        // The close may show the next creative, which replaces this adapter.
        const auto self = shared_from_this();
        // A second share, so the handler too outlives a replacement of this adapter during the
        // call.
        const auto handler = _handler;
        // The flag is set before the handler is called, so a second close, even one raised from
        // inside the first, is ignored and the creative is closed once.
        if (std::exchange(_closed, true)) return;
        handler->OnClose(unit, reason);
    }
    void Release() override {
        // The local share keeps the handler alive until its Release returns, even if that call
        // leads to this adapter being dropped.
        const auto handler = _handler;
        handler->Release();
    }

private:
    std::shared_ptr<AdSys::Units::AdUnitHandlerBase> _handler;
    bool _closed = false;
};

// Holds no state of its own beyond the owner. The reference cannot dangle while the owner is in
// use, because the owner holds this object in _window.
class AdSystemWindowManager::Window final : public IAdSystemWindow {
public:
    explicit Window(AdSystemWindowManager& owner) : _owner(owner) {}

    void Initialize(const AdUnit& adUnit, std::shared_ptr<AdSys::Units::AdUnitHandlerBase> handler) override {
        IAdWindow* window = _owner._windowManager->LoadAdWindow();
        // Without a window or a handler nothing is shown, and the current adapter stays as it was.
        if (!window || !handler) return;
        auto adapter = std::make_shared<HandlerAdapter>(std::move(handler));
        // The previous adapter stays alive until the window holds the new one.
        auto previous = std::exchange(_owner._current, adapter);
        // The window receives the adapter and the localization manager as raw pointers, both owned
        // by the AdSystemWindowManager. The creative is copied, so the caller's AdUnit need not
        // outlive this call.
        window->Init(_owner._commonSettings, _owner._windowSettings, _owner._resolutionProvider,
                     std::make_shared<const AdUnit>(adUnit), adapter.get(), _owner._localizationManager.get(), {});
    }

private:
    AdSystemWindowManager& _owner;
};

// The Window only stores the reference to *this and does not use it here, so handing it out during
// construction is fine.
AdSystemWindowManager::AdSystemWindowManager(std::shared_ptr<const AdCommonSettings> commonSettings,
                                             std::shared_ptr<const AdWindowSettings> windowSettings,
                                             std::shared_ptr<AdWindowManager> windowManager,
                                             std::shared_ptr<ResolutionProvider> resolutionProvider,
                                             std::shared_ptr<LocalizationManager> localizationManager)
    : _commonSettings(std::move(commonSettings)),
      _windowSettings(std::move(windowSettings)),
      _windowManager(std::move(windowManager)),
      _resolutionProvider(std::move(resolutionProvider)),
      _localizationManager(std::move(localizationManager)),
      _window(std::make_unique<Window>(*this)) {}

// Defined here because Window and HandlerAdapter are incomplete types in the header, and the
// unique_ptr needs the full type to delete its object.
AdSystemWindowManager::~AdSystemWindowManager() = default;

// Returns null when there is no manager or the shared window cannot be loaded. The returned
// pointer is the same on every success and stays owned by this object.
IAdSystemWindow* AdSystemWindowManager::LoadAdWindow() {
    return _windowManager && _windowManager->LoadAdWindow() ? _window.get() : nullptr;
}

void AdSystemWindowManager::ReleaseAdWindow() {
    // _current is kept on purpose of its lifetime rule: a release may come from within the
    // adapter's own close, and the next creative replaces it anyway.
    if (_windowManager) _windowManager->ReleaseAdWindow();
}

void AdSystemWindowManager::DestroyAllAdWindows() {
    // The windows go first, since they may still hold the raw pointer to the adapter that is
    // dropped next.
    if (_windowManager) _windowManager->DestroyAllWindows();
    _current.reset();
}

}  // namespace Dozered::Ads
