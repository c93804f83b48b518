/*
 * Turns the progress record into an ordered JSON tree or straight into text, and reads it back
 * from a tree. The two writing paths, to_json and WriteJsonText, name their members separately, so
 * a change to one has to be made in the other and in from_json. Reading is strict about containers
 * and lenient about missing members, which mostly keep their defaults. PostLoad then has to run,
 * because it repairs old episode counts and rebuilds the finished list that is not stored. The
 * completed-level sums rely on that repair.
 */
#include "progress/controller/ProgressState.h"

#include <algorithm>

#include "core/controller/StateJson.h"
#include "core/state/RecordText.h"
#include "foundation/json/JsonExceptions.h"
#include "foundation/util/EnumDescription.h"

namespace Dozered::Core::Controller::State {

namespace {

namespace SJ = StateJson;
using Json = nlohmann::ordered_json;
using QF::Utils::Serializers::JsonSerializationException;

// Most entries one map or list of the progress record may hold; a stored
// record with more is refused, so the loader keeps its last good copy.
constexpr size_t MaxRecordEntries = 10000;

// Hands back the same reference it was given, so a caller can check and iterate in one expression.
// Exactly 10000 entries still pass; 10001 throw.
const Json& CheckedContainer(const Json& value, std::string_view name, bool object) {
    if (object ? !value.is_object() : !value.is_array())
        throw JsonSerializationException("\"" + std::string(name) + "\" must be " +
                                         (object ? "an object" : "an array"));
    if (value.size() > MaxRecordEntries)
        throw JsonSerializationException("\"" + std::string(name) + "\" holds more than " +
                                         std::to_string(MaxRecordEntries) + " entries");
    return value;
}

// The type and size check comes first, so an oversized list is refused before ReadTextList copies
// it. A missing member skips the check and is left to ReadTextList.
std::vector<std::string> ReadBoundedTextList(const Json& json, std::string_view name) {
    if (const Json* value = SJ::Find(json, name)) CheckedContainer(*value, name, false);
    return SJ::ReadTextList(json, name);
}

// The field is assigned only when the reader yields a value; otherwise it keeps what it held,
// which is the struct's default for a freshly built state.
void ReadInto(const Json& json, std::string_view name, int32_t& field) {
    if (auto value = SJ::ReadInt(json, name)) field = *value;
}
void ReadInto(const Json& json, std::string_view name, bool& field) {
    if (auto value = SJ::ReadBool(json, name)) field = *value;
}
void ReadInto(const Json& json, std::string_view name, std::string& field) {
    if (auto value = SJ::ReadText(json, name)) field = *value;
}

// Empty texts stand for none and are left out, as missing values are.
void WriteIfSet(Json& json, std::string_view name, const std::string& text) {
    if (!text.empty()) json[std::string(name)] = text;
}

// The tree keeps insertion order, so the order of these assignments is the order in the output.
// WriteEpisodesText repeats the same names in the same order.
Json EpisodeJson(const EpisodeState& episode) {
    Json json = Json::object();
    json["LevelIndex"] = episode.LevelIndex;
    json["IsCompleted"] = episode.IsCompleted;
    json["IsStarted"] = episode.IsStarted;
    json["OpenOrder"] = episode.OpenOrder;
    json["TotalLevelCount"] = episode.TotalLevelCount;
    json["CompletedLevelsCount"] = episode.CompletedLevelsCount;
    return json;
}

// The name serves only the error text. A record without CompletedLevelsCount keeps the default of
// -1, which Repair later takes as the sign to rebuild it.
EpisodeState ReadEpisode(const Json& json, std::string_view name) {
    if (!json.is_object()) throw JsonSerializationException("\"" + std::string(name) + "\" must be an object");
    EpisodeState episode;
    ReadInto(json, "LevelIndex", episode.LevelIndex);
    ReadInto(json, "IsCompleted", episode.IsCompleted);
    ReadInto(json, "IsStarted", episode.IsStarted);
    ReadInto(json, "OpenOrder", episode.OpenOrder);
    ReadInto(json, "TotalLevelCount", episode.TotalLevelCount);
    ReadInto(json, "CompletedLevelsCount", episode.CompletedLevelsCount);
    return episode;
}

// Entries go out in map order, so the order in which restaurants were opened survives a save and a
// load.
Json EpisodesJson(const EpisodeMap& episodes) {
    Json json = Json::object();
    for (const auto& [name, episode] : episodes) json[name] = EpisodeJson(episode);
    return json;
}

// A missing member gives an empty map. One malformed episode throws and so refuses the whole map;
// its restaurant name is passed along for the message.
EpisodeMap ReadEpisodes(const Json& json, std::string_view name) {
    EpisodeMap episodes;
    const Json* value = SJ::Find(json, name);
    if (!value) return episodes;
    for (const auto& [key, item] : CheckedContainer(*value, name, true).items()) episodes.Set(key, ReadEpisode(item, key));
    return episodes;
}

Json PrestigeJson(const PrestigeState& prestige) {
    Json json = Json::object();
    WriteIfSet(json, "CurrentEpisode", prestige.CurrentEpisode);
    json["Episodes"] = EpisodesJson(prestige.Episodes);
    json["IsPrestigeRunning"] = prestige.IsPrestigeRunning;
    json["PrestigeRound"] = prestige.PrestigeRound;
    json["Restaurants"] = prestige.Restaurants;
    return json;
}

// Starts from a fresh object, so members missing from the stored prestige part take their defaults
// and not the values of an earlier state.
PrestigeState ReadPrestige(const Json& json) {
    PrestigeState prestige;
    if (!json.is_object()) throw JsonSerializationException("\"PrestigeState\" must be an object");
    ReadInto(json, "CurrentEpisode", prestige.CurrentEpisode);
    prestige.Episodes = ReadEpisodes(json, "Episodes");
    ReadInto(json, "IsPrestigeRunning", prestige.IsPrestigeRunning);
    ReadInto(json, "PrestigeRound", prestige.PrestigeRound);
    prestige.Restaurants = ReadBoundedTextList(json, "Restaurants");
    return prestige;
}

// A member name; a number is also taken. Anything else is Unknown.
::Dozered::Common::LevelLimitType ReadLimitType(const Json& json, std::string_view name) {
    const Json* value = SJ::Find(json, name);
    if (!value) return ::Dozered::Common::LevelLimitType::Unknown;
    if (value->is_number_integer()) {
        const auto number = static_cast<::Dozered::Common::LevelLimitType>(SJ::Int32(name, *value));
        // The cast accepts numbers that no member has, so a number without a member name is turned
        // into Unknown here.
        return QF::Utils::Enums::MemberName(number).empty() ? ::Dozered::Common::LevelLimitType::Unknown : number;
    }
    const std::string text = SJ::ReadText(json, name).value_or("");
    for (const auto& member : QF::Utils::Enums::Describe<::Dozered::Common::LevelLimitType>().Members)
        if (member.Name == text) return member.Value;
    return ::Dozered::Common::LevelLimitType::Unknown;
}

}  // namespace

// The second step sees the result of the first. With LevelIndex 4 and a count of -1, an unfinished
// episode gets 4 and a finished one 5. A finished episode with a stored count of 0 skips the first
// step and takes TotalLevelCount.
void EpisodeState::Repair() {
    if (CompletedLevelsCount < 0) CompletedLevelsCount = LevelIndex + (IsCompleted ? 1 : 0);
    if (IsCompleted && CompletedLevelsCount < 1) CompletedLevelsCount = TotalLevelCount;
}

// A linear scan; the pointer leads into the vector, so a later Set that appends, a Remove or a
// Clear can invalidate it.
EpisodeState* EpisodeMap::Find(std::string_view name) {
    for (auto& [key, state] : _entries)
        if (key == name) return &state;
    return nullptr;
}

const EpisodeState* EpisodeMap::Find(std::string_view name) const {
    for (const auto& [key, state] : _entries)
        if (key == name) return &state;
    return nullptr;
}

// A known name is overwritten in place and keeps its position; a new one goes to the end. The
// returned reference holds only until the entries are next added to or removed.
EpisodeState& EpisodeMap::Set(const std::string& name, EpisodeState state) {
    if (EpisodeState* found = Find(name)) return *found = state;
    return _entries.emplace_back(name, state).second;
}

void EpisodeMap::Remove(std::string_view name) {
    std::erase_if(_entries, [&](const auto& entry) { return entry.first == name; });
}

void ProgressControllerState::PostLoad() {
    BaseState::PostLoad();
    // Cleared first so that a repeated call does not list a restaurant twice. The list covers the
    // active half only, while the repairs below cover both halves.
    FinishedEpisodes.clear();
    for (const auto& [name, episode] : ActiveEpisodesState())
        if (episode.IsCompleted) FinishedEpisodes.push_back(name);
    for (auto& [name, episode] : Episodes) episode.Repair();
    for (auto& [name, episode] : Prestige.Episodes) episode.Repair();
}

namespace {
// Expects repaired counts: before PostLoad an old record's -1 would lower the sum, so 5 and -1
// would give 4.
int32_t SumCompleted(const EpisodeMap& episodes) {
    int32_t sum = 0;
    for (const auto& [name, episode] : episodes) sum += episode.CompletedLevelsCount;
    return sum;
}
}  // namespace

int32_t ProgressControllerState::FinishedLinearLevelsCount() const { return SumCompleted(Episodes); }
int32_t ProgressControllerState::FinishedPrestigeLevelsCount() const { return SumCompleted(Prestige.Episodes); }

// The refusals come before the first change, so a false result leaves the record as it was. The
// map and the current name are picked by the same prestige flag and therefore belong to the same
// half.
bool ProgressControllerState::TryOpenNewEpisode(const std::string& episodeName, int32_t levelCount, bool checkToken) {
    if (episodeName.empty()) return false;
    if (checkToken && !HasNewEpisodeToken) return false;
    EpisodeMap& active = ActiveEpisodesState();
    if (active.Contains(episodeName)) return false;
    EpisodeState episode;
    // Read before the new entry is added: the first episode gets 0, and one opened beside two
    // others gets 2.
    episode.OpenOrder = static_cast<int32_t>(active.size());
    episode.TotalLevelCount = levelCount;
    // The default of -1 would mean a count that was not kept and would distort the sums until the
    // next repair.
    episode.CompletedLevelsCount = 0;
    active.Set(episodeName, episode);
    CurrentTypeCurrentEpisode() = episodeName;
    // An opening that does not check the token leaves it available for a later one.
    if (checkToken) HasNewEpisodeToken = false;
    return true;
}

void to_json(Json& json, const ProgressControllerState& state) {
    // The cast selects the base overload; with the uncast state this function would call itself
    // without end.
    to_json(json, static_cast<const BaseState&>(state));
    json["PrestigeState"] = PrestigeJson(state.Prestige);
    WriteIfSet(json, "CurrentEpisode", state.CurrentEpisode);
    json["Episodes"] = EpisodesJson(state.Episodes);
    json["HasNewEpisodeToken"] = state.HasNewEpisodeToken;
    json["LevelTryAttempts"] = state.LevelTryAttempts;
    json["LastLevelTryAttempts"] = state.LastLevelTryAttempts;
    // Stored by member name, which ReadLimitType looks up again on loading.
    json["LastLoseReason"] = std::string(QF::Utils::Enums::MemberName(state.LastLoseReason));
    json["LinearContentLockEndTime"] = state.LinearContentLockEndTime;
    json["CanSkipNextLock"] = state.CanSkipNextLock;
    WriteIfSet(json, "UnlockingEpisodeName", state.UnlockingEpisodeName);
    // The levels are a list of pairs in memory but an object here, so a level listed twice would
    // keep only its last count.
    Json unfinished = Json::object();
    for (const auto& [level, starts] : state.UnfinishedLevels) unfinished[level] = starts;
    json["UnfinishedLevels"] = std::move(unfinished);
}

namespace {

using Core::State::RecordText;

void WriteTextIfSet(RecordText::Writer& out, std::string_view name, const std::string& text) {
    if (!text.empty()) out.Member(name, text);
}

// An empty map still produces an empty object, as EpisodesJson does.
void WriteEpisodesText(RecordText::Writer& out, std::string_view name, const EpisodeMap& episodes) {
    out.BeginObject(name);
    for (const auto& [episodeName, episode] : episodes) {
        out.BeginObject(episodeName);
        out.Member("LevelIndex", episode.LevelIndex);
        out.Member("IsCompleted", episode.IsCompleted);
        out.Member("IsStarted", episode.IsStarted);
        out.Member("OpenOrder", episode.OpenOrder);
        out.Member("TotalLevelCount", episode.TotalLevelCount);
        out.Member("CompletedLevelsCount", episode.CompletedLevelsCount);
        out.EndObject();
    }
    out.EndObject();
}

}  // namespace

// Member order and the left-out empty texts have to match to_json, including the nested prestige
// object, which PrestigeJson builds on the other path.
void WriteJsonText(RecordText::Writer& out, const ProgressControllerState& state) {
    RecordText::BaseMembers(out, state);
    out.BeginObject("PrestigeState");
    WriteTextIfSet(out, "CurrentEpisode", state.Prestige.CurrentEpisode);
    WriteEpisodesText(out, "Episodes", state.Prestige.Episodes);
    out.Member("IsPrestigeRunning", state.Prestige.IsPrestigeRunning);
    out.Member("PrestigeRound", state.Prestige.PrestigeRound);
    out.Member("Restaurants", state.Prestige.Restaurants);
    out.EndObject();
    WriteTextIfSet(out, "CurrentEpisode", state.CurrentEpisode);
    WriteEpisodesText(out, "Episodes", state.Episodes);
    out.Member("HasNewEpisodeToken", state.HasNewEpisodeToken);
    out.Member("LevelTryAttempts", state.LevelTryAttempts);
    out.Member("LastLevelTryAttempts", state.LastLevelTryAttempts);
    out.Member("LastLoseReason", std::string(QF::Utils::Enums::MemberName(state.LastLoseReason)));
    out.Member("LinearContentLockEndTime", state.LinearContentLockEndTime);
    out.Member("CanSkipNextLock", state.CanSkipNextLock);
    WriteTextIfSet(out, "UnlockingEpisodeName", state.UnlockingEpisodeName);
    RecordText::PairsObject(out, "UnfinishedLevels", state.UnfinishedLevels);
}

// Members are filled one after another, so an exception can leave the state half read, for example
// with the new prestige part and the old episodes; such a state must not be used. FinishedEpisodes
// is not touched here and stays outdated until PostLoad.
void from_json(const Json& json, ProgressControllerState& state) {
    from_json(json, static_cast<BaseState&>(state));
    if (const Json* prestige = SJ::Find(json, "PrestigeState")) state.Prestige = ReadPrestige(*prestige);
    ReadInto(json, "CurrentEpisode", state.CurrentEpisode);
    // Unlike the plain fields around it, the map is replaced even when the member is missing,
    // which empties it.
    state.Episodes = ReadEpisodes(json, "Episodes");
    ReadInto(json, "HasNewEpisodeToken", state.HasNewEpisodeToken);
    ReadInto(json, "LevelTryAttempts", state.LevelTryAttempts);
    ReadInto(json, "LastLevelTryAttempts", state.LastLevelTryAttempts);
    state.LastLoseReason = ReadLimitType(json, "LastLoseReason");
    ReadInto(json, "LinearContentLockEndTime", state.LinearContentLockEndTime);
    ReadInto(json, "CanSkipNextLock", state.CanSkipNextLock);
    ReadInto(json, "UnlockingEpisodeName", state.UnlockingEpisodeName);
    // Entries are appended below, so old ones have to go first; a missing member then leaves the
    // list empty.
    state.UnfinishedLevels.clear();
    if (const Json* unfinished = SJ::Find(json, "UnfinishedLevels"))
        for (const auto& [level, starts] : CheckedContainer(*unfinished, "UnfinishedLevels", true).items())
            state.UnfinishedLevels.emplace_back(level, SJ::Int32(level, starts));
}

}  // namespace Dozered::Core::Controller::State

void to_json(nlohmann::ordered_json& json, const LocalProgressControllerState& state) {
    to_json(json, static_cast<const ::Dozered::Core::Controller::State::BaseState&>(state));
    json["ShownEpisodesAttentions"] = state.ShownEpisodesAttentions;
}

void from_json(const nlohmann::ordered_json& json, LocalProgressControllerState& state) {
    from_json(json, static_cast<::Dozered::Core::Controller::State::BaseState&>(state));
    // The helper sits in an unnamed namespace inside the state namespace, so it can be reached by
    // this qualified name, but only within this source file.
    state.ShownEpisodesAttentions =
        ::Dozered::Core::Controller::State::ReadBoundedTextList(json, "ShownEpisodesAttentions");
}
