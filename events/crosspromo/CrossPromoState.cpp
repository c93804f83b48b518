/*
 * Turns the saved rotation state and the promo list from JSON text into structs and the state back
 * into text, and converts the times and spans they hold. Both readers enter through ParseObject,
 * which bounds the size and demands an object, and differ in the refusing function, so the message
 * tells which text was bad. An absent or null key leaves a default, while a wrong type or an
 * oversized value throws before anything is returned. Times and spans are milder: they stay texts
 * in the structs, and an unreadable one yields the minimum date or no value when it is asked for.
 */
#include "events/crosspromo/CrossPromoState.h"

#include <cstdint>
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

// Being noreturn, it lets the checks below run straight on to code that relies on them.
[[noreturn]] void Refused(const std::string& why) {
    throw Utils::Serializers::JsonSerializationException("CrossPromoSystemState: " + why);
}

// The first day of year 1 stands for the minimum date in the texts.
constexpr chr::year_month_day MinDay{chr::year(1), chr::January, chr::day(1)};

// Absent and null both give none, but an empty text stays a present value, so users of the ids
// test for both.
std::optional<std::string> Text(const Json& json, const char* name) {
    const auto found = json.find(name);
    if (found == json.end() || found->is_null()) return std::nullopt;
    if (!found->is_string()) Refused(std::string("\"") + name + "\" is not a text");
    const auto& text = found->get_ref<const std::string&>();
    // LastConfigJsonText holds a whole promo list, far longer than an id, so only the bound on the
    // full state text limits it.
    if (text.size() > Limits::MaxCrossPromoIdBytes && std::string_view(name) != "LastConfigJsonText")
        Refused(std::string("\"") + name + "\" is too long");
    return text;
}

// One bad entry refuses the whole state rather than being dropped. Order and duplicates are kept.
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

// The text as a JSON object within the bounds, else refused through `refuse` (which throws).
std::optional<Json> ParseObject(const std::string& text, size_t maxBytes, void (*refuse)(const std::string&)) {
    // The size is tested before parsing, so an oversized text costs no parse. The steps below rely
    // on `refuse` throwing: if it returned, an empty `json` would be dereferenced.
    if (text.size() > maxBytes) refuse("the text is too long");
    std::string error;
    auto json = engine::BoundedJson<Json>::TryParse(text, error);
    if (!json) refuse(error);
    if (!json->is_object()) refuse("the text is not an object");
    return json;
}

// None is written as null, not left out; Text reads null back as none, so the round trip keeps it.
void Put(Json& json, const char* name, const std::optional<std::string>& text) {
    json[name] = text ? Json(*text) : Json(nullptr);
}

}  // namespace

std::string CrossPromoSystemState::FormatTime(DateTime time) {
    chr::year_month_day day = MinDay;
    chr::seconds inDay{0};
    if (time != DateTime::min()) {
        // Flooring goes to the earlier day, also before 1970, so the rest is never negative: one
        // hour before the epoch gives day 12/31/1969 and 23 hours. Fractions of a second are
        // dropped.
        const auto days = chr::floor<chr::days>(time);
        day = chr::year_month_day(days);
        inDay = chr::duration_cast<chr::seconds>(time - days);
    }
    const long long s = inDay.count();
    char text[48];
    // 45296 seconds into the day prints as 12:34:56. The minimum date prints as 1/1/0001 00:00:00.
    std::snprintf(text, sizeof text, "%u/%u/%04d %02lld:%02lld:%02lld", static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()), static_cast<int>(day.year()), s / 3600, s / 60 % 60, s % 60);
    return text;
}

