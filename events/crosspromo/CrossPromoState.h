#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/codecs/PromoType.h"
#include "foundation/util/TimeSpan.h"

namespace QF::CrossPromoSystem {

using DateTime = std::chrono::system_clock::time_point;

// One promotion as the rotation sees it.
struct PromoInfo {
    std::string PromoId;
    std::string PromoProject;
    std::string AppsFlyerUrl;
    // The reward as a JSON text; empty for none.
    std::string Reward;
    int32_t MinLevel = 0;
    // "[d.]hh:mm:ss"; unreadable text counts as zero.
    std::string Duration;
    std::string TimeoutToNextPromo;
    std::vector<std::string> Platforms;
    Config::PromoType PromoType = Config::PromoType::Install;
};

struct PromoConfig {
    std::vector<std::shared_ptr<PromoInfo>> Promos;

    // The JSON form, {"Promos": [{"PromoId": ..., "PromoType": "Click", ...}]}, its keys
    // the field names. Throws (JsonSerializationException) on text that is not one
    // or is beyond the input limits.
    static PromoConfig FromJson(const std::string& text);
};

// What the host is told of a promotion; the default value means "no promotion".
struct PublicPromoInfo {
    bool IsPromoValid = false;
    std::optional<std::string> PromoId;
    std::optional<std::string> PromoProject;
    std::optional<std::string> RewardJson;
    DateTime EndDate = DateTime::min();
};

// The rotation's saved state, a JSON text inside the host's record.
struct CrossPromoSystemState {
    std::optional<std::string> CurrentPromoId;
    std::optional<std::string> CurrentPromoTimeEndStr;
    std::optional<std::string> NextPromoTimeStartStr;
    std::optional<std::string> LastPromoId;
    // Projects that count as installed whatever the device says (a developer tool).
    std::vector<std::string> InstalledApps;
    std::optional<std::string> LastConfigJsonText;
    std::vector<std::string> RewardedPromoHistory;
    std::vector<std::string> PendingRewardPromoIds;
    std::vector<std::string> SkippedPromoHistory;

    // The two times, kept as invariant "M/d/yyyy HH:mm:ss" texts; the minimum
    // date when a text is absent or unreadable, and writing it means "no time".
    DateTime CurrentPromoTimeEnd() const { return ParseTime(CurrentPromoTimeEndStr); }
    void SetCurrentPromoTimeEnd(DateTime time) { CurrentPromoTimeEndStr = FormatTime(time); }
    DateTime NextPromoTimeStart() const { return ParseTime(NextPromoTimeStartStr); }
    void SetNextPromoTimeStart(DateTime time) { NextPromoTimeStartStr = FormatTime(time); }

    static std::string FormatTime(DateTime time);
    static DateTime ParseTime(const std::optional<std::string>& text);

    std::string ToJson() const;
    // Throws (JsonSerializationException) on text that is not a state or is
    // beyond the input limits.
    static CrossPromoSystemState FromJson(const std::string& text);
};

// "[d.]hh:mm:ss" (two digits each, the day part only when not zero); reading
// answers none for unreadable text.
std::string FormatSpan(Utils::TimeSpan span);
std::optional<Utils::TimeSpan> ParseSpan(const std::string& text);

}  // namespace QF::CrossPromoSystem
