/*
 * Turns level ids into text and back, and checks them with an optional error log. ToString and
 * TryParse are counterparts: the "Unknown" written for an invalid id has no comma, so it reads
 * back as the empty id.
 */
#include "values/LevelId.h"

#include <vector>

#include "values/DarividIvuDov.h"
#include "foundation/logging/Log.h"
#include "foundation/util/NumberParsing.h"

namespace Dozered::Common {
namespace {

// Keeps empty parts: "a,,b" gives three and "a," gives two. The parts are views into the given
// text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace

const LevelId LevelId::Empty{};

std::string LevelId::RestaurantName() const { return IsValid() ? KitchenId.KitchenName : std::string(); }

bool LevelId::CheckLevelValid(const LevelId& level, bool logError) {
    const bool valid = level.IsValid();
    if (!valid && logError) {
        QF::Utils::Logger::Log::TraceErrorFormat(DarividIvuDov::State,
                                                 "LevelId.CheckLevelValid: level id \"{0}\" is null or invalid", level);
    }
    return valid;
}

std::string LevelId::ToString() const {
    if (KitchenId.KitchenName.empty() || LevelIndex < 0) return "Unknown";
    std::string text = KitchenId.ToString() + "," + std::to_string(LevelIndex);
    // The type is written only when it isn't Normal, and TryParse fills in Normal when it is
    // absent.
    if (LevelType != LevelHandlerType::Normal) text += "," + Common::ToString(LevelType);
    return text;
}

std::string LevelId::ToStartLevelString() const {
    if (!IsValid()) return "Unknown";
    // Widened before adding, since the largest int32_t index plus one would overflow. Index 0
    // gives "Scene 1".
    return "Scene " + std::to_string(static_cast<int64_t>(LevelIndex) + 1);
}

LevelId LevelId::TryParse(std::string_view text) {
    if (text.empty()) return Empty;
    const std::vector<std::string_view> parts = Split(text, ',');
    if (parts.size() < 2) return Empty;
    LevelHandlerType type = LevelHandlerType::Normal;
    if (parts.size() >= 3) type = TryParseLevelHandlerType(parts[2]).value_or(LevelHandlerType::Normal);
    // The index as an int with white space and a sign allowed; anything else reads as 0.
    int32_t index = 0;
    QF::Utils::NumberParsing::TryParseInt32(parts[1], QF::Utils::NumberStyles::Integer, index);
    // The name is taken untrimmed, and a negative index is kept, so the result may still fail
    // IsValid.
    return LevelId(std::string(parts[0]), index, type);
}

}  // namespace Dozered::Common
