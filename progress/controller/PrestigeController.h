#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "progress/controller/ProgressState.h"

namespace Dozered::Core::Controller {

class KitchenController;

// The prestige view of the progress record: rounds replaying the restaurants
// once the linear progress is finished. Keeps no data of its own.
class PrestigeController {
public:
    static constexpr int32_t MaxTrophiesReward = 10;

    // Binds the record (after loading).
    void UpdateState(std::shared_ptr<State::ProgressControllerState> state) { _state = std::move(state); }

    bool IsPrestigeRunning() const { return _state && _state->Prestige.IsPrestigeRunning; }
    int32_t PrestigeRound() const { return _state ? _state->Prestige.PrestigeRound : 0; }
    State::PrestigeState* PrestigeState() const { return _state ? &_state->Prestige : nullptr; }
    const std::vector<std::string>& Restaurants() const;
    void SetRestaurants(std::vector<std::string> restaurants);
    int32_t PrestigeTrophiesReward() const;
    int32_t FinishedPrestigeLevelsCount() const { return _state ? _state->FinishedPrestigeLevelsCount() : 0; }
    bool IsAllAvailablePrestigeEpisodesCompleted(KitchenController* kitchen) const;

    // Empties the round's episodes when a round runs, then counts the round on
    // (the first round is 1, unless the developer menu set one) and marks it running.
    void StartPrestigeRound();
    // A round still on the first level of its current restaurant continues in
    // the new restaurant, which takes over the record.
    bool TryReplaceCurrentPrestigeEpisode(const std::string& currentEpisode, const std::string& newEpisode);
    void CheatSetPrestigeRound(int32_t prestigeRound);

private:
    std::shared_ptr<State::ProgressControllerState> _state;
};

}  // namespace Dozered::Core::Controller
