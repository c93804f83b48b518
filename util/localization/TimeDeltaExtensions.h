#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/util/TimeDelta.h"
#include "foundation/util/TimeSpan.h"
#include "util/localization/TimePrecision.h"

namespace QF::Localization::Utils {

// Durations as localized texts of consecutive units ("2 h 30 min"), each unit
// a translated format text taking its count as {0}. A month counts 4 weeks.
class TimeDeltaExtensions {
public:
    // Where a text starts (a TimePrecision index, -1 when every unit is zero) and how many units it writes.
    struct TimeStringInfo {
        int FirstFieldToShow = -1;
        int FieldsToShow = 0;
    };
    // One format id per unit, largest first.
    using TimeIds = std::array<std::string, 6>;
    // The count of each unit, largest first.
    using TimeArray = std::array<int64_t, 6>;

    // The unit ids the translation table holds by default.
    static const TimeIds& LocaleIds();

    // Up to fieldsAmount consecutive non-zero units, none smaller than the
    // precision, none larger than maxTimeType (larger ones fold into it).
    static std::string GetTimeString(QF::Utils::TimeDelta duration, int fieldsAmount, TimePrecision precision,
                                     TimePrecision maxTimeType, const TimeIds* customIds = nullptr);
    // At most two units out of days, hours, minutes and seconds.
    static std::string GetOfferTimeString(QF::Utils::TimeDelta duration);
    static std::string GetOfferTimeString(QF::Utils::TimeSpan span);

    static TimeArray GetTimeArray(QF::Utils::TimeSpan span, TimePrecision maxTimeType);
    static TimeStringInfo GetStringInfo(QF::Utils::TimeSpan span, TimePrecision precision, int fieldsAmount,
                                        TimePrecision maxTimeType);
    static std::string CompileTimeString(TimeStringInfo info, QF::Utils::TimeSpan span, TimePrecision maxTimeType,
                                         const TimeIds& ids);
    static std::string FormatTimeSpan(QF::Utils::TimeSpan span);

private:
    // How many of the next smaller unit one unit holds.
    static constexpr std::array<int64_t, 5> _driftMultiplier{4, 7, 24, 60, 60};

    static std::string UnitText(const std::string& id, int64_t count);
};

}  // namespace QF::Localization::Utils
