/*
 * Runs the win window from opening to closing. Init prepares the buttons, the accuracy game and
 * the effects, then waits for the controller to report the window as shown; OnShow then starts the
 * reward animation. The accuracy game reports back through OnAccuracyGameFinished, which queues
 * the extra coins and plays their effect. HideWindow ends the visit and hands control back through
 * the close callback. Callbacks that can outlast the window hold a handle to it, and _showWaiting
 * lets a newer Init or the destruction cancel a pending show.
 */
#include "kitchen/windows/win/WinWindow.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "config/codecs/CurrencyType.h"
#include "core/common/InternetWatcher.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "economy/rewards/RewardsListExtensions.h"
#include "engine/async/CancellationTokenOnDestroy.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/logging/Log.h"
#include "kitchen/windows/accuracy/WinWindowAccuracyGameBlock.h"
#include "kitchen/windows/win/WinWindowAnimationsProvider.h"
#include "util/wrappers/ButtonWrapper.h"
#include "values/DarividIvuDov.h"
#include "progress/controller/ProgressController.h"
#include "kitchen/windows/accuracy/WinWindowServices.h"
#include "kitchen/windows/controller/AccuracyGameController.h"
#include "kitchen/windows/win/IWinWindowGoal.h"
#include "kitchen/windows/widgets/PrestigeView.h"
#include "ui/windows/WindowController.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Kitchen::Windows {

using Core::Config::RewardItemInfo;
using Core::Config::RewardItemType;
using QF::Utils::Logger::Log;

namespace {

std::string SoftName() {
    return ::Dozered::Common::CurrencyTypeFactoryExtensions::ConvertToString(::Dozered::Common::Enum::CurrencyType::Soft);
}

}  // namespace

bool WinWindow::IsPayer() { return WinWindowServices::Ask(WinWindowServices::Current().IsPayer); }

// The handle is typed as a plain component, so the interface is found by a cast at run time. The
// result is null when the handle is empty or the component is not an IWinWindowGoal.
IWinWindowGoal* WinWindow::Goal() const { return dynamic_cast<IWinWindowGoal*>(GoalUI.Get()); }

void WinWindow::Awake() {
    BaseWindow::Awake();
    // A window that already has its Effects reference keeps its own look; the built-in one is made
    // just for a window without it.
    if (!Effects) WinWindowLayout::Build(*this);
}

void WinWindow::OnDestroy() {
    // The pending continuation shares this flag, so clearing it stops OnShow from running after
    // the destruction.
    if (_showWaiting) *_showWaiting = false;
    BaseWindow::OnDestroy();
}

// Takes ownership of a flow that nobody awaits. Finished flows are dropped on each call, so the
// list does not grow with every animation.
void WinWindow::KeepFlow(engine::Task<> flow) {
    std::erase_if(_flows.tasks, [](const engine::Task<>& f) { return f.IsCompleted(); });
    if (!flow.IsCompleted()) _flows.tasks.push_back(std::move(flow));
}

void WinWindow::Init(ShowParams showParams, std::function<void()> onWindowClose) {
    const auto total = showParams.TotalRewards();
    const std::string softName = SoftName();
    const auto soft = Core::Rewards::RewardsListExtensions::GetRewardItem(total, RewardItemType::Currency, &softName);
    // Without a soft currency reward the income is 0, and the accuracy game is set up with that.
    _totalIncome = soft ? soft->Value : 0;
    _onWindowClose = std::move(onWindowClose);

    const auto self = HandleAs<WinWindow>();
    auto hide = [self] {
        if (auto* window = self.Get()) window->HideWindow();
    };
    // Old listeners are removed first, so a second Init does not make one tap close the window
    // twice.
    for (auto* button : {GetIncomeButton.Get(), AccuracyGameNoButton.Get(), PayersNoButton.Get(), NonPayersNoButton.Get()})
        if (button) button->RemoveAllAndAddListener(hide);

    auto* block = AccuracyGameBlock.Get();
    if (block && block->Object()) block->Object()->SetActive(true);

    auto* progress = Core::State::GameState::TryGet<Core::Controller::ProgressController>();
    const int32_t level = progress ? progress->TotalCompletedLevelsCount() : 0;
    // Used as it stands when there is no accuracy controller.
    auto visualType = AccuracyGameVisualType::Mult;
    if (auto* accuracy = Core::State::GameState::TryGet<Core::Controller::AccuracyGameController>()) {
        // The type is read before the state is updated, so the update has no influence on this
        // opening.
        visualType = accuracy->GetVisualType(static_cast<float>(_totalIncome), level);
        accuracy->UpdateCurrentVisualTypeState();
    }
    // At most one decline button shows: the accuracy game's own for types other than ButtonOnly,
    // otherwise the payers' or the non-payers' one. A payer with ButtonOnly, for example, gets
    // PayersNoButton.
    const bool buttonOnly = visualType == AccuracyGameVisualType::ButtonOnly;
    const bool payer = IsPayer();
    if (auto* no = AccuracyGameNoButton.Get(); no && no->Object()) no->Object()->SetActive(!buttonOnly);
    if (auto* no = PayersNoButton.Get(); no && no->Object()) no->Object()->SetActive(buttonOnly && payer);
    if (auto* no = NonPayersNoButton.Get(); no && no->Object()) no->Object()->SetActive(buttonOnly && !payer);

    if (block)
        block->InitAccuracyGame(visualType, _totalIncome, level, [self](float multiplier) {
            if (auto* window = self.Get()) window->OnAccuracyGameFinished(multiplier);
        });
    if (auto* effects = Effects.Get()) effects->Deinit();
    if (auto* goal = Goal()) goal->Setup();
    if (auto* header = HeaderPrestigeView.Get()) header->Refresh();

    // Once the window has finished appearing; a later Init replaces this wait.
    if (_showWaiting) *_showWaiting = false;
    // Each Init makes a new flag. A continuation from an earlier Init still holds the old one, now
    // false, and returns without showing anything.
    _showWaiting = std::make_shared<bool>(true);
    if (auto* controller = Controller()) {
        auto waiting = _showWaiting;
        (void)controller->Shown().Then([self, waiting, showParams] {
            // Clearing the flag before the call lets each wait start the show at most once.
            if (!*waiting) return;
            *waiting = false;
            if (auto* window = self.Get()) window->OnShow(showParams);
        });
    }
}

