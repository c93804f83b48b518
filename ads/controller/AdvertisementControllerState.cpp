/*
 * Turns the saved ad record into JSON and back, and answers the questions about limits that are
 * asked of its day counters. Reading starts from a default record, so a missing field keeps its
 * default, while a map, placement name or text past its bound throws. The day's counters are a
 * nested object with their own pair of functions, which the outer pair calls. Writer and reader
 * must use the same key for a field, since a name changed on one side only reads back as the
 * default.
 */
#include "ads/controller/AdvertisementControllerState.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/controller/StateJson.h"
#include "engine/io/InputLimits.h"
#include "foundation/json/JsonExceptions.h"

namespace Dozered::Core::Controller::State {

namespace Json = StateJson;
using engine::InputLimits;
using QF::Utils::Serializers::JsonSerializationException;

namespace {

// A placement without an entry counts as 0. The lookup uses find because operator[] would insert
// an entry and cannot be called on a const map.
int32_t ValueOr0(const std::map<std::string, int32_t>& map, const std::string& key) {
    const auto it = map.find(key);
    return it == map.end() ? 0 : it->second;
}

[[noreturn]] void OverBound(std::string_view name, const std::string& what) {
    throw JsonSerializationException("\"" + std::string(name) + "\" holds " + what);
}

// Calls add(name, value) for each member of a placement-keyed object, within the bounds.
template <class Add>
void ReadPlacementMap(const Json::Json& json, std::string_view name, Add add) {
    // An absent map means add is not called, so the target stays as the caller prepared it.
    const Json::Json* value = Json::Find(json, name);
    if (!value) return;
    if (!value->is_object()) Json::WrongType(name, *value, "an object");
    // Checked before the first member is converted, so an oversized map is refused with the target
    // still untouched. Exactly the maximum passes.
    if (value->size() > InputLimits::MaxAdRecordPlacements)
        OverBound(name, std::to_string(value->size()) + " placements, more than " +
                            std::to_string(InputLimits::MaxAdRecordPlacements));
    for (const auto& [key, member] : value->items()) {
        if (key.size() > InputLimits::MaxAdPlacementNameBytes)
            OverBound(name, "a placement name of " + std::to_string(key.size()) + " bytes");
        // A null member is passed over, so its placement ends up as one with no entry.
        if (member.is_null()) continue;
        add(key, member);
    }
}

void ReadCounts(const Json::Json& json, std::string_view name, std::map<std::string, int32_t>& out) {
    ReadPlacementMap(json, name, [&](const std::string& key, const Json::Json& v) { out[key] = Json::Int32(name, v); });
}

double ReadDouble(const Json::Json& json, std::string_view name) {
    const Json::Json* value = Json::Find(json, name);
    if (!value) return 0;
    if (!value->is_number()) Json::WrongType(name, *value, "a number");
    const double number = value->get<double>();
    // NaN or infinity becomes 0, because sums and comparisons built on such a value would stay
    // unusable from then on.
    return std::isfinite(number) ? number : 0;
}

template <class Map>
Json::Json DateMap(const Map& map) {
    // Starts as an object so that an empty map is written as {} and not as null, which
    // ReadPlacementMap expects of a present map.
    Json::Json members = Json::Json::object();
    for (const auto& [key, date] : map) members[key] = Json::Date(date);
    return members;
}

}  // namespace

int32_t AdSessionInfo::UsesOf(const std::string& placement) const { return ValueOr0(PlacementUsesCount, placement); }

int32_t AdSessionInfo::WatchesOf(const std::string& placement) const { return ValueOr0(AdWatchCount, placement); }

// With a limit of 3, two uses leave the placement open and the third caps it. A placement without
// an entry is not capped by a nonzero limit.
bool AdSessionInfo::IsPlacementCapped(const std::string& placement, int32_t dailyLimit) const {
    if (dailyLimit == 0) return true;
    const auto it = PlacementUsesCount.find(placement);
    return it != PlacementUsesCount.end() && it->second >= dailyLimit;
}

bool AdSessionInfo::CheckLevelsPerImpression(const std::string& placement, int32_t completedLevels,
                                             int32_t levelsPerImpression) const {
    if (levelsPerImpression <= 0) return true;
    const auto it = LastWatchLevel.find(placement);
    if (it == LastWatchLevel.end()) return true;
    // The comparison is strict: with a last impression at level 10 and levelsPerImpression 3,
    // level 13 gives 3 and fails, level 14 gives 4 and passes. Widening to 64 bits keeps the
    // subtraction from overflowing on extreme saved values.
    return static_cast<int64_t>(completedLevels) - it->second > levelsPerImpression;
}

int32_t AdSessionInfo::GetSessionWatchCount() const {
    // Sums in 64 bits and clamps at the end, since the counts come from a save and two large ones
    // could overflow an int32_t.
    int64_t sum = 0;
    for (const auto& [name, count] : AdWatchCount) sum += count;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void to_json(nlohmann::ordered_json& json, const AdSessionInfo& info) {
    json = nlohmann::ordered_json::object();
    json["PlacementUsesCount"] = info.PlacementUsesCount;
    json["AdWatchCount"] = info.AdWatchCount;
    json["LastWatchLevel"] = info.LastWatchLevel;
    json["ShownInterstitialForLevelWin"] = info.ShownInterstitialForLevelWin;
    json["ShownShopByAd"] = info.ShownShopByAd;
    json["AtLeastOneLevelWon"] = info.AtLeastOneLevelWon;
}

void from_json(const nlohmann::ordered_json& json, AdSessionInfo& info) {
    info = AdSessionInfo{};
    if (!json.is_object()) Json::WrongType("DayInfo", json, "an object");
    ReadCounts(json, "PlacementUsesCount", info.PlacementUsesCount);
    ReadCounts(json, "AdWatchCount", info.AdWatchCount);
    ReadCounts(json, "LastWatchLevel", info.LastWatchLevel);
    info.ShownInterstitialForLevelWin = Json::ReadBool(json, "ShownInterstitialForLevelWin").value_or(false);
    info.ShownShopByAd = Json::ReadBool(json, "ShownShopByAd").value_or(false);
    info.AtLeastOneLevelWon = Json::ReadBool(json, "AtLeastOneLevelWon").value_or(false);
}

void to_json(nlohmann::ordered_json& json, const AdvertisementControllerState& state) {
    // The cast selects the BaseState overload; without it the call would resolve to this same
    // function and recurse without end.
    to_json(json, static_cast<const BaseState&>(state));
    json["NextRefreshTime"] = Json::Date(state.NextRefreshTime);
    json["SponsorAdUnlockedTime"] = Json::Date(state.SponsorAdUnlockedTime);
    json["TotalAdWatchedCount"] = state.TotalAdWatchedCount;
    json["TotalAdWatchStartCount"] = state.TotalAdWatchStartCount;
    json["LastWatchTime"] = DateMap(state.LastWatchTime);
    to_json(json["DayInfo"], state.DayInfo);
    json["LifeTimeRevenue"] = state.LifeTimeRevenue;
    json["NoAds"] = state.NoAds;
    json["PlayerEcpm"] = state.PlayerEcpm;
    json["LastInterstitialRevenue"] = state.LastInterstitialRevenue;
    json["LastRewardedRevenue"] = state.LastRewardedRevenue;
    json["InterstitialHasEverBeenShown"] = state.InterstitialHasEverBeenShown;
    json["NoAdsEndTime"] = Json::Date(state.NoAdsEndTime);
    json["NeedCheckForNoAds"] = state.NeedCheckForNoAds;
    json["NoAdsLastWatchTime"] = Json::Date(state.NoAdsLastWatchTime);
    json["AdSystemState"] = state.AdSystemState;
    json["IsUserPropertiesMigrated"] = state.IsUserPropertiesMigrated;
    json["LevelsPassedSinceLastRewardVideo"] = state.LevelsPassedSinceLastRewardVideo;
}

void from_json(const nlohmann::ordered_json& json, AdvertisementControllerState& state) {
    using Record = AdvertisementControllerState;
    // Clears what the target held before, so no field of an earlier record survives. Fields are
    // then filled in place, which means that a throw further down leaves the record half read and
    // not fit for use.
    state = Record{};
    from_json(json, static_cast<BaseState&>(state));
    state.NextRefreshTime = Json::ReadDate(json, "NextRefreshTime").value_or(Record::MinDate);
    state.SponsorAdUnlockedTime = Json::ReadDate(json, "SponsorAdUnlockedTime").value_or(Record::MinDate);
    ReadCounts(json, "TotalAdWatchedCount", state.TotalAdWatchedCount);
    ReadCounts(json, "TotalAdWatchStartCount", state.TotalAdWatchStartCount);
    ReadPlacementMap(json, "LastWatchTime", [&](const std::string& key, const Json::Json& v) {
        state.LastWatchTime[key] = Json::ToDate("LastWatchTime", v);
    });
    // A record without DayInfo keeps the fresh day counters; a present one must be an object or
    // the whole read fails.
    if (const auto* day = Json::Find(json, "DayInfo")) from_json(*day, state.DayInfo);
    state.LifeTimeRevenue = ReadDouble(json, "LifeTimeRevenue");
    state.NoAds = Json::ReadBool(json, "NoAds").value_or(false);
    state.PlayerEcpm = ReadDouble(json, "PlayerEcpm");
    state.LastInterstitialRevenue = ReadDouble(json, "LastInterstitialRevenue");
    state.LastRewardedRevenue = ReadDouble(json, "LastRewardedRevenue");
    state.InterstitialHasEverBeenShown = Json::ReadBool(json, "InterstitialHasEverBeenShown").value_or(false);
    state.NoAdsEndTime = Json::ReadDate(json, "NoAdsEndTime").value_or(Record::MinDate);
    state.NeedCheckForNoAds = Json::ReadBool(json, "NeedCheckForNoAds").value_or(false);
    state.NoAdsLastWatchTime = Json::ReadDate(json, "NoAdsLastWatchTime").value_or(Record::MinDate);
    state.AdSystemState = Json::ReadText(json, "AdSystemState").value_or(std::string());
    // Measured in bytes after the text is read; text over the bound fails the record and is not
    // cut short, as a truncated state could not be restored.
    if (state.AdSystemState.size() > InputLimits::MaxAdSystemStateBytes)
        OverBound("AdSystemState", std::to_string(state.AdSystemState.size()) + " bytes");
    state.IsUserPropertiesMigrated = Json::ReadBool(json, "IsUserPropertiesMigrated").value_or(false);
    state.LevelsPassedSinceLastRewardVideo = Json::ReadInt(json, "LevelsPassedSinceLastRewardVideo").value_or(0);
}

}  // namespace Dozered::Core::Controller::State
