#include "analytics/game/LevelAnalyticsFacts.h"

#include "content/loading/LoadingService.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "kitchen/level/controller/KitchenController.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "meta/manager/MetaManagers.h"

namespace Dozered::Core::Controller::Analytics {

namespace {

class GameLevelAnalyticsFacts final : public ILevelAnalyticsFacts {
public:
    std::shared_ptr<Config::LevelInfo> LevelRecord(const ::Dozered::Common::LevelId& level) const override {
        auto* state = ::Dozered::Core::State::GameState::Instance();
        return state ? state->KitchenController().GetLevelInfoById(level) : nullptr;
    }
    std::optional<LevelFigures> Figures() const override {
        const auto process = ::Dozered::Core::State::GameState::TryGetManager<::Dozered::Manager::LevelProcessManager>(true);
        const auto kitchen = ::Dozered::Core::State::GameState::TryGetManager<::Dozered::Manager::KitchenLevelManager>(true);
        if (!process || !kitchen) return std::nullopt;
        // The level process keeps no served, lost or earned figures yet.
        return LevelFigures{};
    }
    int32_t TargetCount() const override { return 0; }
    int32_t AvailableUpgradeLevels(bool) const override {
        (void)::Dozered::Core::State::GameState::TryGetManager<::Dozered::Manager::UpgradeManager>(true);
        return 0;
    }
    int32_t DifficultyBonus(::Dozered::Common::DifficultyGrade) const override { return 0; }
    int32_t StreakCounter(bool) const override { return 0; }
    LoadingFacts Loading() const override {
        auto* context = ::Dozered::Context::HearthmereContext::TryInstance();
        const auto& service = context ? context->LoadingService() : nullptr;
        const auto& data = service ? service->CustomLoadingData : nullptr;
        if (!data) return {};
        return {data->IsStartedFromReplayWindow, data->RandomBoosterUsage};
    }
};

}  // namespace

std::shared_ptr<ILevelAnalyticsFacts> MakeGameLevelAnalyticsFacts() {
    return std::make_shared<GameLevelAnalyticsFacts>();
}

}  // namespace Dozered::Core::Controller::Analytics
