// What a won level queues: its configured rewards, the coins collected, the
// live-event items of hearts and combos, the first-try extras and the prestige bonus.
#include <memory>

#include "config/codecs/CurrencyType.h"
#include "values/DarividIvuDov.h"
#include "economy/controller/RewardsController.h"
#include "economy/rewards/RewardsListExtensions.h"
#include "foundation/logging/Log.h"
#include "progress/common/GameStateAccess.h"
#include "progress/controller/KitchenController.h"
#include "progress/controller/LevelController.h"
#include "progress/controller/ProgressController.h"
#include "kitchen/level/flows/RunningEvents.h"
#include "kitchen/level/manager/LevelProcessManager.h"

namespace Dozered::Manager {

namespace C = Core::Controller;
using Core::Config::RewardItemInfo;
using Core::Config::RewardItemInfoList;
using Core::Config::RewardItemType;
using Core::Rewards::RewardsListExtensions;

namespace {

std::shared_ptr<RewardItemInfo> EventItems(RewardItemType type, int32_t count) {
    return std::make_shared<RewardItemInfo>(std::string(), type, count);
}

// A handler that is not there counts as 0, and CreateCascadeEventReward and CreateTournamentReward
// turn 0 into no reward, so the methods below need no null checks of their own.
int32_t Hearts(const Kitchen::Handlers::ServedVisitorsHandler* served) { return served ? served->TotalHearts : 0; }
int32_t ComboScoreOf(const Kitchen::Handlers::ComboScoreHandler* combo) { return combo ? combo->Score : 0; }

}  // namespace

// Summed from the three lists on each call rather than stored. AddLevelRewards relies on it too,
// to find the coins of the win.
RewardItemInfoList WinWindowShowParams::TotalRewards() const {
    return RewardsListExtensions::SumRewards(RewardsListExtensions::SumRewards(LevelProgressRewards, FirstTryRewards),
                                             PrestigeRewards);
}

// Null means nothing to give: either no items or no active cascade event. Since the event check
// sits here, callers can pass whatever count they worked out, and a product that comes to 0 needs
// no special case.
std::shared_ptr<RewardItemInfo> LevelProcessManager::CreateCascadeEventReward(int32_t eventItemsCount) const {
    if (eventItemsCount == 0 || !RunningEvents::IsCascadeEventActive())
        return nullptr;
    return EventItems(RewardItemType::CascadeEvent, eventItemsCount);
}

std::shared_ptr<RewardItemInfo> LevelProcessManager::CreateTournamentReward(int32_t itemsCount) const {
    if (itemsCount == 0 || !RunningEvents::IsTournamentCollecting())
        return nullptr;
    return EventItems(RewardItemType::Tournament, itemsCount);
}

std::shared_ptr<RewardItemInfo> LevelProcessManager::GetLevelEventRewards() const {
    return CreateCascadeEventReward(Hearts(_servedVisitorsHandler.get()));
}

std::shared_ptr<RewardItemInfo> LevelProcessManager::GetTournamentRewards() const {
    return CreateTournamentReward(ComboScoreOf(_comboScoreHandler.get()));
}

// The trophies come back as a plain currency reward, null when there are none. Whether a prestige
// round is running is not checked here; GetPrestigeBonusRewards does that before it calls.
std::shared_ptr<RewardItemInfo> LevelProcessManager::CreatePrestigeReward() const {
    auto* progress = Core::State::GameState::TryGet<C::ProgressController>();
    const int32_t trophies = progress ? progress->PrestigeTrophiesReward() : 0;
    if (trophies == 0) return nullptr;
    return std::make_shared<RewardItemInfo>(
        ::Dozered::Common::CurrencyTypeFactoryExtensions::ConvertToString(::Dozered::Common::Enum::CurrencyType::Prestige),
        RewardItemType::Currency, trophies);
}

// Gives the extras of a first try together with the event-item multiplier that
// GetPrestigeBonusRewards needs, so it has to run first. Attempt 0 is the first try; any other
// number gets no extras and a multiplier of 1, which leaves later products unchanged.
std::pair<RewardItemInfoList, int32_t> LevelProcessManager::GetDifficultyRewards(
    int32_t attempt, const Core::Config::LevelInfo& levelInfo) const {
    if (attempt != 0) return {{}, 1};
    const auto grade = levelInfo.DifficultyGrade;
    RewardItemInfoList items;
    if (auto* rewards = Core::State::GameState::TryGet<C::RewardsController>()) {
        if (const auto* graded = rewards->RewardInfoProvider().GetLevelDifficultyRewardItems(grade))
            items = RewardsListExtensions::SumRewards(items, *graded);
    }
    const int32_t m = C::ProgressController::GetDifficultyEventItemsMultiplier(grade);
    // The base rewards already hold the hearts once, so only the other m - 1 shares are added.
    // With 5 hearts and a multiplier of 3 the base has 5 and this adds 2 * 5 = 10, which makes 15.
    // A multiplier of 1 gives 0 and so no item.
    items = RewardsListExtensions::SumRewards(items,
                                              CreateCascadeEventReward((m - 1) * Hearts(_servedVisitorsHandler.get())));
    items = RewardsListExtensions::SumRewards(items,
                                              CreateTournamentReward((m - 1) * ComboScoreOf(_comboScoreHandler.get())));
    return {RewardsListExtensions::DeepCopy(items), m};
}

RewardItemInfoList LevelProcessManager::GetPrestigeBonusRewards(int32_t difficultyMultiplier) const {
    auto* progress = Core::State::GameState::TryGet<C::ProgressController>();
    if (!progress || !progress->IsPrestigeRunning()) return {};
    RewardItemInfoList items = RewardsListExtensions::SumRewards({}, CreatePrestigeReward());
    // The bonus is worked out from the multiplied amount, not from the hearts alone: with 5 hearts
    // and a multiplier of 3, GetPrestigeBonusItemsAmount is asked about 15, the same 15 that the
    // base and first-try lists hold together.
    items = RewardsListExtensions::SumRewards(
        items, CreateCascadeEventReward(progress->GetPrestigeBonusItemsAmount(
                   difficultyMultiplier * Hearts(_servedVisitorsHandler.get()))));
    items = RewardsListExtensions::SumRewards(
        items, CreateTournamentReward(progress->GetPrestigeBonusItemsAmount(
                   difficultyMultiplier * ComboScoreOf(_comboScoreHandler.get()))));
    return RewardsListExtensions::DeepCopy(items);
}

void LevelProcessManager::AddLevelRewards(int32_t attempt) {
    auto* kitchen = Core::State::GameState::TryGet<C::KitchenController>();
    auto* level = Core::State::GameState::TryGet<C::LevelController>();
    const auto levelInfo = kitchen && level ? kitchen->GetLevelInfoById(level->CurLevelId()) : nullptr;
    // Without level info the method stops before it touches _params: nothing is queued, the
    // leaderboard is not told, and _params keeps what it had.
    if (!levelInfo) {
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::Manager, "LevelProcessManager.AddLevelRewards: level info is null");
        return;
    }
    RewardItemInfoList base = RewardsListExtensions::SumRewards(
        levelInfo->RewardInfos, _softCurrencyHandler ? _softCurrencyHandler->SoftCurrencyReward() : nullptr);
    base = RewardsListExtensions::SumRewards(base, GetLevelEventRewards());
    base = RewardsListExtensions::SumRewards(base, GetTournamentRewards());
    // The configured list itself must never be handed on: the queue and the window get copies.
    base = RewardsListExtensions::DeepCopy(base);
    auto [firstTry, m] = GetDifficultyRewards(attempt, *levelInfo);
    RewardItemInfoList prestige = GetPrestigeBonusRewards(m);

