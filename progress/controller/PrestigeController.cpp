/*
 * Reads and changes the prestige part of the shared progress record. Without a bound record,
 * queries return neutral values and commands do nothing. StartPrestigeRound opens a round, and
 * TryReplaceCurrentPrestigeEpisode can swap its current restaurant while no level there has been
 * passed.
 */
#include "progress/controller/PrestigeController.h"

#include <algorithm>

#include "progress/controller/KitchenController.h"

namespace Dozered::Core::Controller {

const std::vector<std::string>& PrestigeController::Restaurants() const {
    static const std::vector<std::string> none;
    return _state ? _state->Prestige.Restaurants : none;
}

void PrestigeController::SetRestaurants(std::vector<std::string> restaurants) {
    if (_state) _state->Prestige.Restaurants = std::move(restaurants);
}

int32_t PrestigeController::PrestigeTrophiesReward() const { return std::min(PrestigeRound(), MaxTrophiesReward); }

// A record must be marked completed and also have as many won levels as the kitchen now has, so
// levels added later make the answer false again.
bool PrestigeController::IsAllAvailablePrestigeEpisodesCompleted(KitchenController* kitchen) const {
    if (!_state) return true;
    for (const auto& [name, episode] : _state->Prestige.Episodes) {
        if (!episode.IsCompleted) return false;
        const int32_t levels = kitchen ? kitchen->GetLevelsAmount(name) : 0;
        if (episode.CompletedLevelsCount != levels) return false;
    }
    return true;
}

void PrestigeController::StartPrestigeRound() {
    if (!_state) return;
    State::PrestigeState& prestige = _state->Prestige;
    // A running round 2 becomes 3 with its episodes emptied. With no round running, 0 becomes 1,
    // and a number already set, such as 4, stays.
    if (prestige.IsPrestigeRunning) {
        prestige.Episodes.Clear();
        prestige.CurrentEpisode.clear();
        ++prestige.PrestigeRound;
    } else if (prestige.PrestigeRound == 0) {
        prestige.PrestigeRound = 1;
    }
    prestige.IsPrestigeRunning = true;
}

bool PrestigeController::TryReplaceCurrentPrestigeEpisode(const std::string& currentEpisode,
                                                          const std::string& newEpisode) {
    if (!IsPrestigeRunning() || currentEpisode == newEpisode) return false;
    State::PrestigeState& prestige = _state->Prestige;
    const State::EpisodeState* current = prestige.Episodes.Find(currentEpisode);
    if (!current || current->IsCompleted || current->LevelIndex >= 1) return false;
    if (prestige.Episodes.Contains(newEpisode)) return false;
    // Copied because the record it points to is removed before it is stored under the new name.
    const State::EpisodeState record = *current;
    prestige.CurrentEpisode = newEpisode;
    prestige.Episodes.Remove(currentEpisode);
    prestige.Episodes.Set(newEpisode, record);
    return true;
}

void PrestigeController::CheatSetPrestigeRound(int32_t prestigeRound) {
    if (_state && prestigeRound > 0) _state->Prestige.PrestigeRound = prestigeRound;
}

}  // namespace Dozered::Core::Controller
