#pragma once

#include <nlohmann/json_fwd.hpp>

#include "events/tournament/TournamentRecords.h"

// The bot leaderboard's saved state in the save document, under its members'
// own names. Reading refuses (JsonSerializationException) a state beyond the
// input limits, a member of the wrong type or a non-finite number, so that the
// save loader keeps its last good copy.
namespace QF::Tournament {

void to_json(nlohmann::ordered_json& json, const TournamentState& state);
void from_json(const nlohmann::ordered_json& json, TournamentState& state);

}  // namespace QF::Tournament
