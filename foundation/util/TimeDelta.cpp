/*
 * Converts, computes, prints and parses durations held as 100 ns ticks. The float factories meet
 * in FromSec and, like FromMsLong, end in ToTicks, which rounds to milliseconds and checks the
 * range; sums and differences work on the ticks and check for overflow themselves. The clock-like
 * and compact texts take their parts from Split, while TryParse picks one number per unit letter
 * and joins them through FromValues. The XML form holds whole milliseconds, so finer ticks do not
 * survive a save and load.
 */
#include "foundation/util/TimeDelta.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "foundation/util/CompositeFormat.h"
#include "foundation/util/GeneralFormat.h"
#include "foundation/util/NumberParsing.h"
#include "foundation/xml/XmlNodeExtensions.h"

namespace QF::Utils {
namespace {

// 9223372036854775807 / 10000 gives 922337203685477, which is below 2^53, so the bound becomes a
// double without rounding.
constexpr int64_t MaxMilliseconds = std::numeric_limits<int64_t>::max() / TicksPerMillisecond;
constexpr int64_t MinMilliseconds = std::numeric_limits<int64_t>::min() / TicksPerMillisecond;

[[noreturn]] void ThrowOverflow() { throw std::overflow_error("TimeSpan overflowed because the duration is too long."); }

// An amount of some unit to whole milliseconds, halves away from zero.
int64_t ToTicks(double amount, double millisecondsPerUnit) {
    if (std::isnan(amount)) throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    // The cast below truncates, so adding half a unit away from zero makes it round: 2.5 ms
    // becomes 3.0 and then 3, -2.5 ms becomes -3.0 and then -3.
    const double millis = amount * millisecondsPerUnit + (amount >= 0 ? 0.5 : -0.5);
    // Compared as double before the cast, since casting a double that does not fit int64 is
    // undefined. Infinities end here too.
    if (millis > static_cast<double>(MaxMilliseconds) || millis < static_cast<double>(MinMilliseconds)) ThrowOverflow();
    return static_cast<int64_t>(millis) * TicksPerMillisecond;
}

struct Components {
    int64_t days, hours, minutes, seconds, milliseconds;
};

Components Split(TimeSpan span) {
    const int64_t t = span.count();
    // Days stay whole; each smaller part is the remainder within the next larger unit.
    // 937845000000 ticks (93784.5 s) give 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes, 4
    // seconds and 500 milliseconds.
    return {t / TicksPerDay, t / TicksPerHour % 24, t / TicksPerMinute % 60, t / TicksPerSecond % 60,
            t / TicksPerMillisecond % 1000};
}

bool IsPunctuation(char c) {
    // The ASCII members of the Unicode punctuation categories.
    switch (c) {
        case '!': case '"': case '#': case '%': case '&': case '\'': case '(': case ')': case '*':
        case ',': case '-': case '.': case '/': case ':': case ';': case '?': case '@': case '[':
        case '\\': case ']': case '_': case '{': case '}':
            return true;
        default:
            return false;
    }
}

// The number written right before the first `suffix` of the text; 0 when the
// text has no such letter.
bool TryExtractPart(std::string_view text, char suffix, float& part) {
    // Set before any return, so the caller may pass an uninitialised variable.
    part = 0;
    const size_t at = text.find(suffix);
    if (at == std::string_view::npos) return true;
    if (at == 0) return false;
    // Walks back from the letter over digits and punctuation, which takes in the decimal point and
    // the minus sign: in "3m 4.5s" the letter s yields "4.5", ended by the blank.
    size_t start = at;
    while (start > 0 && ((text[start - 1] >= '0' && text[start - 1] <= '9') || IsPunctuation(text[start - 1]))) --start;
    // No number stands right before the letter: "500ms" fails here for s, because m precedes it.
    if (start == at) return false;
    return NumberParsing::TryParseSingle(text.substr(start, at - start), NumberStyles::Any, part);
}

}  // namespace

TimeDelta TimeDelta::FromMsLong(int64_t ms) { return TimeDelta(ToTicks(static_cast<double>(ms), 1.0)); }
TimeDelta TimeDelta::FromSec(float sec) { return TimeDelta(ToTicks(sec, 1000.0)); }
TimeDelta TimeDelta::FromMin(float min) { return FromSec(min * 60.0f); }
TimeDelta TimeDelta::FromHours(float hours) { return FromSec(hours * 60.0f * 60.0f); }

TimeDelta TimeDelta::FromValues(float days, float hours, float mins, float secs) {
    return FromSec(GetTotalSecs(days, hours, mins, secs));
}

float TimeDelta::GetTotalSecs(float days, float hours, float mins, float secs) {
    // The smaller units are added first, and in single precision the grouping can change the
    // rounding. 1 d 2 h 3 min 4.5 s is 86400 + (7200 + (180 + 4.5)) = 93784.5.
    return days * 24.0f * 60.0f * 60.0f + (hours * 60.0f * 60.0f + (mins * 60.0f + secs));
}

int64_t TimeDelta::MsLong() const { return static_cast<int64_t>(static_cast<double>(_ticks) * (1.0 / TicksPerMillisecond)); }
float TimeDelta::Sec() const { return static_cast<float>(static_cast<double>(_ticks) * (1.0 / TicksPerSecond)); }
float TimeDelta::Minutes() const { return static_cast<float>(static_cast<double>(_ticks) * (1.0 / TicksPerMinute)); }
float TimeDelta::Hours() const { return static_cast<float>(static_cast<double>(_ticks) * (1.0 / TicksPerHour)); }

TimeDelta operator+(TimeDelta a, TimeDelta b) {
    int64_t sum;
    // The builtin reports a sum that does not fit, where a plain signed addition would be
    // undefined.
    if (__builtin_add_overflow(a._ticks, b._ticks, &sum)) ThrowOverflow();
    return TimeDelta(sum);
}

TimeDelta operator-(TimeDelta a, TimeDelta b) {
    int64_t difference;
    if (__builtin_sub_overflow(a._ticks, b._ticks, &difference)) ThrowOverflow();
    return TimeDelta(difference);
}

TimeDelta operator*(TimeDelta d, float factor) {
    // In double, so that whole milliseconds up to 2^53 survive a factor of 1 exactly.
    const double product = static_cast<double>(d.MsLong()) * static_cast<double>(factor);
    // Reached with a NaN factor, and also when a zero duration is multiplied by infinity.
    if (std::isnan(product)) return TimeDelta::Zero;
    // Keeps the cast below within int64; FromMsLong then applies the narrower tick range.
    if (!(std::fabs(product) < 9.2e18)) ThrowOverflow();
    return TimeDelta::FromMsLong(static_cast<int64_t>(product));
}

std::string TimeDelta::Pretty() const {
    const Components c = Split(Span());
    // Fractions of a second are cut, not rounded: 59.9 s prints as "00:00:59".
    return Format("{0:D2}:{1:D2}:{2:D2}", c.days * 24 + c.hours, c.minutes, c.seconds);
}

std::string TimeDelta::PrettyWithDays() const {
    const Components c = Split(Span());
    return Format("{0:D1}:{1:D2}:{2:D2}:{3:D2}", c.days, c.hours, c.minutes, c.seconds);
}

std::string TimeDelta::PrettyAuto() const { return Split(Span()).days < 1 ? Pretty() : PrettyWithDays(); }

std::string TimeDelta::ToString() const { return "(" + std::to_string(MsLong()) + ")"; }

std::string TimeDelta::ToComplexString(TimeDelta t) {
    // Without this return a zero duration would write no part at all, as zero parts are skipped
    // below.
    if (t.IsZero()) return "0s";
    const Components c = Split(t.Span());
    const float x = static_cast<float>(c.milliseconds) * 0.001f + static_cast<float>(c.seconds);
    std::string text;
    text.reserve(32);
    // Each part brings its own blank, and the one left at the end is trimmed: an hour and five
    // seconds become "1h 5s".
    if (c.days > 0) text += std::to_string(c.days) + "d ";
    if (c.hours > 0) text += std::to_string(c.hours) + "h ";
    if (c.minutes > 0) text += std::to_string(c.minutes) + "m ";
    if (x > 0) text += FormatGeneral(x, 7) + "s ";
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string TimeDelta::ToSecondsString(TimeDelta t) {
    if (t.IsZero()) return "0s";
    return FormatGeneral(static_cast<double>(t._ticks) * (1.0 / TicksPerSecond), 15) + "s";
}

bool TimeDelta::TryParse(std::string_view text, TimeDelta& result) {
    result = Zero;
    if (text.empty()) return false;
    float d, h, m, s;
    // Each letter is searched from the start of the text, so the units may come in any order, and
    // a missing one counts as 0: "2h" is 7200 s.
    if (!TryExtractPart(text, 'd', d) || !TryExtractPart(text, 'h', h) || !TryExtractPart(text, 'm', m) ||
        !TryExtractPart(text, 's', s))
        return false;
    try {
        result = FromValues(d, h, m, s);
    } catch (const std::exception&) {
        // A sum beyond the tick range (or an infinite part) is no duration.
        result = Zero;
        return false;
    }
    return true;
}

TimeDelta TimeDelta::Load(const QF::Xml::XmlNode& node) {
    *this = Zero;
    if (const auto text = node.Attribute("time")) {
        // Text that does not parse, or a number outside the bounds, leaves the zero set above.
        if (int64_t ms = 0; NumberParsing::TryParseInt64(*text, NumberStyles::Any, ms) && ms >= MinMilliseconds &&
                            ms <= MaxMilliseconds)
            *this = FromMsLong(ms);
    }
    return *this;
}

TimeDelta TimeDelta::Load(std::string_view name, const QF::Xml::XmlNode& node) {
    // Read into a local, so that whatever a failed read leaves behind does not reach this object.
    TimeDelta value;
    if (QF::Utils::Xml::XmlNodeExtensions::TryGetAttrValue(node, name, value)) *this = value;
    return *this;
}

// 15009999 ticks are written as "1500"; the rest below a millisecond is dropped.
void TimeDelta::Save(QF::Xml::XmlNode element) const { element.SetAttribute("time", std::to_string(MsLong())); }

}  // namespace QF::Utils
