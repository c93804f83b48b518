/*
 * Turns the device identifier into a repeatable 32-digit hexadecimal id, cuts cohorts out of it
 * and finds the group whose range holds a cohort value. The usual path is GetId, GetCohort,
 * TryParseCohortValue, then SelectCurrentTestGroup, with the caller passing each result on.
 * Nothing is stored between calls except the log callback. The hash, the generator and the digit
 * positions together decide a player's group, so a change to one of them reshuffles players.
 */
#include "config/abtests/AbTestUtils.h"

#include <cmath>
#include <random>

#include "engine/core/Engine.h"
#include "foundation/logging/Log.h"
#include "foundation/util/Utf16.h"

namespace QF::AbTests {
namespace {

using QF::Utils::FormatArg;
using QF::Utils::Logger::LogType;

// The generator behind the id: the standard's 32-bit Mersenne twister, whose
// output sequence for a seed is fixed by the language. A draw of 0..15 is the
// top four bits of one output, so every digit is uniform.
std::mt19937 MakeGenerator(int32_t seed) { return std::mt19937(static_cast<uint32_t>(seed)); }

// The range from tab to carriage return also covers line feed, vertical tab and form feed. The
// test does not depend on the locale.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

AbTestUtils::AbTestUtils(QF::Init::LogFormatCallback logCallback) : _logCallback(std::move(logCallback)) {}

void AbTestUtils::Trace(std::string_view format, const std::vector<FormatArg>& args) const {
    if (_logCallback) _logCallback(LogType::Log, format, args);
}

std::string AbTestUtils::GetId() const {
    engine::Engine* current = engine::Engine::TryCurrent();
    const std::string deviceId = current ? current->Device().UniqueIdentifier() : std::string();
    // Without an engine the text is empty and the seed is 0, so all such runs share one id.
    std::mt19937 generator = MakeGenerator(GetStableHashCode(deviceId));
    static constexpr char Digits[] = "0123456789abcdef";
    std::string id;
    id.reserve(IdLength);
    for (int i = 0; i < IdLength; ++i) id.push_back(Digits[generator() >> 28]);
    return id;
}

std::optional<std::string> AbTestUtils::GetCohort(const std::string& id, int startDigit, int length) const {
    // The start is adjusted first, then checked. If it still does not fit, the check merely logs
    // it and ExtractCohort returns nothing, which the trace below shows as an empty text.
    const int start = GetSafeStartDigit(id, startDigit, length);
    ValidateStartDigit(id, start, length);
    std::optional<std::string> cohort = ExtractCohort(id, start, length);
    Trace("GetSocialCohort: '{0}' (at {1}, length: {2})", {FormatArg(cohort ? std::string_view(*cohort) : std::string_view()),
                                                           FormatArg(start), FormatArg(length)});
    return cohort;
}

// Moves the start so that the cut fits where possible. For 32 digits and length 2: -1 gives 30,
// the last two digits; 5 stays 5; 31 would run over the end and gives 0; 40 wraps to 8; 70 wraps
// to 38 and is capped at 30. An empty id, or a length beyond the id, can still give a negative
// start, which ExtractCohort refuses.
int AbTestUtils::GetSafeStartDigit(const std::string& id, int startDigit, int length) {
    const int idLength = static_cast<int>(id.size());
    if (startDigit < 0 && !id.empty()) return idLength - length;
    if (startDigit <= idLength - length) return startDigit;
    if (startDigit < idLength) return 0;
    return std::min(startDigit - idLength, idLength - length);
}

void AbTestUtils::ValidateStartDigit(const std::string& id, int startDigit, int length) const {
    // The sum is taken in 64 bits because start plus length could overflow an int.
    if (!id.empty() && static_cast<int64_t>(id.size()) < static_cast<int64_t>(startDigit) + length)
        Trace("Invalid startDigit: {0}", {FormatArg(startDigit)});
}

std::optional<std::string> AbTestUtils::ExtractCohort(const std::string& id, int startDigit, int length) {
    // Negative values must be refused before the casts to size_t below, which would turn them into
    // huge ones. Length 0 passes and gives an empty cohort, which TryParseCohortValue then
    // rejects.
    if (startDigit < 0 || length < 0 || id.empty()) return std::nullopt;
    if (static_cast<int64_t>(id.size()) < static_cast<int64_t>(startDigit) + length) return std::nullopt;
    return id.substr(static_cast<size_t>(startDigit), static_cast<size_t>(length));
}

bool AbTestUtils::TryParseCohortValue(std::string_view text, int32_t& value) {
    value = 0;
    size_t begin = 0, end = text.size();
    while (begin < end && IsWhite(text[begin])) ++begin;
    while (end > begin && IsWhite(text[end - 1])) --end;
    // Eight digits fill 32 bits, so the loop cannot lose high bits. Leading zeros count too:
    // "000000001" is refused.
    if (begin == end || end - begin > 8) return false;
    uint32_t result = 0;
    for (size_t i = begin; i < end; ++i) {
        const char c = text[i];
        uint32_t digit;
        if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') digit = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = static_cast<uint32_t>(c - 'A' + 10);
        else return false;
        result = result * 16 + digit;
    }
    // Keeps the bit pattern, so "7fffffff" is the largest positive value and "ffffffff" becomes
    // -1.
    value = static_cast<int32_t>(result);
    return true;
}

bool AbTestUtils::TryParseCohortValues(const AbTestGroupInfo& group, int32_t& min, int32_t& max) {
    const bool minParsed = TryParseCohortValue(group.CohortMinValue, min);
    if (!minParsed)
        QF::Utils::Logger::Log::TraceException(AbTestParseException(
            "TryParseCohortValues: wrong group cohort min value string format '" + group.CohortMinValue + "'"));
    // Parsed even when the lower bound failed, so that one pass logs both bad texts.
    const bool maxParsed = TryParseCohortValue(group.CohortMaxValue, max);
    if (!maxParsed)
        QF::Utils::Logger::Log::TraceException(AbTestParseException(
            "TryParseCohortValues: wrong group cohort max value string format '" + group.CohortMaxValue + "'"));
    return minParsed && maxParsed;
}

// The returned pointer refers into groups and is valid only while that vector lives unchanged.
const AbTestGroupInfo* AbTestUtils::SelectCurrentTestGroup(int32_t cohortValue,
                                                           const std::vector<AbTestGroupInfo>& groups) const {
    int32_t previousMax = 0;
    for (const AbTestGroupInfo& group : groups) {
        int32_t min = 0, max = 0;
        // A group with an unreadable bound is skipped and leaves previousMax as it was.
        if (!TryParseCohortValues(group, min, max)) continue;
        Trace("SelectCurrentTestingGroup: cohort: {0:X}, cohortMinValue: {1:X}, cohortMaxValue: {2:X}",
              {FormatArg(cohortValue), FormatArg(min), FormatArg(max)});
        // Groups have to be listed in ascending order. With 8 to b followed by 0 to f, the second
        // group starts at b, so cohort 3 finds no group although 0 to f contains it.
        const int32_t lower = std::max(min, previousMax);
        previousMax = max;
        if (lower <= cohortValue && cohortValue <= max) return &group;
    }
    return nullptr;
}

bool AbTestUtils::IsTimeValid(QF::Core::ConfigSerializer::DateTime date) {
    return date > QF::Core::ConfigSerializer::DateTime{};
}

int32_t AbTestUtils::GetStableHashCode(std::string_view text) {
    // The loop would give a non-zero result for no characters, so this case is fixed separately.
    if (text.empty()) return 0;
    // Hashes UTF-16 units, not UTF-8 bytes; for text beyond ASCII the two would give different
    // seeds and so different ids.
    const std::u16string units = QF::Utils::Utf16::FromUtf8(text);
    uint32_t h1 = 5381, h2 = 5381;
    // Units at even positions go into h1 and those at odd positions into h2, up to the end or the
    // first zero unit. The arithmetic is unsigned because it is meant to wrap, which would be
    // undefined for signed integers.
    for (size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
        h1 = (h1 * 33u) ^ units[i];
        if (i + 1 >= units.size() || units[i + 1] == 0) break;
        h2 = (h2 * 33u) ^ units[i + 1];
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

int AbTestUtils::GetIdOffset(std::string_view name, int maxOffset) {
    std::mt19937 generator = MakeGenerator(GetStableHashCode(name));
    const auto byte = static_cast<uint8_t>(generator() >> 24);
    // Keeps five bits, 0 to 31, the positions of a 32-digit id. A byte of 0xB7 gives 23, or 20 if
    // maxOffset is 20; capping gathers the larger offsets at maxOffset instead of spreading them.
    return std::min(static_cast<int>(byte & 0x1F), maxOffset);
}

int AbTestUtils::GenerateCohortDigit(float input, float maxPercent, float maxInput) {
    // A maxInput of 0 gives infinity or NaN, which the next check turns into 0.
    const float value = input / maxInput * maxPercent;
    // Out of the int range (or not finite) there is no digit to give.
    if (!std::isfinite(value) || std::fabs(value) >= 2147483648.0f) return 0;
    // In the default rounding mode halves go to the even neighbour: input 25 of 100 with
    // maxPercent 10 is 2.5 and gives 2, while 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

float AbTestUtils::Remap(float value, float from1, float to1, float from2, float to2) {
    // Does not clamp: mapping 0..10 to 0..100 turns 5 into 50 and 15 into 150. The source bounds
    // must differ, or the division is by zero.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

}  // namespace QF::AbTests
