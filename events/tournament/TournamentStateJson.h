#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json_fwd.hpp>

#include "events/tournament/TournamentRecords.h"

// The bot leaderboard's saved state in the save document, under its members'
// own names. Reading refuses (JsonSerializationException) a state beyond the
// input limits, a member of the wrong type or a non-finite number, so that the
// save loader keeps its last good copy.
namespace QF::Tournament {

void to_json(nlohmann::ordered_json& json, const TournamentState& state);
void from_json(const nlohmann::ordered_json& json, TournamentState& state);

// The parts of the state on their own, with the same bounds, for records that
// keep them apart (the prestige leaderboard's older fields).
nlohmann::ordered_json BotsStateJson(const TournamentBots::BotsState* state);
std::shared_ptr<TournamentBots::BotsState> ReadBotsState(const nlohmann::ordered_json& json);
std::optional<std::string> ReadBoundedText(const nlohmann::ordered_json& json, std::string_view name);
// The newest places of the list.
std::vector<int32_t> ReadPlaces(const nlohmann::ordered_json& json, std::string_view name);

}  // namespace QF::Tournament
