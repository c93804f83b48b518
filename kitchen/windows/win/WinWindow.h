#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "kitchen/level/flows/WinWindowShowParams.h"
#include "ui/windows/BaseWindow.h"

namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}
namespace Dozered::Common::UI {
class PrestigeView;
}

namespace Dozered::Kitchen::Windows {

class IWinWindowGoal;
class WinWindowAccuracyGameBlock;
class WinWindowAnimationsProvider;

// The modal window after a won level: it presents the queued rewards,
// offers the accuracy game that multiplies the coins for a rewarded ad, and
// closes on the collect button or a decline button.
class WinWindow : public ::Dozered::Common::UI::BaseWindow {
public:
    using ShowParams = Manager::WinWindowShowParams;
    using ButtonWrapper = Utils::ComponentWrappers::ButtonWrapper;
    static constexpr const char* ComponentName = "WinWindow";
    static constexpr const char* AccuracyRewardSource = "skill_check_additional_reward";

    engine::Handle<WinWindowAnimationsProvider> Effects;
    // A component of the window that is an IWinWindowGoal.
    engine::Handle<engine::Component> GoalUI;
    engine::Handle<WinWindowAccuracyGameBlock> AccuracyGameBlock;
    // The header's prestige look, refreshed on every opening.
    engine::Handle<::Dozered::Common::UI::PrestigeView> HeaderPrestigeView;
    engine::Handle<ButtonWrapper> AccuracyGameNoButton;
    engine::Handle<ButtonWrapper> PayersNoButton;
    engine::Handle<ButtonWrapper> NonPayersNoButton;
    engine::Handle<ButtonWrapper> GetIncomeButton;

    void Init(ShowParams showParams, std::function<void()> onWindowClose);
    void OnShow(ShowParams showParams);
    void OnAccuracyGameFinished(float multiplier);
    void AddAccuracyGameIncome(int32_t income);
    void HideWindow();
    void DeInit() override;

    int32_t TotalIncome() const { return _totalIncome; }

    // Registers the window's component types for the bundles' reader.
    static void RegisterTemplateTypes();

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<WinWindow>(*this); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static bool IsPayer();
    IWinWindowGoal* Goal() const;
    void KeepFlow(engine::Task<> flow);

    int32_t _totalIncome = 0;
    std::function<void()> _onWindowClose;
    std::shared_ptr<bool> _showWaiting;
    // The window's running flows; a copy of the window starts with none.
    struct Flows {
        std::vector<engine::Task<>> tasks;
        Flows() = default;
        Flows(const Flows&) {}
        Flows& operator=(const Flows&) { return *this; }
    } _flows;
};

// Builds the window's built-in look: panels, counters, messages, the dial and
// the buttons drawn as shapes and labels, with every reference set.
class WinWindowLayout {
public:
    static void Build(WinWindow& window);
};

}  // namespace Dozered::Kitchen::Windows
