#include "account/cloud/LevelCounts.h"

#include "core/state/GameState.h"
#include "progress/controller/ProgressController.h"
#include "progress/controller/ProgressState.h"

namespace Dozered::Account::Cloud {

namespace {

using Core::Controller::ProgressController;

template <class Read>
int32_t ReadProgress(Read read) {
    const auto* progress = Core::State::GameState::TryGet<ProgressController>();
    return progress ? read(*progress) : 0;
}

}  // namespace

int32_t LevelCounts::FinishedLinearLevels() {
    return ReadProgress([](const ProgressController& p) { return p.FinishedLevelsCount(); });
}

int32_t LevelCounts::FinishedPrestigeLevels() {
    return ReadProgress([](const ProgressController& p) { return p.FinishedPrestigeLevelsCount(); });
}

int32_t LevelCounts::TotalPrestigeLevels() {
    return ReadProgress([](const ProgressController& p) { return p.TotalPrestigeLevels(); });
}

std::optional<int64_t> LevelCounts::RecordTotalLevels(const Core::Controller::State::BaseState& record) {
    const auto* progress = dynamic_cast<const Core::Controller::State::ProgressControllerState*>(&record);
    if (!progress) return std::nullopt;
    // The record comes from the cloud copy: any round number may stand in it, so
    // the total is taken in 64 bits, where linear levels times rounds cannot overflow.
    const int64_t linear = progress->FinishedLinearLevelsCount();
    const int64_t round = progress->Prestige.PrestigeRound;
    const int64_t prestige = round < 1 ? 0 : progress->FinishedPrestigeLevelsCount() + linear * (round - 1);
    return prestige + linear;
}

}  // namespace Dozered::Account::Cloud
