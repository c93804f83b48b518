/*
 * Turns name records into display text, and keeps the short history of places and the log form of
 * a time span.
 */
#include "events/tournament/TournamentRecords.h"

#include "foundation/util/CompositeFormat.h"
#include "foundation/util/DateTime.h"
#include "foundation/util/Utf16.h"

namespace QF::TournamentBots {

std::string LeaderboardEntityName::GetFullName(const std::function<std::string(const std::string&)>& translate,
                                               int32_t mostCharacters) const {
    // Without a translator the ids themselves are shown.
    std::vector<Utils::FormatArg> args;
    for (const std::string& id : NameIdPart) args.emplace_back(translate ? translate(id) : id);
    std::string text;
    try {
        text = Utils::FormatComposite(BaseFormat, args);
    } catch (const std::exception&) {
        text = BaseFormat;
    }
    std::u16string units = Utils::Utf16::FromUtf8(text);
    // Length is counted in UTF-16 units and a negative limit means no cut. The dots come on top,
    // so a limit of 10 can give 13 units.
    if (mostCharacters < 0 || units.size() <= static_cast<size_t>(mostCharacters)) return text;
    units.resize(static_cast<size_t>(mostCharacters));
    // Never half a surrogate pair.
    if (!units.empty() && Utils::Utf16::IsHighSurrogate(units.back())) units.pop_back();
    return Utils::Utf16::ToUtf8(units) + "...";
}

std::string LeaderboardEntityName::LiteralFormat(const std::string& text) {
    std::string format;
    for (const char c : text) {
        format += c;
        // Doubling makes the formatter print one brace: "a{b" is stored as "a{{b".
        if (c == '{' || c == '}') format += c;
    }
    return format;
}

}  // namespace QF::TournamentBots

namespace QF::Tournament {

void TournamentState::LogPlace(int32_t place) {
    // After places 4, 2, 7, adding 1 leaves 2, 7, 1.
    LastPlaces.push_back(place);
    while (LastPlaces.size() > MaxPlacesCount) LastPlaces.erase(LastPlaces.begin());
}

std::string TimeLine::ToString() const {
    const auto text = [](DateTime t) { return Utils::DateTime::FromUtc(t).ToString("yyyy-MM-dd HH-mm-ss"); };
    return "(" + text(Start) + "; " + text(End) + ")";
}

}  // namespace QF::Tournament
