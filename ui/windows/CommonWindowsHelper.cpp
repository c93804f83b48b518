#include "ui/windows/CommonWindowsHelper.h"

#include <memory>

#include "core/context/HearthmereContext.h"
#include "core/logging/DarividIvuDov.h"
#include "engine/async/Waits.h"
#include "foundation/logging/Log.h"
#include "ui/windows/WindowManager.h"

namespace Dozered::Common::UI {

void CommonWindowsHelper::ShowErrorWindow(ErrorWindowType, const std::string& text, bool,
                                          std::function<void()> onHide) {
    QF::Utils::Logger::Log::TraceError(DarividIvuDov::Window, "ERROR WINDOW CALLED " + text);
    Context::HearthmereContext::Instance().WindowManager()->ShowWindow(std::string(ErrorWindow) + ": " + text,
                                                                       std::move(onHide));
}

void CommonWindowsHelper::ShowNoInternetConnectionErrorWindow(std::function<void()> onHide) {
    Context::HearthmereContext::Instance().WindowManager()->ShowWindow(NoInternetWindow, std::move(onHide));
}

engine::Task<void> CommonWindowsHelper::ShowNoInternetConnectionErrorWindowAsync(engine::CancellationToken token) {
    auto hidden = std::make_shared<bool>(false);
    ShowNoInternetConnectionErrorWindow([hidden] { *hidden = true; });
    // Built before the await: a capturing lambda made inside the awaited expression miscompiles.
    const auto hiddenOrCancelled = [hidden, token] { return *hidden || token.IsCancellationRequested(); };
    co_await engine::WaitUntil(hiddenOrCancelled);
}

}  // namespace Dozered::Common::UI
