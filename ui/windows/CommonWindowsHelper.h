#pragma once

#include <functional>
#include <memory>
#include <string>

#include "config/codecs/BoosterType.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "foundation/events/Delegate.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowType.h"

namespace Dozered::Events {
struct WindowHide;
}

namespace Dozered::Common::UI {

class WindowManager;

enum class ErrorWindowType { LoadingError = 0, GameError = 1, ServerUnavailable = 2, UserCancelled = 3, LoginError = 4 };

// The one way game code opens the shared windows. The generic operations show
// any window type through the application's window manager; the openers below
// them open one common window each. One instance per scene (the meta or the
// kitchen subclass) receives the window-hide events; most operations are static.
class CommonWindowsHelper {
public:
    using Init = std::function<void(BaseWindow&)>;

    static constexpr const char* ErrorWindow = "ErrorWindow";
    static constexpr const char* NoInternetWindow = "NoInternetConnectionWindow";
    static constexpr const char* ShopWindow = "ShopWindow";
    static constexpr const char* LifePurchaseWindow = "LifePurchaseWindow";
    static constexpr const char* BoosterWindow = "BoosterWindow";

    CommonWindowsHelper();
    virtual ~CommonWindowsHelper();
    CommonWindowsHelper(const CommonWindowsHelper&) = delete;
    CommonWindowsHelper& operator=(const CommonWindowsHelper&) = delete;
    // Stops receiving window-hide events; the scene starter calls it when the scene goes.
    void DeInit();

    // ---- generic operations -------------------------------------------------
    // The shown window's controller holds the game's pause until something releases it.
    static void ShowWindow(const WindowType& type, Init init);
    // Completes at the first frame after the window hid; at once when the request
    // is ignored (such a window is open already).
    static engine::Task<void> ShowWindowAsync(WindowType type, Init init, engine::CancellationToken token = {});
    // Without the pause; queued while a window is open, dropped while the queue holds an action.
    static void ShowOrEnqueueSingleWindow(const WindowType& type, Init init);
    // As ShowWindowAsync; a dropped request completes at once.
    engine::Task<void> ShowOrEnqueueSingleWindowAsync(WindowType type, Init init, engine::CancellationToken token = {});
    // Fades an open window of the type out of the way (and back) without touching the stack.
    static engine::Task<void> TryFadeDownWindow(WindowType type, engine::CancellationToken token = {});
    static engine::Task<void> TryFadeUpWindow(WindowType type, engine::CancellationToken token = {});
    void DownloadWindowBundle(const WindowType& type);
    bool IsWindowDownloaded(const WindowType& type) const;
    void TryToHideAllWindows(std::function<void()> callback);

    template <typename T>
    static void ShowWindow(std::function<void(T&)> init) {
        ShowWindow(WindowType::Of<T>(), TypedInit<T>(std::move(init)));
    }
    template <typename T>
    static engine::Task<void> ShowWindowAsync(std::function<void(T&)> init, engine::CancellationToken token = {}) {
        return ShowWindowAsync(WindowType::Of<T>(), TypedInit<T>(std::move(init)), std::move(token));
    }
    template <typename T>
    static void ShowOrEnqueueSingleWindow(std::function<void(T&)> init) {
        ShowOrEnqueueSingleWindow(WindowType::Of<T>(), TypedInit<T>(std::move(init)));
    }

    // ---- openers ----------------------------------------------------------------
    static void ShowErrorWindow(ErrorWindowType type, const std::string& text, bool showSupport = false,
                                std::function<void()> onHide = {});
    static void ShowNoInternetConnectionErrorWindow(std::function<void()> onHide = {});
    static void ShowNoDiskSpaceErrorWindow(std::function<void()> onHide = {});
    // Completes when the window is hidden (or at once when the token fires).
    static engine::Task<void> ShowNoInternetConnectionErrorWindowAsync(engine::CancellationToken token = {});
    static void TryShowShopWindow(std::function<void()> onShown, const std::string& source);
    static void TryShowShopMomentOfNeedWindow(int requiredCoinsCount, const std::string& source);
    static void TryShowEnergyWindow();
    static void TryShowBoosterWindow(const std::string& boosterName, bool momentOfNeed);
    // Whether the top window is of that type.
    static bool IsCurrentWindow(const std::string& type);

    // Opens the start-level window with that booster recommended. Only the kitchen has
    // a start-level window, so outside it this does nothing.
    virtual void TryShowStartLevelWindowWithRecommendation(Common::Enum::BoosterType) {}

protected:
    // Every window hide while the instance lives; the kitchen's releases the pause.
    virtual void OnWindowHide(const Events::WindowHide& hide);

private:
    static engine::Task<void> WaitForHide(std::shared_ptr<bool> closed, engine::CancellationToken token);

    QF::Events::Action<Events::WindowHide> _onWindowHide;
    bool _subscribed = false;
};

}  // namespace Dozered::Common::UI
