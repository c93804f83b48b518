#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace QF::Utils {

// A calendar date and time of day without a time zone, as the logs and texts
// print it. The program keeps its instants as std::chrono UTC time points;
// this is only their face in one zone.
struct DateTime {
    int32_t Year = 1;
    int32_t Month = 1;
    int32_t Day = 1;
    int32_t Hour = 0;
    int32_t Minute = 0;
    int32_t Second = 0;
    int32_t Millisecond = 0;

    static DateTime FromUtc(std::chrono::system_clock::time_point instant);
    static DateTime FromLocal(std::chrono::system_clock::time_point instant);
    static DateTime Now() { return FromLocal(std::chrono::system_clock::now()); }
    static DateTime UtcNow() { return FromUtc(std::chrono::system_clock::now()); }

    int DayOfWeek() const;  // 0 Sunday ... 6 Saturday

    // Invariant-culture text for a .NET date format: a standard one ("d", "D",
    // "t", "T", "g", "G", "s", "u", "o") or a custom pattern ("HH:mm:ss").
    // An empty format is "G": "MM/dd/yyyy HH:mm:ss". Throws FormatException
    // for an unknown standard format.
    std::string ToString(std::string_view format = "G") const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace QF::Utils
