#include "ui/windows/CommonWindowsHelper.h"

#include <memory>

#include "core/context/HearthmereContext.h"
#include "values/DarividIvuDov.h"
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

void CommonWindowsHelper::TryShowShopWindow(std::function<void()> onShown, const std::string&) {
    Context::HearthmereContext::Instance().WindowManager()->ShowWindow(ShopWindow);
    if (onShown) onShown();
}

void CommonWindowsHelper::TryShowShopMomentOfNeedWindow(int requiredCoinsCount, const std::string&) {
    Context::HearthmereContext::Instance().WindowManager()->ShowWindow(std::string(ShopWindow) + ": " +
                                                                       std::to_string(requiredCoinsCount));
}

void CommonWindowsHelper::TryShowEnergyWindow() {
    Context::HearthmereContext::Instance().WindowManager()->ShowWindow(LifePurchaseWindow);
}

void CommonWindowsHelper::TryShowBoosterWindow(const std::string& boosterName, bool momentOfNeed) {
    Context::HearthmereContext::Instance().WindowManager()->ShowWindow(std::string(BoosterPurchaseWindow) + ": " +
                                                                       boosterName + (momentOfNeed ? " (moment of need)" : ""));
}

bool CommonWindowsHelper::IsCurrentWindow(const std::string& type) {
    const auto open = Context::HearthmereContext::Instance().WindowManager()->OpenWindows();
    if (open.empty()) return false;
    const std::string& top = open.back();
    return top == type || top.rfind(type + ": ", 0) == 0;
}

}  // namespace Dozered::Common::UI
