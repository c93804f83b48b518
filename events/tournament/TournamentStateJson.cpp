/*
 * Converts the leaderboard state to and from JSON, with one writer and one reader for each nested
 * record. Writers cannot refuse anything; the checks sit in the readers, which go through small
 * helpers that apply the default, the type check and the size limit for one member. Key names are
 * repeated in each writer and reader pair, so a renamed or added member has to change in both. A
 * reader that meets bad data throws, and no partial bots state is returned.
 */
#include "events/tournament/TournamentStateJson.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/controller/StateJson.h"
#include "engine/io/InputLimits.h"
#include "foundation/json/JsonExceptions.h"

namespace QF::Tournament {

namespace {

namespace SJ = Dozered::Core::Controller::StateJson;
using Json = nlohmann::ordered_json;
using Limits = engine::InputLimits;
using namespace TournamentBots;

// Marked noreturn because callers go on to use the value they have just checked.
[[noreturn]] void Refused(const std::string& why) {
    throw Utils::Serializers::JsonSerializationException("TournamentState: " + why);
}

// The limit counts bytes, not characters, so non-Latin text reaches it sooner. A member without a
// value stays empty and does not become "".
std::optional<std::string> Text(const Json& json, std::string_view name) {
    auto text = SJ::ReadText(json, name);
    if (text && text->size() > Limits::MaxTournamentTextBytes) Refused("\"" + std::string(name) + "\" is too long");
    return text;
}

// A member without a value reads as 0. NaN and infinity are stopped here, before they can reach
// skills, level times or scores.
float Finite(const Json& json, std::string_view name) {
    const float value = SJ::ReadFloat(json, name).value_or(0.0f);
    if (!std::isfinite(value)) Refused("\"" + std::string(name) + "\" is not a finite number");
    return value;
}

int32_t Int(const Json& json, std::string_view name) { return SJ::ReadInt(json, name).value_or(0); }

// A date without a value becomes MinDate, which the rest of the code takes as "never".
DateTime Date(const Json& json, std::string_view name) { return SJ::ReadDate(json, name).value_or(MinDate); }

// The result points into json and is valid only as long as that document is. Null means there is
// nothing to read, which callers treat as an empty list. The size is checked before a caller
// copies any entry.
const Json* List(const Json& json, std::string_view name) {
    const Json* list = SJ::Find(json, name);
    if (!list) return nullptr;
    if (!list->is_array()) SJ::WrongType(name, *list, "an array");
    if (list->size() > Limits::MaxTournamentListEntries) Refused("\"" + std::string(name) + "\" has too many entries");
    return list;
}

std::vector<int32_t> IntList(const Json& json, std::string_view name) {
    std::vector<int32_t> values;
    if (const Json* list = List(json, name))
        for (const Json& value : *list) values.push_back(SJ::Int32(name, value));
    return values;
}

const Json& Object(std::string_view name, const Json& value) {
    if (!value.is_object()) SJ::WrongType(name, value, "an object");
    return value;
}

Json NameJson(const LeaderboardEntityName& name) {
    Json json = Json::object();
    json["NameIdPart"] = name.NameIdPart;
    json["BaseFormat"] = name.BaseFormat;
    SJ::WriteText(json, "Gender", name.Gender);
    return json;
}

// Name parts are array entries without a key of their own, so Text cannot check them and the same
// byte limit is applied by hand.
LeaderboardEntityName ReadName(const Json& json) {
    LeaderboardEntityName name;
    if (const Json* parts = List(json, "NameIdPart"))
        for (const Json& part : *parts) {
            // The type check has to come first: get_ref on a value that is not a string throws the
            // library's own exception instead. Using a reference measures the text before it is
            // copied.
            if (!part.is_string()) SJ::WrongType("NameIdPart", part, "a text");
            if (part.get_ref<const std::string&>().size() > Limits::MaxTournamentTextBytes) Refused("a name part is too long");
            name.NameIdPart.push_back(part.get<std::string>());
        }
    name.BaseFormat = Text(json, "BaseFormat").value_or("");
    name.Gender = Text(json, "Gender");
    return name;
}

// Has to stay in step with ReadBehaviour, key by key.
Json BehaviourJson(const BotsBehaviourState& behaviour) {
    Json json = Json::object();
    json["BotLevelTimeMin"] = SJ::Float(behaviour.BotLevelTimeMin);
    json["BotLevelTimeMax"] = SJ::Float(behaviour.BotLevelTimeMax);
    json["EventStartTime"] = SJ::Date(behaviour.EventStartTime);
    json["EventEndTime"] = SJ::Date(behaviour.EventEndTime);
    json["InitPlayerPrestigeLevel"] = behaviour.InitPlayerPrestigeLevel;
    json["MaxPointsPerLevel"] = behaviour.MaxPointsPerLevel;
    json["EventClosingRulesThreshold"] = behaviour.EventClosingRulesThreshold;
    return json;
}

std::shared_ptr<BotsBehaviourState> ReadBehaviour(const Json& json) {
    auto behaviour = std::make_shared<BotsBehaviourState>();
    behaviour->BotLevelTimeMin = Finite(json, "BotLevelTimeMin");
    behaviour->BotLevelTimeMax = Finite(json, "BotLevelTimeMax");
    behaviour->EventStartTime = Date(json, "EventStartTime");
    behaviour->EventEndTime = Date(json, "EventEndTime");
    behaviour->InitPlayerPrestigeLevel = Int(json, "InitPlayerPrestigeLevel");
    behaviour->MaxPointsPerLevel = IntList(json, "MaxPointsPerLevel");
    behaviour->EventClosingRulesThreshold = Int(json, "EventClosingRulesThreshold");
    return behaviour;
}

// RandomSeed is saved with the progress because it is drawn once, at generation, and could not be
// recovered later. A bot that has not been named yet gets a null Name.
Json BotJson(const BotState& bot) {
    Json json = Json::object();
    json["InitLevelIndex"] = bot.InitLevelIndex;
    json["MinSkill"] = SJ::Float(bot.MinSkill);
    json["MaxSkill"] = SJ::Float(bot.MaxSkill);
    json["DailyMinLevels"] = bot.DailyMinLevels;
    json["DailyMaxLevels"] = bot.DailyMaxLevels;
    SJ::WriteText(json, "ScheduleId", bot.ScheduleId);
    json["RandomSeed"] = bot.RandomSeed;
    json["CurrentScore"] = SJ::Float(bot.CurrentScore);
    json["CurrentLevelIndex"] = bot.CurrentLevelIndex;
    json["LastPlayTime"] = SJ::Date(bot.LastPlayTime);
    json["Name"] = bot.Name ? NameJson(*bot.Name) : Json(nullptr);
    return json;
}

// Members without a value take the same values as a fresh BotState, so a save that lacks some of
// them still loads.
std::shared_ptr<BotState> ReadBot(const Json& json) {
    auto bot = std::make_shared<BotState>();
    bot->InitLevelIndex = Int(json, "InitLevelIndex");
    bot->MinSkill = Finite(json, "MinSkill");
    bot->MaxSkill = Finite(json, "MaxSkill");
    bot->DailyMinLevels = Int(json, "DailyMinLevels");
    bot->DailyMaxLevels = Int(json, "DailyMaxLevels");
    bot->ScheduleId = Text(json, "ScheduleId");
    bot->RandomSeed = Int(json, "RandomSeed");
    bot->CurrentScore = Finite(json, "CurrentScore");
    bot->CurrentLevelIndex = Int(json, "CurrentLevelIndex");
    bot->LastPlayTime = Date(json, "LastPlayTime");
    if (const Json* name = SJ::Find(json, "Name")) bot->Name = ReadName(Object("Name", *name));
    return bot;
}

}  // namespace

// A null state still gives an object with a null behaviour and an empty list, so the written shape
// stays the same.
Json BotsStateJson(const TournamentBots::BotsState* botsState) {
    Json bots = Json::object();
    bots["BotsBehaviourState"] =
        botsState && botsState->BotsBehaviourState ? BehaviourJson(*botsState->BotsBehaviourState) : Json(nullptr);
    Json list = Json::array();
    // A null bot keeps its place as a null entry in the document, but ReadBotsState drops such
    // entries, so later bots move up after a reload.
    if (botsState)
        for (const auto& bot : botsState->Bots) list.push_back(bot ? BotJson(*bot) : Json(nullptr));
    bots["Bots"] = std::move(list);
    return bots;
}

std::shared_ptr<TournamentBots::BotsState> ReadBotsState(const Json& json) {
    Object("BotsState", json);
    auto state = std::make_shared<TournamentBots::BotsState>();
    if (const Json* behaviour = SJ::Find(json, "BotsBehaviourState"))
        state->BotsBehaviourState = ReadBehaviour(Object("BotsBehaviourState", *behaviour));
    // Bots have a limit of their own, so this does not go through List. Null entries count toward
    // that limit even though they are skipped below.
    if (const Json* list = SJ::Find(json, "Bots")) {
        if (!list->is_array()) SJ::WrongType("Bots", *list, "an array");
        if (list->size() > Limits::MaxTournamentBots) Refused("too many bots");
        for (const Json& bot : *list)
            if (!bot.is_null()) state->Bots.push_back(ReadBot(Object("Bots", bot)));
    }
    return state;
}

std::optional<std::string> ReadBoundedText(const Json& json, std::string_view name) { return Text(json, name); }

// The list limit applies to the full saved list, before trimming: 5, 1, 2, 7 is accepted and
// becomes 1, 2, 7.
std::vector<int32_t> ReadPlaces(const Json& json, std::string_view name) {
    auto places = IntList(json, name);
    // Only the newest places count.
    while (places.size() > TournamentState::MaxPlacesCount) places.erase(places.begin());
    return places;
}

// The library finds this and from_json by argument-dependent lookup, so they have to stay in the
// namespace of TournamentState.
void to_json(Json& json, const TournamentState& state) {
    json = Json::object();
    json["CurrentPlayerScore"] = state.CurrentPlayerScore;
    json["BotsState"] = BotsStateJson(state.BotsState.get());
    SJ::WriteText(json, "CurrentGroup", state.CurrentGroup);
    SJ::WriteText(json, "PreviousGroup", state.PreviousGroup);
    json["LastPlayingTime"] = SJ::Date(state.LastPlayingTime);
    json["LastPlaces"] = state.LastPlaces;
}

void from_json(const Json& json, TournamentState& state) {
    if (!json.is_object()) SJ::WrongType("TournamentState", json, "an object");
    // Resetting first means that members without a value end up at their defaults and not at what
    // state held before. An exception further down leaves state partly filled, so a copy to fall
    // back on must be a different object.
    state = TournamentState();
    state.CurrentPlayerScore = Int(json, "CurrentPlayerScore");
    // Otherwise the empty BotsState from the reset stays, and the pointer is not null.
    if (const Json* bots = SJ::Find(json, "BotsState")) state.BotsState = ReadBotsState(*bots);
    state.CurrentGroup = Text(json, "CurrentGroup");
    state.PreviousGroup = Text(json, "PreviousGroup");
    state.LastPlayingTime = Date(json, "LastPlayingTime");
    state.LastPlaces = ReadPlaces(json, "LastPlaces");
}

}  // namespace QF::Tournament