DateTime CrossPromoSystemState::ParseTime(const std::optional<std::string>& text) {
    if (!text || text->size() > 32) return DateTime::min();
    unsigned month = 0, dayOfMonth = 0;
    int year = 0, hours = 0, minutes = 0, seconds = 0, used = 0;
    // %n stores how many characters were read and does not count towards the six fields. Comparing
    // it with the length refuses trailing text, as in "1/2/2024 03:04:05 PM".
    if (std::sscanf(text->c_str(), "%u/%u/%d %d:%d:%d%n", &month, &dayOfMonth, &year, &hours, &minutes, &seconds,
                    &used) != 6 ||
        static_cast<size_t>(used) != text->size())
        return DateTime::min();
    const chr::year_month_day day{chr::year(year), chr::month(month), chr::day(dayOfMonth)};
    // day.ok() refuses dates that are not in the calendar, such as 2/30/2024.
    if (year < 1 || year > 9999 || !day.ok() || hours < 0 || hours > 23 || minutes < 0 || minutes > 59 ||
        seconds < 0 || seconds > 59)
        return DateTime::min();
    // The text FormatTime writes for "no time" comes back as the same minimum value.
    if (day == MinDay && hours == 0 && minutes == 0 && seconds == 0) return DateTime::min();
    // Summed in whole seconds, whose range holds the years 1 to 9999; going to the clock's finer
    // unit before the two bounds below are tested could overflow.
    const chr::sys_seconds time = chr::sys_days(day) + chr::hours(hours) + chr::minutes(minutes) + chr::seconds(seconds);
    // The clock holds about 292 years either side of 1970: a date outside stops at its ends.
    if (time <= chr::floor<chr::seconds>(DateTime::min())) return DateTime::min();
    if (time >= chr::floor<chr::seconds>(DateTime::max())) return DateTime::max();
    return DateTime(time);
}

// The keys must match those FromJson reads. dump() throws on text that is not valid UTF-8, which
// SaveState catches.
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

