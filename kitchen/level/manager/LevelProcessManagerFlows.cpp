// The flows that lead out of a finished level: the win flow with its ads, the
// loss flow with its windows, and the replay with a recommended booster.
#include <chrono>
#include <exception>

#include "config/access/VevovivOrididOdariv.h"
#include "config/model/AdsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "values/DarividIvuDov.h"
#include "core/state/GameState.h"
#include "engine/async/Waits.h"
#include "foundation/logging/Log.h"
#include "progress/common/GameStateAccess.h"
#include "progress/controller/PauseController.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/play/visitors/VisitorsManager.h"
#include "kitchen/windows/helper/KitchenWindowsHelper.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Manager {

namespace C = Core::Controller;
using ::Dozered::Common::LevelFinishReason;
using Core::State::GameState;
using QF::Utils::Logger::Log;

namespace {

LevelOutsideServices& Services() { return LevelOutsideServices::Current(); }

// Null when the configs, the ads config or its behavior block is absent, so callers test the
// result before reading it.
std::shared_ptr<Core::Config::AdsBehaviorInfo> AdsBehavior() {
    auto* configs = Core::Configs::VevovivOrididOdariv::Current();
    const auto ads = configs ? configs->GetLatest<Core::Config::AdsConfig>() : nullptr;
    return ads ? ads->Behavior : nullptr;
}

// Any missing link in the configuration counts as switched off.
bool IsAdBreakSwitchedOn() {
    auto* configs = Core::Configs::VevovivOrididOdariv::Current();
    const auto features = configs ? configs->GetLatest<Core::Config::FeaturesConfig>() : nullptr;
    return features && features->Features && features->Features->AdBreak;
}

// Shows the interstitial and runs `onComplete` when it closes, or at once when none starts.
void InterstitialThen(LevelInterstitial placement, std::function<void()> onComplete) {
    // The callback is passed on without a move because the direct call below still needs it when
    // no ad starts.
    if (Services().HasAds() && Services().TryShowAd(placement, onComplete)) return;
    onComplete();
}

}  // namespace

// Completed tasks are swept out on each call, which keeps the list from growing. A flow that
// finished without ever suspending is not stored at all.
void LevelProcessManager::Keep(engine::Task<> flow) {
    std::erase_if(_flows, [](const engine::Task<>& f) { return f.IsCompleted(); });
    if (!flow.IsCompleted()) _flows.push_back(std::move(flow));
}

void LevelProcessManager::PauseGame() {
    if (auto* pause = GameState::TryGet<C::PauseController>()) pause->PauseBy(this);
}

void LevelProcessManager::AfterVisitorsLeft(std::function<void()> then) {
    auto visitors = GameState::TryGetManager<VisitorsManager>(false);
    if (!visitors) {
        // Without a visitors manager there is nobody to wait for, and `then` runs before this
        // method returns.
        then();
        return;
    }
    // The lambda captures nothing on purpose: parameters are moved into the coroutine's own frame,
    // while captures would stay in the lambda object, which is gone at the end of this statement
    // although the coroutine may still be waiting.
    Keep([](engine::Promise<> gone, std::function<void()> next) -> engine::Task<> {
        try {
            co_await gone;
        } catch (...) {
            Log::TraceException(std::current_exception());
            co_return;
        }
        // Stands outside the try block, so the catch above handles failures of the wait alone.
        next();
    }(visitors->FinishVisitors(), std::move(then)));
}

void LevelProcessManager::ShowEndLevelWindow(bool win) {
    AfterVisitorsLeft([this, win] { EndLevelWindowFlow(win); });
}

void LevelProcessManager::EndLevelWindowFlow(bool win) { Keep(win ? WinLevelFlow() : OnLevelFail()); }

engine::Task<> LevelProcessManager::WinLevelFlow() {
    try {
        const auto behavior = AdsBehavior();
        const auto& swap = behavior ? behavior->InterstitialInsteadOfRewardInfo : nullptr;
        // Without swap settings the ads come before the win window. The choice is stored in the
        // member first because ProcessAdsFlow reads it to decide on its delay and pause.
        _isInterstitialBeforeWin = !swap || swap->InterstitialEndOfLevelPlacement ==
                                                ::Dozered::Common::Enum::InterstitialEndOfLevelPlacement::BeforeWinWindow;
        if (_isInterstitialBeforeWin) co_await ProcessAdsFlow();
        co_await ShowWinWindowAndWaitClose();
        // Needed in both orders: with ads first, ProcessAdsFlow pauses only if an interstitial is
        // due, and with ads last it does not pause at all.
        PauseGame();
        if (!_isInterstitialBeforeWin) co_await ProcessAdsFlow();
        ReturnFromLevel();
    } catch (...) {
        Log::TraceException(std::current_exception(), true);
    }
}

// Runs the ad break and the interstitial, with the no-ads offer either before both or after both.
// The answer that decides this is read once, up front; asking again at the end could show the
// offer twice or leave it out if it had changed meanwhile.
engine::Task<> LevelProcessManager::ProcessAdsFlow() {
    const bool isFirstShowWithEcpm = LevelOutsideServices::Ask(Services().NoAdsIsFirstShowWithEcpm);
    if (_isInterstitialBeforeWin && !NeedToSkipInterstitial()) {
        // The delay counts game time, so it has to come before PauseGame.
        co_await engine::Delay(std::chrono::seconds(2), engine::DelayType::GameTime);
        PauseGame();
    }
    if (!isFirstShowWithEcpm) co_await TryShowNoAdsOfferWindowAndWaitClose();
    co_await TryShowAdBreak();
    co_await TryShowInterstitialAndWaitClose();
    if (isFirstShowWithEcpm) co_await TryShowNoAdsOfferWindowAndWaitClose();
}

