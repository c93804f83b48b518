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

    static void ShowErrorWindow(ErrorWindowType type, const std::string& text, bool showSupport = false,
                                std::function<void()> onHide = {});
    static void ShowNoInternetConnectionErrorWindow(std::function<void()> onHide = {});
    // Completes when the window is hidden (or at once when the token fires).
    static engine::Task<void> ShowNoInternetConnectionErrorWindowAsync(engine::CancellationToken token = {});
};

}  // namespace Dozered::Common::UI