// Fills a fresh state and returns it only when every key has passed, so a throw leaves the
// caller's state untouched. Unknown keys are ignored, and the time texts are checked for length
// only.
CrossPromoSystemState CrossPromoSystemState::FromJson(const std::string& text) {
    const auto json = ParseObject(text, Limits::MaxCrossPromoStateBytes, Refused);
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

namespace {

[[noreturn]] void RefusedConfig(const std::string& why) {
    throw Utils::Serializers::JsonSerializationException("PromoConfig: " + why);
}

// Unlike Text, it gives an empty string for an absent or null key, so the two cannot be told apart
// later.
std::string ConfigText(const Json& promo, const char* name, size_t maxBytes) {
    const auto found = promo.find(name);
    if (found == promo.end() || found->is_null()) return {};
    if (!found->is_string()) RefusedConfig(std::string("\"") + name + "\" is not a text");
    if (found->get_ref<const std::string&>().size() > maxBytes) RefusedConfig(std::string("\"") + name + "\" is too long");
    return found->get<std::string>();
}

// A fault in one promo refuses the whole list. A missing PromoId is let through, but FindPromo
// never finds a promo by an empty id.
std::shared_ptr<PromoInfo> ReadPromo(const Json& json) {
    if (json.is_null()) return nullptr;  // an absent entry, skipped where the list is read
    if (!json.is_object()) RefusedConfig("a promo is not an object");
    auto promo = std::make_shared<PromoInfo>();
    promo->PromoId = ConfigText(json, "PromoId", Limits::MaxCrossPromoIdBytes);
    promo->PromoProject = ConfigText(json, "PromoProject", Limits::MaxCrossPromoIdBytes);
    promo->AppsFlyerUrl = ConfigText(json, "AppsFlyerUrl", Limits::MaxCrossPromoTextBytes);
    promo->Reward = ConfigText(json, "Reward", Limits::MaxCrossPromoTextBytes);
    promo->Duration = ConfigText(json, "Duration", Limits::MaxCrossPromoIdBytes);
    promo->TimeoutToNextPromo = ConfigText(json, "TimeoutToNextPromo", Limits::MaxCrossPromoIdBytes);
    if (const auto level = json.find("MinLevel"); level != json.end() && !level->is_null()) {
        // A number written with a fraction, even 5.0, is refused.
        if (!level->is_number_integer()) RefusedConfig("\"MinLevel\" is not a whole number");
        const auto value = level->get<int64_t>();
        // Tested before the cast, so 3000000000 is refused instead of being cut to 32 bits.
        if (value < INT32_MIN || value > INT32_MAX) RefusedConfig("\"MinLevel\" is out of range");
        promo->MinLevel = static_cast<int32_t>(value);
    }
    if (const auto platforms = json.find("Platforms"); platforms != json.end() && !platforms->is_null()) {
        if (!platforms->is_array()) RefusedConfig("\"Platforms\" is not a list");
        if (platforms->size() > Limits::MaxCrossPromoPlatforms) RefusedConfig("\"Platforms\" has too many entries");
        for (const Json& platform : *platforms) {
            if (!platform.is_string() || platform.get_ref<const std::string&>().size() > Limits::MaxCrossPromoIdBytes)
                RefusedConfig("a platform is not a short text");
            promo->Platforms.push_back(platform.get<std::string>());
        }
    }
    // The type may come as a member name, compared exactly with its case, or as the number 0 or 1.
    // An absent key keeps the default, Install.
    if (const auto type = json.find("PromoType"); type != json.end() && !type->is_null()) {
        bool known = false;
        if (type->is_string()) {
            for (const auto& member : Utils::Enums::Describe<Config::PromoType>().Members)
                if (type->get_ref<const std::string&>() == member.Name) {
                    promo->PromoType = member.Value;
                    known = true;
                }
        } else if (type->is_number_integer()) {
            const auto number = type->get<int64_t>();
            known = number == 0 || number == 1;
            if (known) promo->PromoType = static_cast<Config::PromoType>(number);
        }
        if (!known) RefusedConfig("\"PromoType\" is neither Install nor Click");
    }
    return promo;
}

}  // namespace

// An object without "Promos" is a valid, empty list, so accepting it replaces the list in use.
PromoConfig PromoConfig::FromJson(const std::string& text) {
    const auto json = ParseObject(text, Limits::MaxCrossPromoConfigBytes, RefusedConfig);
    PromoConfig config;
    const auto promos = json->find("Promos");
    if (promos == json->end() || promos->is_null()) return config;
    if (!promos->is_array()) RefusedConfig("\"Promos\" is not a list");
    if (promos->size() > Limits::MaxCrossPromoConfigPromos) RefusedConfig("\"Promos\" has too many entries");
    // A null entry stays in the list as a null pointer, so each walk over Promos has to test for
    // it.
    for (const Json& promo : *promos) config.Promos.push_back(ReadPromo(promo));
    return config;
}

std::string FormatSpan(Utils::TimeSpan span) {
    // A negative span prints as 00:00:00, as the format has no sign.
    if (span < Utils::TimeSpan::zero()) span = Utils::TimeSpan::zero();
    const long long total = chr::duration_cast<chr::seconds>(span).count();
    const long long days = total / 86400;
    char text[64];
    // 93784 seconds print as 1.02:03:04. Without a day part the total is below 24 hours, so the
    // hours need no remainder.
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
    // A dot anywhere selects the layout with days. Fractions of a second are therefore refused:
    // "00:00:01.5" is read as days and fails at the second field.
    const bool withDays = text.find('.') != std::string::npos;
    const int read = withDays ? std::sscanf(text.c_str(), "%lld.%d:%d:%d%n", &days, &hours, &minutes, &seconds, &used)
                              : std::sscanf(text.c_str(), "%d:%d:%d%n", &hours, &minutes, &seconds, &used);
    if (read != (withDays ? 4 : 3) || static_cast<size_t>(used) != text.size()) return std::nullopt;
    // Hours stop at 23, so a full day must be written "1.00:00:00"; "24:00:00" is refused.
    if (days < 0 || days > 100000 || hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 ||
        seconds > 59)
        return std::nullopt;
    // "1.02:03:04" becomes 26 hours, 3 minutes and 4 seconds.
    return chr::duration_cast<Utils::TimeSpan>(chr::hours(days * 24 + hours) + chr::minutes(minutes) +
                                               chr::seconds(seconds));
}

}  // namespace QF::CrossPromoSystem
