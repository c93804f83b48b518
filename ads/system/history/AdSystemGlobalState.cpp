/*
 * Counts the watches of each kind of ad and turns the record into JSON and back. A watch enters
 * the day list and the week list together; lifetime figures add a stored total to the matching
 * entries of the day list, so they read the same just before and just after a day flush. The
 * counts handed out are held within the int32_t range. Reading fills a fresh record that reaches
 * the caller only when the whole text was accepted.
 */
#include "ads/system/history/AdSystemGlobalState.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

#include "ads/system/json/JsonFields.h"
#include "engine/io/InputLimits.h"

namespace Quillfern::AdSystem::History {

using engine::InputLimits;

namespace {

// With both flags false, online and offline watches count alike. Setting both would match nothing,
// so callers set at most one.
int64_t CountEntries(const std::vector<DailyHistoryEntry>& entries, bool isThirdParty, bool offlineOnly,
                     bool onlineOnly) {
    return std::count_if(entries.begin(), entries.end(), [&](const DailyHistoryEntry& entry) {
        if (entry.IsThirdParty != isThirdParty) return false;
        if (offlineOnly && !entry.IsOffline) return false;
        if (onlineOnly && entry.IsOffline) return false;
        return true;
    });
}

// A plain cast of a larger value would change it and could turn it negative; 3000000000 comes out
// as 2147483647 here.
int32_t Clamp(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The ordered JSON type writes members in the order given here, where the default one would sort
// them by name.
nlohmann::ordered_json EntriesToJson(const std::vector<DailyHistoryEntry>& entries) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& entry : entries)
        list.push_back({{"Id", entry.Id},
                        {"IsThirdParty", entry.IsThirdParty},
                        {"IsOffline", entry.IsOffline},
                        {"Placement", entry.Placement}});
    return list;
}

nlohmann::ordered_json HistoryToJson(const AdHistory& history) {
    return {{"CurrentDayEntries", EntriesToJson(history.CurrentDayEntries)},
            {"CurrentWeekEntries", EntriesToJson(history.CurrentWeekEntries)},
            {"TotalInternalCount", history.TotalInternalCount},
            {"TotalInternalOfflineCount", history.TotalInternalOfflineCount},
            {"TotalThirdPartyCount", history.TotalThirdPartyCount}};
}

// Appends to the target, so it relies on the empty lists of a fresh record. The entry bound is
// checked before memory is reserved.
void ReadEntries(const nlohmann::json& object, const char* name, std::vector<DailyHistoryEntry>& target) {
    const auto* list = Json::Array(object, name, InputLimits::MaxAdHistoryEntries);
    if (!list) return;
    target.reserve(list->size());
    for (const auto& item : *list) {
        DailyHistoryEntry entry;
        // A null entry is kept as a default one, so the list keeps its length; it then counts as
        // an online in-house watch.
        if (!item.is_null()) {
            if (!item.is_object()) throw std::runtime_error(std::string("an entry of \"") + name + "\" is not an object");
            Json::Read(item, "Id", entry.Id);
            Json::Read(item, "IsThirdParty", entry.IsThirdParty);
            Json::Read(item, "IsOffline", entry.IsOffline);
            Json::Read(item, "Placement", entry.Placement);
        }
        target.push_back(std::move(entry));
    }
}

// An absent history leaves the lists empty and the totals at zero.
void ReadHistory(const nlohmann::json& root, const char* name, AdHistory& history) {
    const auto* object = Json::Object(root, name);
    if (!object) return;
    ReadEntries(*object, "CurrentDayEntries", history.CurrentDayEntries);
    ReadEntries(*object, "CurrentWeekEntries", history.CurrentWeekEntries);
    Json::Read(*object, "TotalInternalCount", history.TotalInternalCount);
    Json::Read(*object, "TotalInternalOfflineCount", history.TotalInternalOfflineCount);
    Json::Read(*object, "TotalThirdPartyCount", history.TotalThirdPartyCount);
}

}  // namespace

// Widening the first operand before the addition is what prevents int32_t overflow: 2147483647
// plus 1 stays 2147483647.
int32_t SaturatingAdd(int32_t a, int64_t b) { return Clamp(static_cast<int64_t>(a) + b); }

// Offline watches have a total of their own. With a total of 10 and two online and one offline
// in-house watch today, this gives 12.
int32_t AdHistory::InternalWatchCount() const {
    return SaturatingAdd(TotalInternalCount, CountEntries(CurrentDayEntries, false, false, true));
}

int32_t AdHistory::InternalWatchOfflineCount() const {
    return SaturatingAdd(TotalInternalOfflineCount, CountEntries(CurrentDayEntries, false, true, false));
}

int32_t AdHistory::ThirdPartyWatchCount() const {
    return SaturatingAdd(TotalThirdPartyCount, CountEntries(CurrentDayEntries, true, false, false));
}

int32_t AdHistory::InternalCurrentDayWatchCount() const {
    return Clamp(CountEntries(CurrentDayEntries, false, false, false));
}

// The week list alone is enough, because tracking puts today's watches there too.
int32_t AdHistory::InternalCurrentWeekWatchCount() const {
    return Clamp(CountEntries(CurrentWeekEntries, false, false, false));
}

void AdHistory::Track(const DailyHistoryEntry& entry) {
    CurrentDayEntries.push_back(entry);
    CurrentWeekEntries.push_back(entry);
}

// Each getter returns its old total plus today's matching entries, so storing the result folds the
// day in: a total of 5 with two watches today becomes 7, and still reads 7 once the list is empty.
void AdHistory::FlushDaily() {
    TotalThirdPartyCount = ThirdPartyWatchCount();
    TotalInternalOfflineCount = InternalWatchOfflineCount();
    TotalInternalCount = InternalWatchCount();
    // Must come last: clearing earlier would lose today's watches from the totals.
    CurrentDayEntries.clear();
}

void AdHistory::FlushWeekly() { CurrentWeekEntries.clear(); }

int32_t AdSystemGlobalState::TotalAdWatchedCount() const {
    int64_t total = TotalThirdPartyBaseCount;
    // The sum runs in 64 bits, where five int32_t values cannot overflow, and is clamped once at
    // the end.
    for (const AdHistory* history : {&InterstitialHistory, &RewardedHistory})
        total += static_cast<int64_t>(history->InternalWatchCount()) + history->ThirdPartyWatchCount();
    // Offline in-house watches stay out, as the ad system's counters leave them.
    return Clamp(total);
}

std::string AdSystemGlobalState::ToJson() const {
    nlohmann::ordered_json json = {{"CurrentDay", CurrentDay},
                                   {"InterstitialHistory", HistoryToJson(InterstitialHistory)},
                                   {"RewardedHistory", HistoryToJson(RewardedHistory)},
                                   {"TotalThirdPartyBaseCount", TotalThirdPartyBaseCount}};
    // The replace handler writes a substitute character for invalid UTF-8, for instance in a
    // placement name; the default handler would throw and the record could not be saved.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

AdSystemGlobalState AdSystemGlobalState::Parse(const std::string& text) {
    const auto root = Json::ParseObject(text, InputLimits::MaxAdSystemStateBytes);
    AdSystemGlobalState state;
    Json::Read(root, "CurrentDay", state.CurrentDay);
    ReadHistory(root, "InterstitialHistory", state.InterstitialHistory);
    ReadHistory(root, "RewardedHistory", state.RewardedHistory);
    Json::Read(root, "TotalThirdPartyBaseCount", state.TotalThirdPartyBaseCount);
    return state;
}

}  // namespace Quillfern::AdSystem::History
