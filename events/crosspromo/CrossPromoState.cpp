#include "events/crosspromo/CrossPromoState.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/io/BoundedJson.h"
#include "engine/io/InputLimits.h"
#include "foundation/json/JsonExceptions.h"

namespace QF::CrossPromoSystem {

namespace {

using Json = nlohmann::ordered_json;
using Limits = engine::InputLimits;
namespace chr = std::chrono;

[[noreturn]] void Refused(const std::string& why) {
    throw Utils::Serializers::JsonSerializationException("CrossPromoSystemState: " + why);
}

// The first day of year 1 stands for the minimum date in the texts.
constexpr chr::year_month_day MinDay{chr::year(1), chr::January, chr::day(1)};

std::optional<std::string> Text(const Json& json, const char* name) {
    const auto found = json.find(name);
    if (found == json.end() || found->is_null()) return std::nullopt;
    if (!found->is_string()) Refused(std::string("\"") + name + "\" is not a text");
    const auto& text = found->get_ref<const std::string&>();
    if (text.size() > Limits::MaxCrossPromoIdBytes && std::string_view(name) != "LastConfigJsonText")
        Refused(std::string("\"") + name + "\" is too long");
    return text;
}

std::vector<std::string> List(const Json& json, const char* name) {
    std::vector<std::string> values;
    const auto found = json.find(name);
    if (found == json.end() || found->is_null()) return values;
    if (!found->is_array()) Refused(std::string("\"") + name + "\" is not a list");
    if (found->size() > Limits::MaxCrossPromoListEntries) Refused(std::string("\"") + name + "\" has too many entries");
    for (const Json& value : *found) {
        if (!value.is_string()) Refused(std::string("an entry of \"") + name + "\" is not a text");
        if (value.get_ref<const std::string&>().size() > Limits::MaxCrossPromoIdBytes)
            Refused(std::string("an entry of \"") + name + "\" is too long");
        values.push_back(value.get<std::string>());
    }
    return values;
}

void Put(Json& json, const char* name, const std::optional<std::string>& text) {
    json[name] = text ? Json(*text) : Json(nullptr);
}

}  // namespace

std::string CrossPromoSystemState::FormatTime(DateTime time) {
    chr::year_month_day day = MinDay;
    chr::seconds inDay{0};
    if (time != DateTime::min()) {
        const auto days = chr::floor<chr::days>(time);
        day = chr::year_month_day(days);
        inDay = chr::duration_cast<chr::seconds>(time - days);
    }
    const long long s = inDay.count();
    char text[48];
    std::snprintf(text, sizeof text, "%u/%u/%04d %02lld:%02lld:%02lld", static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()), static_cast<int>(day.year()), s / 3600, s / 60 % 60, s % 60);
    return text;
}

DateTime CrossPromoSystemState::ParseTime(const std::optional<std::string>& text) {
    if (!text || text->size() > 32) return DateTime::min();
    unsigned month = 0, dayOfMonth = 0;
    int year = 0, hours = 0, minutes = 0, seconds = 0, used = 0;
    if (std::sscanf(text->c_str(), "%u/%u/%d %d:%d:%d%n", &month, &dayOfMonth, &year, &hours, &minutes, &seconds,
                    &used) != 6 ||
        static_cast<size_t>(used) != text->size())
        return DateTime::min();
    const chr::year_month_day day{chr::year(year), chr::month(month), chr::day(dayOfMonth)};
    if (year < 1 || year > 9999 || !day.ok() || hours < 0 || hours > 23 || minutes < 0 || minutes > 59 ||
        seconds < 0 || seconds > 59)
        return DateTime::min();
    if (day == MinDay && hours == 0 && minutes == 0 && seconds == 0) return DateTime::min();
    const chr::sys_seconds time = chr::sys_days(day) + chr::hours(hours) + chr::minutes(minutes) + chr::seconds(seconds);
    // The clock holds about 292 years either side of 1970: a date outside stops at its ends.
    if (time <= chr::floor<chr::seconds>(DateTime::min())) return DateTime::min();
    if (time >= chr::floor<chr::seconds>(DateTime::max())) return DateTime::max();
    return DateTime(time);
}

std::string CrossPromoSystemState::ToJson() const {
    Json json = Json::object();
    Put(json, "CurrentPromoId", CurrentPromoId);
    Put(json, "CurrentPromoTimeEndStr", CurrentPromoTimeEndStr);
    Put(json, "NextPromoTimeStartStr", NextPromoTimeStartStr);
    Put(json, "LastPromoId", LastPromoId);
    json["InstalledApps"] = InstalledApps;
    Put(json, "LastConfigJsonText", LastConfigJsonText);
    json["RewardedPromoHistory"] = RewardedPromoHistory;
    json["PendingRewardPromoIds"] = PendingRewardPromoIds;
    json["SkippedPromoHistory"] = SkippedPromoHistory;
    return json.dump();
}

CrossPromoSystemState CrossPromoSystemState::FromJson(const std::string& text) {
    if (text.size() > Limits::MaxCrossPromoStateBytes) Refused("the text is too long");
    std::string error;
    const auto json = engine::BoundedJson<Json>::TryParse(text, error);
    if (!json) Refused(error);
    if (!json->is_object()) Refused("the text is not an object");
    CrossPromoSystemState state;
    state.CurrentPromoId = Text(*json, "CurrentPromoId");
    state.CurrentPromoTimeEndStr = Text(*json, "CurrentPromoTimeEndStr");
    state.NextPromoTimeStartStr = Text(*json, "NextPromoTimeStartStr");
    state.LastPromoId = Text(*json, "LastPromoId");
    state.InstalledApps = List(*json, "InstalledApps");
    state.LastConfigJsonText = Text(*json, "LastConfigJsonText");
    state.RewardedPromoHistory = List(*json, "RewardedPromoHistory");
    state.PendingRewardPromoIds = List(*json, "PendingRewardPromoIds");
    state.SkippedPromoHistory = List(*json, "SkippedPromoHistory");
    return state;
}

std::string FormatSpan(Utils::TimeSpan span) {
    if (span < Utils::TimeSpan::zero()) span = Utils::TimeSpan::zero();
    const long long total = chr::duration_cast<chr::seconds>(span).count();
    const long long days = total / 86400;
    char text[64];
    if (days)
        std::snprintf(text, sizeof text, "%lld.%02lld:%02lld:%02lld", days, total / 3600 % 24, total / 60 % 60,
                      total % 60);
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

std::optional<Utils::TimeSpan> ParseSpan(const std::string& text) {
    if (text.empty() || text.size() > 32) return std::nullopt;
    long long days = 0;
    int hours = 0, minutes = 0, seconds = 0, used = 0;
    const bool withDays = text.find('.') != std::string::npos;
    const int read = withDays ? std::sscanf(text.c_str(), "%lld.%d:%d:%d%n", &days, &hours, &minutes, &seconds, &used)
                              : std::sscanf(text.c_str(), "%d:%d:%d%n", &hours, &minutes, &seconds, &used);
    if (read != (withDays ? 4 : 3) || static_cast<size_t>(used) != text.size()) return std::nullopt;
    if (days < 0 || days > 100000 || hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 ||
        seconds > 59)
        return std::nullopt;
    return chr::duration_cast<Utils::TimeSpan>(chr::hours(days * 24 + hours) + chr::minutes(minutes) +
                                               chr::seconds(seconds));
}

}  // namespace QF::CrossPromoSystem
