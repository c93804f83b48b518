/*
 * Works out, when the version-change payload is built, what kind of change lies between two dotted
 * version texts.
 */
#include "core/events/AppEvents.h"

#include <string_view>
#include <vector>

#include "foundation/util/NumberParsing.h"

namespace Dozered::Events {
namespace {

std::vector<std::string_view> SplitAtDots(std::string_view text) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t dot = text.find('.', start);
        // Empty parts are kept, so "1..2" gives "1", "" and "2". The parts are views and need the
        // original text to stay alive.
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

VersionChangeReason CompareVersions(std::string_view last, std::string_view current) {
    if (last.empty()) return VersionChangeReason::FirstSession;
    const auto lastParts = SplitAtDots(last);
    const auto currentParts = SplitAtDots(current);
    for (size_t i = 0; i < lastParts.size(); ++i) {
        if (i >= currentParts.size()) return VersionChangeReason::Unknown;
        int32_t a = 0;
        int32_t b = 0;
        using QF::Utils::NumberParsing;
        using QF::Utils::NumberStyles;
        if (!NumberParsing::TryParseInt32(lastParts[i], NumberStyles::Integer, a) ||
            !NumberParsing::TryParseInt32(currentParts[i], NumberStyles::Integer, b)) {
            return VersionChangeReason::Unknown;
        }
        // The first differing position is the enum value: "1.2.3" to "1.3.0" differs at index 1
        // and gives NewRelease. Later positions are cut off at 3, since 4 and 5 mean FirstSession
        // and Downgrade.
        if (a < b) return i <= 3 ? static_cast<VersionChangeReason>(i) : VersionChangeReason::Unknown;
        if (a > b) return VersionChangeReason::Downgrade;
    }
    return VersionChangeReason::Unknown;
}

}  // namespace

// ChangeReason is declared last, so the members it compares are already filled; the parameters
// have been moved from by then.
GameVersionChanged::GameVersionChanged(std::string lastVersion, std::string currentVersion)
    : LastVersion(std::move(lastVersion)), CurrentVersion(std::move(currentVersion)),
      ChangeReason(CompareVersions(LastVersion, CurrentVersion)) {}

}  // namespace Dozered::Events
