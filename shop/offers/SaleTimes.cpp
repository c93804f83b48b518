/*
 * Converts sale dates between written local calendar time and UTC by passing whole seconds through
 * the C library's zone rules and adding the fraction back afterwards.
 */
#include "shop/offers/SaleTimes.h"

#include <ctime>

namespace Dozered::Core::Controller::Sales {
namespace {

using namespace std::chrono;

// Whole seconds and what is left below a second.
std::pair<std::time_t, system_clock::duration> Split(SaleDateTime t) {
    // Rounding down keeps the rest non-negative before 1970 too: -0.5 s splits into -1 s and +0.5
    // s.
    const auto seconds = floor<std::chrono::seconds>(t);
    return {static_cast<std::time_t>(seconds.time_since_epoch().count()), t - seconds};
}

}  // namespace

SaleDateTime LocalToUtc(SaleDateTime asWritten) {
    const auto [seconds, rest] = Split(asWritten);
    std::tm fields{};
    // gmtime_r only splits the written time into fields; mktime then reads them as local. In a
    // UTC+2 zone, 12:00 becomes 10:00 UTC.
    if (!gmtime_r(&seconds, &fields)) return asWritten;
    fields.tm_isdst = -1;  // the zone's rule of that date decides
    const std::time_t utc = std::mktime(&fields);
    if (utc == static_cast<std::time_t>(-1)) return asWritten;
    return system_clock::from_time_t(utc) + rest;
}

SaleDateTime UtcToLocal(SaleDateTime utc) {
    const auto [seconds, rest] = Split(utc);
    std::tm fields{};
    if (!localtime_r(&seconds, &fields)) return utc;
    const auto day = sys_days{year{fields.tm_year + 1900} / (fields.tm_mon + 1) / fields.tm_mday};
    return SaleDateTime(day) + hours(fields.tm_hour) + minutes(fields.tm_min) + std::chrono::seconds(fields.tm_sec) +
           rest;
}

}  // namespace Dozered::Core::Controller::Sales
