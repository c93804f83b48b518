/*
 * Turns the course of a kitchen level into analytics events, user properties and attribution
 * milestones. OnLevelStarted opens a fresh _context, booster events add to it, OnLoaded logs the
 * level-started event from it once the kitchen scene is there, and OnLevelFinished logs the result
 * and clears it. Pausing or quitting runs the same finish path with its own reason but keeps the
 * context, since the level may go on. Scene and level figures come through _facts, progress counts
 * from the ProgressController. User properties are refreshed around these steps, so their order
 * relative to the logged events matters.
 */
#include "analytics/game/ProgressAnalyticsSubController.h"

#include <algorithm>
#include <cmath>

#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/AppsflyerWrapper.h"
#include "analytics/client/GameAnalytics.h"
#include "analytics/controller/AnalyticsController.h"
#include "analytics/platform/FirebaseAnalyticsWrapper.h"
#include "config/controller/AbTestController.h"
#include "config/model/LevelInfo.h"
#include "core/state/GameState.h"
#include "engine/core/Engine.h"
#include "foundation/engine/EngineContext.h"
#include "progress/controller/ActiveBoosterInfo.h"
#include "progress/controller/KitchenController.h"
#include "progress/controller/ProgressController.h"

namespace Dozered::Core::Controller::Analytics {

using ::Dozered::Common::LevelFinishReason;
using ::Dozered::Analytics::AppsflyerWrapper;
using ::Dozered::Analytics::FirebaseAnalyticsWrapper;

namespace {

// Dereferences the game state unchecked, so it must exist before a handler that reads progress
// runs.
ProgressController& Progress() { return ::Dozered::Core::State::GameState::Instance()->Require<ProgressController>(); }

::Dozered::Analytics::GameAnalytics& Sink(AnalyticsController* owner) {
    // Without an owner the events go to the global GameAnalytics instance.
    return owner ? owner->GameAnalytics() : ::Dozered::Analytics::GameAnalytics::Instance();
}

// The engine context's buses while the context lives.
QF::Events::EventBus<bool>* PauseBus() {
    auto* context = QF::Utils::EngineContext::SafeInstance();
    return context ? &context->OnPause : nullptr;
}
QF::Events::EventBus<>* QuitBus() {
    auto* context = QF::Utils::EngineContext::SafeInstance();
    return context ? &context->OnQuit : nullptr;
}

// Formatted("level_", 30, "_won") gives "level_30_won".
std::string Formatted(const char* before, int32_t value, const char* after) {
    return std::string(before) + std::to_string(value) + after;
}

}  // namespace

ProgressAnalyticsSubController::ProgressAnalyticsSubController(std::shared_ptr<ILevelAnalyticsFacts> facts)
    : _facts(std::move(facts)) {}

void ProgressAnalyticsSubController::Init(AnalyticsController& owner) {
    BaseAnalyticsSubController::Init(owner);
    Listen(this, &ProgressAnalyticsSubController::OnLevelStarted);
    Listen(this, &ProgressAnalyticsSubController::OnLoaded);
    Listen(this, &ProgressAnalyticsSubController::OnLevelFinished);
    Listen(this, &ProgressAnalyticsSubController::OnBoosterUsed);
    Listen(this, &ProgressAnalyticsSubController::OnLastChanceBoosterUsed);
    Listen(this, &ProgressAnalyticsSubController::LogReceivedReward);
    Listen(this, &ProgressAnalyticsSubController::OnPrestigeModeStarted);
    Listen(this, &ProgressAnalyticsSubController::OnTestVariantChanged);
    // Without an engine (tests of the state alone) there are no pause and quit notifications.
    if (engine::Engine::TryCurrent()) QF::Utils::EngineContext::Instance();
    // A getter is passed instead of a pointer, so that a missing context can be answered with
    // null.
    ListenBus(this, [] { return PauseBus(); }, &ProgressAnalyticsSubController::OnAppPause);
    ListenBus(this, [] { return QuitBus(); }, &ProgressAnalyticsSubController::OnAppQuit);
}

// Dropping the context also clears IsStarted, so a pause or finish arriving after the reset sends
// nothing until another level starts.
void ProgressAnalyticsSubController::Reset() {
    BaseAnalyticsSubController::Reset();
    ClearCurLevelInfo();
}

std::string ProgressAnalyticsSubController::GetKitchenConfigName() const {
    auto& state = *::Dozered::Core::State::GameState::Instance();
    const std::string name =
        NormalKitchenConfigProvider::GetConfigName(state.Require<ProgressController>().CurrentEpisode());
    // A running A/B test may swap the episode's configuration for a variant, so the result can
    // change within the same episode. If no name comes back, only the prefix with its underscore
    // remains.
    const auto variant = state.Require<AbTestController>().TryReplaceConfigVariant("KitchenLevelsConfig", name);
    return "KitchenLevelsConfig_" + variant.value_or(std::string());
}

// Rounds are reported as 0 outside prestige mode, even if the progress still holds a round number.
int32_t ProgressAnalyticsSubController::ActivePrestigeRound() const {
    return Progress().IsPrestigeRunning() ? Progress().PrestigeRound() : 0;
}

// Up to 150 the fixed list decides, beyond it every thirtieth level: 150 is logged through the
// list, 151 and 170 are not, 180 is.
bool ProgressAnalyticsSubController::ShouldLogLevelWonEvent(int32_t levelCount) {
    if (levelCount > 150) return levelCount % 30 == 0;
    return std::find(LevelWonLevelNumbers.begin(), LevelWonLevelNumbers.end(), levelCount) !=
           LevelWonLevelNumbers.end();
}

bool ProgressAnalyticsSubController::ShouldLogPrestigeLevelWonEvent(int32_t prestigeLevelCount) {
    return prestigeLevelCount % 60 == 0;
}

float ProgressAnalyticsSubController::Closeness(float targetProgress, float target) {
    // The result isn't capped: 45 of 60 gives 75, and 90 of 60 gives 150. A zero target makes the
    // ratio infinite, or NaN when the progress is zero too, and both are caught below.
    const float ratio = targetProgress * 100.0f / target;
    // A level without target (or a broken one) is no closeness at all.
    if (!std::isfinite(ratio)) return 0;
    // Under the default rounding mode 1 of 8, which is 12.5, becomes 12.
    return std::nearbyint(ratio);
}

// With skip set, the properties describe the level just played; without it, the one that comes
// next. With 10 finished levels, progress_level is 10 with skip and 11 without.
void ProgressAnalyticsSubController::UpdateUserProperties(bool skip) {
    auto& progress = Progress();
    auto& analytics = Sink(Owner);
    const bool prestige = progress.IsPrestigeRunning();
    const int32_t next = skip ? 0 : 1;

    std::string episode = progress.CurrentEpisode();
    // The current episode may have moved on with the win, so the restaurant and configuration name
    // are taken from the level's own context while it has them.
    if (skip && _context.LevelId.KitchenId.IsValid()) episode = _context.LevelId.RestaurantName();
    analytics.SetUserProperty("cur_episode_name", (prestige ? "Prestige" : "") + episode);
    analytics.SetUserProperty("balance", skip && !_context.KitchenConfigName.empty() ? _context.KitchenConfigName
                                                                                      : GetKitchenConfigName());
    analytics.SetUserProperty("progress_level", progress.FinishedLevelsCount() + next);
    analytics.SetUserProperty("cur_episode_level", progress.MaxProgressLevel().LevelIndex + next);
    analytics.SetUserProperty("prestige_mode", prestige);
    analytics.SetUserProperty("prestige_number", progress.PrestigeRound());
    // This count is sent without the step to the next level, unlike prestige_levels_played below.
    analytics.SetUserProperty("progress_prestige_level", prestige ? progress.FinishedCurrentTypeLevelsCount() : 0);
    analytics.SetUserProperty("prestige_levels_played", prestige ? progress.TotalPrestigeLevels() + next : 0);
}

void ProgressAnalyticsSubController::SafeAddUsage(::Dozered::Common::Enum::BoosterType kind, bool purchased) {
    // The first use of a booster type creates its entry. Purchased uses are counted in both
    // amounts, so the purchased amount can't exceed the total.
    auto& amount = _context.UsedBoosters[kind];
    ++amount.AllUsagesAmount;
    if (purchased) ++amount.PurchasedBoostsUsageAmount;
}

void ProgressAnalyticsSubController::OnLevelStarted(const Events::LevelStarted& payload) {
    // The reset has to come before the boosters are added, or their counts would mix with those of
    // the previous level.
    _context = LevelContext{};
    _context.IsStarted = true;
    _context.LevelId = payload.CurLevelId;
    _context.KitchenConfigName = GetKitchenConfigName();
    bool recommended = false;
    if (payload.ActiveBoosters) {
        for (const auto& booster : *payload.ActiveBoosters) {
            SafeAddUsage(booster.Type, booster.IsPurchased);
            const auto& list = payload.RecommendedBoosterTypes;
            // One active booster from the recommended list is enough to set the flag.
            if (list && std::find(list->begin(), list->end(), booster.Type) != list->end()) recommended = true;
        }
    }
    // Taken once at the start, so the started and finished events carry the same index even though
    // a win may raise the count in between.
    _context.GlobalIndex = Progress().FinishedCurrentTypeLevelsCount();
    UpdateUserProperties(false);
    const auto loading = _facts->Loading();
    _context.IsReplay = loading.IsStartedFromReplayWindow;
    _context.RandomBoosterUsage = loading.RandomBoosterUsage;
    // Needs LevelId to be set already. The record may be null, which OnLoaded allows for.
    _context.LevelInfo = _facts->LevelRecord(_context.LevelId);
    _context.WinStreakCount = _facts->StreakCounter(false);
    _context.UsedRecommendedBooster = recommended;
}

void ProgressAnalyticsSubController::OnLoaded(const Events::SceneLoadCompletedPost& payload) {
    // Other scenes finish loading through the same event and must not log a level start.
    if (payload.SceneType != ::Dozered::Core::Common::SceneType::Kitchen) return;
    const auto& level = _context.LevelInfo;
    ::Dozered::Analytics::LevelStartedEvent::Facts facts;
    facts.LevelId = _context.LevelId;
    facts.GlobalLevelIndex = _context.GlobalIndex;
    facts.UsedBoosters = _context.UsedBoosters;
    facts.StartedFromReplayWindow = _context.IsReplay;
    facts.RandomBoosterUsage = _context.RandomBoosterUsage;
    facts.DesignedWithTips = level && level->IsTipsEnabled();
    facts.RecommendedBoosterUsed = _context.UsedRecommendedBooster;
    // Without a level record the event still goes out, with difficulty 0, no timer and no tips.
    facts.Difficulty = level ? level->LevelDifficulty : 0;
    facts.Timer = level && level->Time > QF::Utils::TimeDelta::Zero;
    facts.PrestigeRound = ActivePrestigeRound();
    // The target and the upgrade counts are asked for now, after the scene has loaded, and not
    // when the level is announced.
    facts.Target = _facts->TargetCount();
    facts.UpgradeShopRecommendedItems = _facts->AvailableUpgradeLevels(true);
    facts.UpgradeShopAvailableItems = _facts->AvailableUpgradeLevels(false);
    facts.StreakSeriesCounter = _context.WinStreakCount;
    Sink(Owner).LogEvent(::Dozered::Analytics::LevelStartedEvent(facts));
}

void ProgressAnalyticsSubController::OnLevelFinished(const Events::LevelFinished& payload) {
    const LevelFinishReason reason = payload.FinishReason;
    // A finish without a start has no context to report, and a cheated level is dropped without an
    // event or milestone.
    if (!_context.IsStarted || reason == LevelFinishReason::Cheat) {
        ClearCurLevelInfo();
        return;
    }
    const auto figures = _facts->Figures();
    const auto level = _facts->LevelRecord(_context.LevelId);
    // Without figures or a level record nothing is logged and the context stays as it is.
    if (!figures || !level) return;

    auto& progress = Progress();
    const bool won = reason == LevelFinishReason::LevelWon;
    // The milestone marks the level after every thirtieth one as reached: it is tested at every
    // finish (won, lost, left or suspended) with the finished linear levels plus one.
    if ((progress.FinishedLevelsCount() + 1) % 30 == 0 && !progress.IsPrestigeRunning())
        FirebaseAnalyticsWrapper::Instance().LogEvent("level_30_won");

    const float closeness = Closeness(figures->TargetProgress, figures->Target);
    const int32_t difficultyBonus = _facts->DifficultyBonus(level->DifficultyGrade);

    if (won) {
        const int32_t completed = progress.TotalCompletedLevelsCount();
        if (ShouldLogLevelWonEvent(completed)) AppsflyerWrapper::Instance().LogEvent(Formatted("level_", completed, "_won"));
        if (progress.IsPrestigeRunning()) {
            const int32_t prestigeLevels = progress.TotalPrestigeLevels();
            if (ShouldLogPrestigeLevelWonEvent(prestigeLevels))
                AppsflyerWrapper::Instance().LogEvent(Formatted("prestige_level_", prestigeLevels, "_won"));
        }
        // Has to run before the event is logged and the context cleared: it reads the level's
        // episode and configuration name from the context. The call at the end then moves the
        // properties on to the next level.
        UpdateUserProperties(true);
    }

    ::Dozered::Analytics::LevelFinishedEvent::Facts facts;
    facts.LevelId = _context.LevelId;
    facts.FinishReason = reason;
    facts.GlobalLevelIndex = _context.GlobalIndex;
    facts.UsedBoosters = _context.UsedBoosters;
    // A level without target information is reported as a money level.
    facts.LevelTarget = level->TargetInfo ? level->TargetInfo->Type : ::Dozered::Common::LevelTarget::money;
    facts.RandomBoosterUsage = _facts->Loading().RandomBoosterUsage;
    facts.CustomersServed = figures->ServedVisitors;
    facts.CustomersLost = figures->LeftVisitors;
    // The tips go to one source at most: with 50 in tips, a level that allows them reports 50 here
    // and 0 for the booster, even if a booster enables them too. If only the booster does, it's 0
    // here and 50 there.
    facts.EarnedByTips = figures->TipsEnabledByLevel ? figures->TotalTips : 0;
    facts.EarnedByBoosterPriceIncrease = figures->BoosterMoney;
    facts.EarnedByBoosterTips =
        figures->TipsEnabledByBooster && !figures->TipsEnabledByLevel ? figures->TotalTips : 0;
    facts.EarnedByCombo = figures->ComboMoney;
    facts.EarnedByFood = figures->FoodIncome;
    facts.EarnedByDifficultyBonus = difficultyBonus;
    facts.Difficulty = level->LevelDifficulty;
    facts.Closeness = closeness;
    facts.Replay = _context.IsReplay;
    facts.Timer = level->Time > QF::Utils::TimeDelta::Zero;
    facts.PrestigeRound = ActivePrestigeRound();
    facts.UpgradeShopRecommendedItems = _facts->AvailableUpgradeLevels(true);
    facts.UpgradeShopAvailableItems = _facts->AvailableUpgradeLevels(false);
    // The loss multiplier applies to each finish that isn't a win, a suspended level included.
    facts.TotalEarnedMultiplier = won ? 1.0f : figures->LossEarningsMultiplier;
    facts.StreakSeriesCounter = _facts->StreakCounter(true);
    Sink(Owner).LogEvent(::Dozered::Analytics::LevelFinishedEvent(facts));

    // A suspended level keeps its context, so the real finish after a return is still logged with
    // its boosters and index. The kept AlreadySentPauseOrQuitEvent also stops a second suspension
    // event for that level.
    if (reason != LevelFinishReason::PausedOrClosedApp) ClearCurLevelInfo();
    // Works after the clearing too, because without skip the context isn't read.
    UpdateUserProperties(false);
}

void ProgressAnalyticsSubController::OnBoosterUsed(const Events::BoosterActivated& payload) {
    SafeAddUsage(payload.BoosterType, payload.IsPurchasedBooster);
}

void ProgressAnalyticsSubController::OnLastChanceBoosterUsed(const Events::LevelLastChanceBoosterUsed& payload) {
    // A last-chance booster always counts as purchased; its event is not asked.
    SafeAddUsage(payload.BoosterType, true);
}

void ProgressAnalyticsSubController::LogReceivedReward(const Events::RewardCollected& payload) {
    if (!payload.Items || payload.Items->empty()) return;
    // The first item names the source for the whole reward; a null first item gives an empty
    // source, and the items are still logged.
    const auto& first = payload.Items->front();
    Sink(Owner).LogEvent(::Dozered::Analytics::RewardReceivedEvent(first ? first->Source : std::string(), *payload.Items));
}

void ProgressAnalyticsSubController::OnPrestigeModeStarted(const Events::PrestigeModeRoundStarted&) {
    // The progress already holds the new round here: starting round 3 logs "prestige_round_2_won",
    // and starting round 1 logs nothing.
    const int32_t finishedRound = Progress().PrestigeRound() - 1;
    if (finishedRound > 0) AppsflyerWrapper::Instance().LogEvent(Formatted("prestige_round_", finishedRound, "_won"));
    UpdateUserProperties(false);
}

void ProgressAnalyticsSubController::OnTestVariantChanged(const Events::AbTestChangedVariant&) {
    // A new variant can change the configuration name sent as "balance".
    UpdateUserProperties(false);
}

void ProgressAnalyticsSubController::OnAppPause(const bool& paused) {
    // The bus reports resuming as well, with false, which is ignored.
    if (paused) SendSuspendedLevelEvent();
}

void ProgressAnalyticsSubController::OnAppQuit() { SendSuspendedLevelEvent(); }

void ProgressAnalyticsSubController::SendSuspendedLevelEvent() {
    // Mobile systems often pause an app before it quits; the flag makes the two notifications
    // yield one event per level.
    if (!_context.IsStarted || _context.AlreadySentPauseOrQuitEvent) return;
    _context.AlreadySentPauseOrQuitEvent = true;
    Events::LevelFinished suspended;
    suspended.CompletedLevelId = _context.LevelId;
    suspended.FinishReason = LevelFinishReason::PausedOrClosedApp;
    // Calls the handler directly instead of publishing the event, so other listeners don't take
    // the level for finished.
    OnLevelFinished(suspended);
}

}  // namespace Dozered::Core::Controller::Analytics
