#include "kitchen/windows/look/KitchenWindowTypes.h"

#include <functional>

#include "core/state/GameState.h"
#include "engine/core/ComponentRegistry.h"
#include "kitchen/level/play/PlayLevelFlowManager.h"
#include "kitchen/windows/helper/KitchenWindowsHelper.h"
#include "kitchen/windows/lastchance/LoseLastChanceWindow.h"
#include "kitchen/windows/loss/LossEarningsWindow.h"
#include "kitchen/windows/pause/PauseWindows.h"
#include "kitchen/windows/start/StartLevelWindow.h"
#include "kitchen/windows/win/WinWindow.h"
#include "meta/upgrades/UpgradeManager.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowHelperHolder.h"

namespace Dozered::Kitchen::Windows {
namespace {

template <typename T>
void RegisterOnce(const char* name) {
    auto& registry = engine::ComponentRegistry::Instance();
    if (!registry.Has(name)) registry.Register<T>(name);
}

// Runs the window's own set-up when the template holds its component, else
// shows the template as it is.
template <typename T, typename SetUp>
auto Using(SetUp setUp) {
    return [setUp](::Dozered::Common::UI::BaseWindow& window, auto&&... args) {
        if (auto* typed = dynamic_cast<T*>(&window)) setUp(*typed, args...);
        else KitchenWindowsHelper::ShowAsItIs(window);
    };
}

// A template without the ad-break component shows the helper's stand-in notice.
engine::Task<> ShowStandInAdBreak(::Dozered::Common::UI::BaseWindow& window, float seconds) {
    KitchenWindowsHelper::ShowStandInAdBreak(window, seconds);
    co_return;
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
            KitchenWindowsHelper::ShowAsItIs(window);
        });
    setUps.win = Using<WinWindow>([](WinWindow& window, const ::Dozered::Manager::WinWindowShowParams& params,
                                     std::function<void()> onHide) {
        window.Init(params, std::move(onHide));
        KitchenWindowsHelper::ShowAsItIs(window);
    });
    setUps.adBreak = [](::Dozered::Common::UI::BaseWindow& window, ::Dozered::Common::Enum::AdBreakType type, float closeTimer) -> engine::Task<> {
        if (auto* adBreak = dynamic_cast<AdBreakWindow*>(&window)) return adBreak->Init(type, closeTimer);
        return ShowStandInAdBreak(window, closeTimer);
    };
    // The play button starts the scene's level through the play-level flow.
    StartLevelFlows::Current().TryPlayCurrentLevel = [](const StartLevelFlows::BoosterList& selected,
                                                        const StartLevelFlows::BoosterList& recommended, bool replay) {
        auto flow = ::Dozered::Core::State::GameState::TryGetManager<::Dozered::Manager::PlayLevelFlowManager>(false);
        return flow && flow->TryPlayCurrentLevel(selected, recommended, replay);
    };
    // Before a fresh level the upgrades window may open first; its play button starts the level.
    StartLevelFlows::Current().ShouldAutoShowUpgradeWindow = [] {
        auto upgrades = ::Dozered::Core::State::GameState::TryGetManager<::Dozered::Manager::UpgradeManager>(false);
        return upgrades && upgrades->ShouldAutoShowUpgradeWindow();
    };
    StartLevelFlows::Current().ShowUpgradeWindow = [](std::function<void()> onClose) {
        if (auto upgrades = ::Dozered::Core::State::GameState::TryGetManager<::Dozered::Manager::UpgradeManager>(false))
            upgrades->ShowUpgradeWindow(std::move(onClose));
    };
    PauseWindow::SetExitConfirmOpener([] {
        const auto holder = ::Dozered::Core::State::GameState::TryGetManager<::Dozered::Common::UI::WindowHelperHolder>(false);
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
    LoseLastChanceWindow::RegisterTemplateType();
    LossEarningsWindow::RegisterTemplateType();
    PostLevelBoosterRecommendationWindow::RegisterTemplateType();
    RegisterSetUps();
}

}  // namespace Dozered::Kitchen::Windows
