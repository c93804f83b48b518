#include "core/common/LevelHandlerType.h"

#include "core/common/InvariantInt.h"

namespace Dozered::Common {
namespace {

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
    if (type == LevelHandlerType::Normal) return "Normal";
    return std::to_string(static_cast<int32_t>(type));
}

std::optional<LevelHandlerType> TryParseLevelHandlerType(std::string_view text) {
    if (EqualsIgnoreCase(TrimWhiteSpace(text), "Normal")) return LevelHandlerType::Normal;
    // A number stands for its value, so that an id written with an unnamed type reads back.
    if (auto value = TryParseInvariantInt32(text)) return static_cast<LevelHandlerType>(*value);
    return std::nullopt;
}

}  // namespace Dozered::Common
