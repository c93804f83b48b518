/*
 * Turns a duration into translated unit texts, from months down to seconds. Both forms start from
 * GetTimeArray, which splits the span into six counts in the same order as the ids. GetTimeString
 * then picks fields by precision and amount, while the offer form shows at most two units from
 * days down.
 */
#include "util/localization/TimeDeltaExtensions.h"

#include <algorithm>

#include "util/localization/LocalizationSystem.h"

namespace QF::Localization::Utils {

using QF::Utils::TimeSpan;

const TimeDeltaExtensions::TimeIds& TimeDeltaExtensions::LocaleIds() {
    static const TimeIds ids{"UI.Time.Months",  "UI.Time.Weeks",   "UI.Time.Days",
                             "UI.Time.Hours", "UI.Time.Minutes", "UI.Time.Seconds"};
    return ids;
}

std::string TimeDeltaExtensions::UnitText(const std::string& id, int64_t count) {
    return LocalizationSystem::Instance().TranslateFormat(id, {count});
}

std::string TimeDeltaExtensions::GetTimeString(QF::Utils::TimeDelta duration, int fieldsAmount,
                                               TimePrecision precision, TimePrecision maxTimeType,
                                               const TimeIds* customIds) {
    const TimeIds& ids = customIds ? *customIds : LocaleIds();
    // The last id is the seconds text, so no time at all reads as zero seconds.
    if (duration.IsZero()) return UnitText(ids.back(), 0);
    const TimeSpan span = duration.Span();
    return CompileTimeString(GetStringInfo(span, precision, fieldsAmount, maxTimeType), span, maxTimeType, ids);
}

std::string TimeDeltaExtensions::GetOfferTimeString(QF::Utils::TimeDelta duration) {
    return FormatTimeSpan(duration.Span());
}

std::string TimeDeltaExtensions::GetOfferTimeString(TimeSpan span) { return FormatTimeSpan(span); }

TimeDeltaExtensions::TimeArray TimeDeltaExtensions::GetTimeArray(TimeSpan span, TimePrecision maxTimeType) {
    const int64_t ticks = span.count();
    const int64_t days = ticks / QF::Utils::TicksPerDay;
    TimeArray counts{};
    // A month is four weeks here, which keeps weeks below 4: 40 days give 1 month, 1 week and 5
    // days.
    counts[0] = days / 28;
    counts[1] = (days - counts[0] * 28) / 7;
    counts[2] = days - counts[0] * 28 - counts[1] * 7;
    counts[3] = ticks / QF::Utils::TicksPerHour % 24;
    counts[4] = ticks / QF::Utils::TicksPerMinute % 60;
    counts[5] = ticks / QF::Utils::TicksPerSecond % 60;
    const int max = std::clamp(static_cast<int>(maxTimeType), 0, 5);
    // Units larger than maxTimeType are folded into the next smaller one. Starting from the
    // largest lets months pass through weeks into days.
    for (int i = 0; i < max; ++i) {
        counts[i + 1] += counts[i] * _driftMultiplier[i];
        counts[i] = 0;
    }
    return counts;
}

TimeDeltaExtensions::TimeStringInfo TimeDeltaExtensions::GetStringInfo(TimeSpan span, TimePrecision precision,
                                                                       int fieldsAmount, TimePrecision maxTimeType) {
    const TimeArray counts = GetTimeArray(span, maxTimeType);
    int first = -1;
    for (int i = 0; i < 6 && first < 0; ++i)
        if (counts[i] > 0) first = i;
    int run = 1;
    if (first >= 0) {
        run = 0;
        // Counts the unbroken positive units from the first one: 1 day, 0 hours and 5 minutes make
        // a run of 1, so only the day is shown.
        for (int i = first; i < 6 && counts[i] > 0; ++i) ++run;
    }
    // Counts the fields from the first down to precision, but at least one: first 3 with precision
    // 4 allows 2, and a first field finer than precision still shows.
    const int byPrecision = std::max(1, static_cast<int>(precision) - first + 1);
    return {first, std::min({run, fieldsAmount, byPrecision})};
}

std::string TimeDeltaExtensions::CompileTimeString(TimeStringInfo info, TimeSpan span, TimePrecision maxTimeType,
                                                   const TimeIds& ids) {
    // No count is above zero, as with a span under one second.
    if (info.FirstFieldToShow < 0) return UnitText(ids.back(), 0);
    const TimeArray counts = GetTimeArray(span, maxTimeType);
    std::string text;
    int written = 0;
    for (int i = info.FirstFieldToShow; i < 6 && written < info.FieldsToShow; ++i) {
        if (counts[i] <= 0) continue;
        text += UnitText(ids[i], counts[i]) + " ";
        ++written;
    }
    // Drops the space after the last unit; the text is empty when fieldsAmount is 0 or less.
    if (!text.empty()) text.pop_back();
    return text;
}

std::string TimeDeltaExtensions::FormatTimeSpan(TimeSpan span) {
    const TimeArray counts = GetTimeArray(span, TimePrecision::Days);
    constexpr int days = static_cast<int>(TimePrecision::Days);
    constexpr int seconds = static_cast<int>(TimePrecision::Seconds);
    int start = seconds;
    for (int i = days; i <= seconds; ++i) {
        if (counts[i] > 0) {
            start = i;
            break;
        }
    }
    std::string text;
    int written = 0;
    for (int i = start; i <= seconds && written < 2; ++i) {
        // Zero units are skipped, except seconds, which can fill the second place: exactly 2 hours
        // gives hours and 0 seconds, while 1 day and 5 minutes gives those two without hours.
        if (counts[i] <= 0 && i != seconds) continue;
        if (written) text += " ";
        text += UnitText(LocaleIds()[i], counts[i]);
        ++written;
    }
    return text;
}

}  // namespace QF::Localization::Utils
