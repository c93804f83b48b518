#include "kitchen/windows/look/KitchenWindowTypes.h"

#include <chrono>
#include <functional>

#include "core/state/GameState.h"
#include "engine/async/Waits.h"
#include "engine/core/ComponentRegistry.h"
#include "kitchen/windows/helper/KitchenWindowsHelper.h"
#include "kitchen/windows/pause/PauseWindows.h"
#include "kitchen/windows/start/StartLevelWindow.h"
#include "kitchen/windows/win/WinWindow.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowHelperHolder.h"

namespace Dozered::Kitchen::Windows {
namespace {

template <typename T>
void RegisterOnce(const char* name) {
    auto& registry = engine::ComponentRegistry::Instance();
    if (!registry.Has(name)) registry.Register<T>(name);
}

void ShowAsItIs(::Dozered::Common::UI::BaseWindow& window) {
    if (auto* controller = window.Controller()) controller->Show();
}

// Runs the window's own set-up when the template holds its component, else
// shows the template as it is.
template <typename T, typename SetUp>
auto Using(SetUp setUp) {
    return [setUp](::Dozered::Common::UI::BaseWindow& window, auto&&... args) {
        if (auto* typed = dynamic_cast<T*>(&window)) setUp(*typed, args...);
        else ShowAsItIs(window);
    };
}

// The stand-in notice of an ad break: shown for its seconds.
engine::Task<> ShowForSeconds(::Dozered::Common::UI::BaseWindow& window, float seconds) {
    auto* controller = window.Controller();
    if (!controller) co_return;
    controller->Show();
    const auto handle = controller->HandleAs<::Dozered::Common::UI::WindowController>();
    co_await engine::Delay(std::chrono::duration<double>(seconds), engine::DelayType::GameTime);
    if (auto* shown = handle.Get(); shown && shown->CanHide()) shown->Hide();
}

// The kitchen's windows helper opens these windows by type; here it learns how
// each is set up.
void RegisterSetUps() {
    using BoosterType = ::Dozered::Common::Enum::BoosterType;
    auto& setUps = KitchenWindowsHelper::SetUps();
    setUps.pause = Using<PauseWindow>([](PauseWindow& window) { window.Setup(); });
    setUps.exitConfirm = Using<ExitLevelConfirmWindow>([](ExitLevelConfirmWindow& window) { window.Setup(); });
    setUps.replay = [](::Dozered::Common::UI::BaseWindow& window) {
        if (auto* start = dynamic_cast<StartLevelWindow*>(&window)) start->SetupReplayWindow();
    };
    setUps.startWithRecommendation =
        Using<StartLevelWindow>([](StartLevelWindow& window, BoosterType booster) {
            window.SetupRecommendation(booster);
            ShowAsItIs(window);
        });
    setUps.win = Using<WinWindow>([](WinWindow& window, const Manager::WinWindowShowParams& params,
                                     std::function<void()> onHide) {
        window.Init(params, std::move(onHide));
        ShowAsItIs(window);
    });
    setUps.adBreak = [](::Dozered::Common::UI::BaseWindow& window, ::Dozered::Common::Enum::AdBreakType type, float closeTimer) -> engine::Task<> {
        if (auto* adBreak = dynamic_cast<AdBreakWindow*>(&window)) return adBreak->Init(type, closeTimer);
        return ShowForSeconds(window, closeTimer);
    };
    PauseWindow::SetExitConfirmOpener([] {
        const auto holder = Core::State::GameState::TryGetManager<::Dozered::Common::UI::WindowHelperHolder>(false);
        if (auto helper = holder ? holder->KitchenHelper<KitchenWindowsHelper>() : nullptr) helper->TryShowExitConfirmWindow();
    });
}

}  // namespace

void KitchenWindowTypes::Register() {
    RegisterOnce<StartLevelWindow>("StartLevelWindow");
    RegisterOnce<PauseWindow>("PauseWindow");
    RegisterOnce<ExitLevelConfirmWindow>("ExitLevelConfirmWindow");
    RegisterOnce<AdBreakWindow>("AdBreakWindow");
    WinWindow::RegisterTemplateTypes();
    RegisterSetUps();
}

}  // namespace Dozered::Kitchen::Windows