void WinWindow::OnShow(ShowParams showParams) {
    if (auto* effects = Effects.Get()) {
        auto token = engine::GetCancellationTokenOnDestroy(*this);
        // The lambda captures nothing and takes the task as a parameter, because the parameter
        // lives in the coroutine's frame while the lambda object is gone after this statement. The
        // catch logs a failed animation here, since nobody awaits the flow.
        auto flow = [](engine::Task<> show) -> engine::Task<> {
            try {
                co_await show;
            } catch (...) {
                Log::TraceException(std::current_exception());
            }
        }(effects->PlayShowAnimation(std::move(showParams), token));
        KeepFlow(std::move(flow));
    }
    Utils::Sound::SoundHelper::ChangeMusicVolume(0.2f);
}

void WinWindow::OnAccuracyGameFinished(float multiplier) {
    auto* effects = Effects.Get();
    // A negative multiplier means no reward: the game is taken away and no coins are added.
    if (multiplier < 0) {
        if (effects) effects->ForceDisableAccuracyGame();
        return;
    }
    const int32_t extra = Core::Controller::AccuracyGameController::CalculateAccuracyGameReward(_totalIncome, multiplier);
    Log::TraceFormat(DarividIvuDov::Kitchen, "WinWindow: the ad's reward: x{0}, {1} more coins on the level's {2}",
                     {multiplier, extra, _totalIncome});
    if (effects) {
        // The sum is made in 64 bits and clamped afterwards. For example, 2000000000 + 1000000000
        // would overflow an int32_t, and is shown as 2147483647.
        const int64_t shown = static_cast<int64_t>(_totalIncome) + extra;
        auto flow = [](engine::Task<> after) -> engine::Task<> {
            try {
                co_await after;
            } catch (...) {
                Log::TraceException(std::current_exception());
            }
        }(effects->PlayAfterAccuracyGameButtonAnimation(
            multiplier, static_cast<int32_t>(std::clamp<int64_t>(shown, INT32_MIN, INT32_MAX)),
            engine::GetCancellationTokenOnDestroy(*this)));
        KeepFlow(std::move(flow));
    }
    // The coins are queued without waiting for the animation, so closing the window early does not
    // lose them. The amount is the extra alone, not the total shown on the counter.
    AddAccuracyGameIncome(extra);
}

void WinWindow::AddAccuracyGameIncome(int32_t income) {
    if (income == 0) return;
    auto* rewards = Core::State::GameState::TryGet<Core::Controller::RewardsController>();
    if (!rewards) return;
    Core::Config::RewardItemInfoList list{std::make_shared<RewardItemInfo>(SoftName(), RewardItemType::Currency, income)};
    rewards->AddPendingRewards(list, AccuracyRewardSource, Core::Rewards::RewardsTrack::General);
}

void WinWindow::HideWindow() {
    // An early return leaves the window open and the close callback in place, so a later tap can
    // try again.
    if (::Dozered::Common::InternetWatcher::TryShowPlayOnlyWithInternetSync()) return;
    // Hidden also when no end-of-level interstitial follows, so that the
    // window's pause goes with it and nothing stays on screen over the exit.
    if (auto* controller = Controller()) controller->Hide();
    if (auto* block = AccuracyGameBlock.Get()) block->Deinit();
    if (_onWindowClose) {
        // The callback is moved out and cleared before it runs. A second tap then finds nothing to
        // call, and a callback that sets up the window again does not have its new one wiped.
        auto close = std::move(_onWindowClose);
        _onWindowClose = nullptr;
        close();
    }
}

void WinWindow::DeInit() {
    if (auto* effects = Effects.Get()) effects->Deinit();
    if (auto* block = AccuracyGameBlock.Get()) block->Deinit();
}

void WinWindow::RegisterTemplateTypes() {
    // The static initialiser runs once per program, and the Has check leaves an existing
    // registration under this name alone.
    static const bool registered = [] {
        auto& registry = engine::ComponentRegistry::Instance();
        if (!registry.Has(ComponentName)) registry.Register<WinWindow>(ComponentName);
        return true;
    }();
    (void)registered;
}

}  // namespace Dozered::Kitchen::Windows
