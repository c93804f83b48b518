/*
 * Turns a record's place text into numeric bounds after parsing: the text is trimmed, split at the
 * separator, and the parts are read as integers. Each path through the parse writes both bounds,
 * so a range from an earlier parse does not survive.
 */
#include "config/model/LeaderboardReward.h"

#include <stdexcept>
#include <vector>

#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "foundation/util/NumberParsing.h"
#include "foundation/util/StringExtensions.h"

namespace Dozered::Core::Config {
namespace {

std::string_view Trim(std::string_view text) {
    // The span from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage
    // return.
    const auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && white(text.front())) text.remove_prefix(1);
    while (!text.empty() && white(text.back())) text.remove_suffix(1);
    return text;
}

bool TryReadPlace(std::string_view text, int32_t& place) {
    return QF::Utils::NumberParsing::TryParseInt32(Trim(text), QF::Utils::NumberStyles::Integer, place);
}

}  // namespace

void LeaderboardReward::OnAfterParsing() {
    if (PlaceRaw.empty()) throw std::invalid_argument("LeaderboardReward: the place range is missing");
    if (!TryParsePlaceRange())
        QF::Utils::Logger::Log::TraceError(QF::Utils::Logger::LogTag::Configs,
                                           "LeaderboardReward.TryParsePlaceRange: PlaceRaw parse error");
}

bool LeaderboardReward::TryParsePlaceRange() {
    const std::vector<std::string_view> parts =
        QF::Utils::Extensions::StringExtensions::Split(Trim(PlaceRaw), PlaceRawSeparator[0]);
    int32_t first = 0, second = 0;
    // One part is a single place: "3" sets both bounds to 3, while "2-5" goes on to the two-part
    // case and gives 2 and 5.
    if (parts.size() == 1 && TryReadPlace(parts[0], first)) {
        MinPlace = MaxPlace = first;
        return true;
    }
    // Both parts are read into locals first, so a bad second part cannot leave only MinPlace
    // updated.
    if (parts.size() == 2 && TryReadPlace(parts[0], first) && TryReadPlace(parts[1], second)) {
        MinPlace = first;
        MaxPlace = second;
        return true;
    }
    MinPlace = MaxPlace = 0;
    return false;
}

}  // namespace Dozered::Core::Config
