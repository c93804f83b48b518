/*
 * Converts level handler types to text and back, so that even a value without a member name
 * survives the round trip: 7 is written as "7" and read back as 7.
 */
#include "values/LevelHandlerType.h"

#include "foundation/util/NumberParsing.h"

namespace Dozered::Common {
namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string ToString(LevelHandlerType type) {
    const std::string_view name = QF::Utils::Enums::MemberName(type);
    return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}

std::optional<LevelHandlerType> TryParseLevelHandlerType(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    // Names are tried before numbers, so " normal " gives Normal once trimmed.
    for (const auto& member : QF::Utils::Enums::Describe<LevelHandlerType>().Members) {
        if (EqualsIgnoreCase(text, member.Name)) return member.Value;
    }
    // A number stands for its value, so that an id written with an unnamed type reads back.
    int32_t value = 0;
    if (QF::Utils::NumberParsing::TryParseInt32(text, QF::Utils::NumberStyles::Integer, value)) {
        // The enum has a fixed int32_t base, so casting an unnamed number is well defined and
        // keeps it.
        return static_cast<LevelHandlerType>(value);
    }
    return std::nullopt;
}

}  // namespace Dozered::Common
