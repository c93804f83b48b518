/*
 * Answers the level analytics' questions by looking up the running game at the moment of each
 * call. Controllers and scene managers come from the game state, and the loading data comes from
 * the application context. A missing scene manager, rewards or streak controller, or loading
 * service gives a neutral answer: nothing, 0 or defaults. Callers reach the class only through the
 * factory at the end, as an interface pointer.
 */
#include "analytics/game/LevelAnalyticsFacts.h"

#include "content/loading/LoadingService.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "progress/controller/KitchenController.h"
#include "progress/controller/WinStreakBalanceController.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "meta/manager/MetaManagers.h"
#include "upgrades/manager/UpgradeManager.h"

namespace Dozered::Core::Controller::Analytics {

namespace {

// Has no fields, so no manager pointer outlives the call that fetched it and a scene change leaves
// nothing stale here.
class GameLevelAnalyticsFacts final : public ILevelAnalyticsFacts {
public:
    std::shared_ptr<Config::LevelInfo> LevelRecord(const ::Dozered::Common::LevelId& level) const override {
        auto* state = ::Dozered::Core::State::GameState::Instance();
        // Null covers a missing game state. The kitchen controller is fetched with Require, not
        // with the null-checked Get used for rewards and streaks.
        return state ? state->Require<KitchenController>().GetLevelInfoById(level) : nullptr;
    }
    std::optional<LevelFigures> Figures() const override {
        const auto process = ::Dozered::Core::State::GameState::TryGetManager<::Dozered::Manager::LevelProcessManager>(true);
        const auto kitchen = ::Dozered::Core::State::GameState::TryGetManager<::Dozered::Manager::KitchenLevelManager>(true);
        // Both managers are needed, since the tip flags come from the kitchen and the other
        // figures from the process. With one missing, the caller gets nothing instead of a
        // half-filled record.
        if (!process || !kitchen) return std::nullopt;
        LevelFigures figures;
        figures.TargetProgress = static_cast<float>(process->CurLevelTargetProgress());
        figures.Target = static_cast<float>(process->CurLevelTarget());
        figures.ServedVisitors = process->ServedVisitorsCount();
        figures.LeftVisitors = process->LeftVisitorsCount();
        figures.TotalTips = process->TotalTips();
        figures.BoosterMoney = process->BoosterMoney();
        figures.ComboMoney = process->TotalComboMoney();
        figures.FoodIncome = process->FoodIncome();
        figures.LossEarningsMultiplier = process->LossEarningsMultiplier();
        figures.TipsEnabledByLevel = kitchen->TipsEnabledByLevel();
        figures.TipsEnabledByBooster = kitchen->TipsEnabledByBooster();
        return figures;
    }
    int32_t TargetCount() const override {
        const auto kitchen = ::Dozered::Core::State::GameState::TryGetManager<::Dozered::Manager::KitchenLevelManager>(true);
        const auto target = kitchen ? kitchen->TargetInfo() : nullptr;
        // A 0 can also mean that the manager has no target info.
        return target ? target->Count : 0;
    }
    int32_t AvailableUpgradeLevels(bool onlyRecommended) const override {
        const auto upgrades = ::Dozered::Core::State::GameState::TryGetManager<::Dozered::Manager::UpgradeManager>(true);
        return upgrades ? upgrades->GetAvailableToBuyUpgradeLevelsCount(onlyRecommended) : 0;
    }
    int32_t DifficultyBonus(::Dozered::Common::DifficultyGrade grade) const override {
        auto* state = ::Dozered::Core::State::GameState::Instance();
        auto* rewards = state ? state->Get<RewardsController>() : nullptr;
        const auto* items = rewards ? rewards->RewardInfoProvider().GetLevelDifficultyRewardItems(grade) : nullptr;
        // The whole && chain is the condition, so a null or empty list, or a null first item,
        // gives 0. Items worth 50 and 20 report 50.
        return items && !items->empty() && items->front() ? items->front()->Value : 0;
    }
    int32_t StreakCounter(bool atLevelStart) const override {
        auto* state = ::Dozered::Core::State::GameState::Instance();
        auto* streak = state ? state->Get<WinStreakBalanceController>() : nullptr;
        return streak ? streak->GetStreakCounter(atLevelStart) : 0;
    }
    LoadingFacts Loading() const override {
        auto* context = ::Dozered::Context::HearthmereContext::TryInstance();
        // The nullptr branch makes the result a temporary, and the const reference keeps it alive
        // until the function returns.
        const auto& service = context ? context->Get<::Dozered::Manager::LoadingService>() : nullptr;
        const auto& data = service ? service->CustomLoadingData : nullptr;
        if (!data) return {};
        // Filled by position, so the order must match the fields of LoadingFacts.
        return {data->IsStartedFromReplayWindow, data->RandomBoosterUsage};
    }
};

}  // namespace

std::shared_ptr<ILevelAnalyticsFacts> MakeGameLevelAnalyticsFacts() {
    return std::make_shared<GameLevelAnalyticsFacts>();
}

}  // namespace Dozered::Core::Controller::Analytics