engine::Task<> LevelProcessManager::TryShowAdBreak() {
    // Each missing condition just skips the break, and the calling flow goes on with its next
    // step.
    if (NeedToSkipInterstitial() || !IsAdBreakSwitchedOn() || !_windowsHelper) co_return;
    const auto behavior = AdsBehavior();
    const auto& adBreak = behavior ? behavior->AdBreakInfo : nullptr;
    if (!adBreak) co_return;
    co_await _windowsHelper->ShowAdBreakWindow(adBreak->Type, adBreak->Duration.Sec());
}

engine::Task<> LevelProcessManager::TryShowNoAdsOfferWindowAndWaitClose() {
    // The offer is tied to the ads: when no end-of-level interstitial could be shown, it is not
    // shown either.
    if (!Services().HasNoAdsOffer() || !Services().NoAdsNeedToAutoShowOffer() || NeedToSkipInterstitial() ||
        !_windowsHelper)
        co_return;
    co_await NoAdsWindowFlow::RunFlow(*_windowsHelper);
    if (Services().LogNoAdsShownTime) Services().LogNoAdsShownTime();
}

engine::Task<> LevelProcessManager::TryShowInterstitialAndWaitClose() {
    if (NeedToSkipInterstitial()) co_return;
    // Named locals only: temporaries with destructors inside a coroutine's
    // conditions and awaits are released twice by this compiler.
    auto closed = std::make_shared<bool>(false);
    std::function<void()> onComplete = [closed] { *closed = true; };
    const bool started = Services().TryShowAd(LevelInterstitial::EndOfLevel, onComplete);
    // Leaves before the wait, because without a started ad nothing would be left to set the flag.
    // It also keeps the interstitial from being marked as shown.
    if (!started) co_return;
    if (Services().MarkInterstitialShownAfterLevel) Services().MarkInterstitialShownAfterLevel();
    auto isClosed = [closed] { return *closed; };
    co_await engine::WaitUntil(isClosed);
}

engine::Task<> LevelProcessManager::ShowWinWindowAndWaitClose() {
    if (!_windowsHelper) co_return;
    co_await _windowsHelper->ShowWinWindow(_params);
}

// Asked afresh at every step, so an ad that becomes unavailable during the delay or an open window
// is still skipped. The loss flow passes through the same end-of-level test in TryShowAdBreak.
bool LevelProcessManager::NeedToSkipInterstitial() const {
    return !Services().HasAds() || !Services().CanShowAd(LevelInterstitial::EndOfLevel);
}

void LevelProcessManager::ReturnFromLevel() {
    Utils::Sound::SoundHelper::ChangeMusicVolume(1.0f);
    if (auto level = GameState::TryGetManager<KitchenLevelManager>(false)) level->ExitLevel();
}

// Pauses, offers the ad break and then splits on the reason FinishLevel stored. A player who left
// gets an interstitial at most and exits; any other loss raises the sale trigger and goes on to
// the loss windows.
engine::Task<> LevelProcessManager::OnLevelFail() {
    auto level = GameState::TryGetManager<KitchenLevelManager>(false);
    if (!level) co_return;
    PauseGame();
    co_await TryShowAdBreak();
    if (_lastFinishReason == LevelFinishReason::PlayerLeft) {
        // The level manager is looked up again when the ad closes, as it may be gone by then.
        InterstitialThen(LevelInterstitial::LevelLeft, [] {
            if (auto exit = GameState::TryGetManager<KitchenLevelManager>(false)) exit->ExitLevel();
        });
        co_return;
    }
    if (Services().TryShowNewRegularSales) Services().TryShowNewRegularSales(Core::Config::SaleShowTrigger::LevelLost);
    InterstitialThen(LevelInterstitial::FailedLevel, [this] { LevelFailFlow(); });
}

void LevelProcessManager::LevelFailFlow() {
    // The reward comes from a handler that FinishLevel has already shut down but not released;
    // without a handler the loss flow receives null.
    Keep(_lossWindowFlowManager.RunLoseFlow(_softCurrencyHandler ? _softCurrencyHandler->SoftCurrencyReward() : nullptr));
}

void LevelProcessManager::StartCompleteLevelWithRecommendation(::Dozered::Common::Enum::BoosterType boosterType) {
    if (!_isLevelActive) return;
    // Calls FinishLevel directly, not CompleteLevel, which is what leaves out the streak and the
    // end window. The attempt is still counted as lost.
    FinishLevel(LevelFinishReason::LevelLost);
    AfterVisitorsLeft([this, boosterType] { OnLevelFailWithRecommendation(boosterType); });
}

void LevelProcessManager::OnLevelFailWithRecommendation(::Dozered::Common::Enum::BoosterType boosterType) {
    // Checked only now, after the wait for the visitors, during which the level manager may have
    // disappeared.
    if (!GameState::TryGetManager<KitchenLevelManager>(false) || !_windowsHelper) return;
    _windowsHelper->TryShowStartLevelWindowWithRecommendation(boosterType);
}

}  // namespace Dozered::Manager