    auto* progress = Core::State::GameState::TryGet<C::ProgressController>();
    // Start from fresh params so that no field of an earlier win survives.
    _params = WinWindowShowParams{};
    _params.DifficultyMultiplierForEventItems = m;
    _params.LevelProgressRewards = base;
    _params.FirstTryRewards = firstTry;
    _params.PrestigeRewards = prestige;
    _params.PrestigeEventItemsIncreasePercent = progress ? progress->GetPrestigeBonusPercent() : 0;

    // Each list is queued under its own source name, in the same split as the window params. If
    // the rewards controller is missing nothing is queued, yet _params is filled and the
    // leaderboard still gets its score.
    if (auto* rewards = Core::State::GameState::TryGet<C::RewardsController>()) {
        const auto general = Core::Rewards::RewardsTrack::General;
        rewards->AddPendingRewards(base, "level_complete_base_reward", general);
        rewards->AddPendingRewards(firstTry, "level_complete_first_try_reward", general);
        rewards->AddPendingRewards(prestige, "level_complete_prestige_reward", general);
    }
    // The coins of the win: its soft currency, never the prestige trophies, which are a currency
    // too and come first in a prestige round whose level paid no coins.
    const auto coins =
        RewardsListExtensions::GetRewardItem(_params.TotalRewards(), ::Dozered::Common::Enum::CurrencyType::Soft);
    // The callback is optional. A win without coins still reports, with a score of 0.
    if (const auto& leaderboard = LevelOutsideServices::Current().AddEarnedMoneyToLeaderboardScore)
        leaderboard(coins ? coins->Value : 0);
}

}  // namespace Dozered::Manager
