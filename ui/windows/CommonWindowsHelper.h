#pragma once

#include <functional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Dozered::Common::UI {

enum class ErrorWindowType { Common = 0, LoadingError = 1 };

// Opens the common windows on the application's window manager.
class CommonWindowsHelper {
public:
    static constexpr const char* ErrorWindow = "ErrorWindow";
    static constexpr const char* NoInternetWindow = "NoInternetConnectionErrorWindow";

    static constexpr const char* ShopWindow = "ShopWindow";
    static constexpr const char* LifePurchaseWindow = "LifePurchaseWindow";
    static constexpr const char* BoosterPurchaseWindow = "BoosterPurchaseWindow";

    static void ShowErrorWindow(ErrorWindowType type, const std::string& text, bool showSupport = false,
                                std::function<void()> onHide = {});
    static void ShowNoInternetConnectionErrorWindow(std::function<void()> onHide = {});
    // Completes when the window is hidden (or at once when the token fires).
    static engine::Task<void> ShowNoInternetConnectionErrorWindowAsync(engine::CancellationToken token = {});

    // The windows of the economy, by type name; a moment-of-need form names
    // what is missing after the type ("ShopWindow: 20", "BoosterPurchaseWindow: TrashCan").
    static void TryShowShopWindow(std::function<void()> onShown, const std::string& source);
    static void TryShowShopMomentOfNeedWindow(int requiredCoinsCount, const std::string& source);
    static void TryShowEnergyWindow();
    static void TryShowBoosterWindow(const std::string& boosterName, bool momentOfNeed);
    // Whether the top window is of that type (any form of it).
    static bool IsCurrentWindow(const std::string& type);
};

}  // namespace Dozered::Common::UI
