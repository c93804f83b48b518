/*
 * Decides whether a country code passes a comma-separated list of codes and tier names.
 * IsCountryInLimitations splits the list, lets an exclusion refuse at once and only then tries the
 * inclusions, so the order of the entries doesn't matter. Both tier helpers take their codes from
 * GeoTierInfo::CodesOf.
 */
#include "config/abtests/CountryLimitations.h"

#include <vector>

#include "config/abtests/GeoTierInfo.h"

namespace Dozered::Core::Controller {
namespace {

// Returns views into text, so the caller's text must outlive them. Empty parts are kept: "US,,FR"
// gives "US", "" and "FR".
std::vector<std::string_view> SplitAtComma(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// The tier that the exclusion names at its end, with some code ending in the player's code.
bool ExcludesByTier(std::string_view exclusion, std::string_view code) {
    for (std::string_view tier : {GeoTierInfo::Tier1Block, GeoTierInfo::Tier2Block, GeoTierInfo::Tier3Block}) {
        if (!exclusion.ends_with(tier)) continue;
        for (std::string_view member : GeoTierInfo::CodesOf(tier))
            if (member.ends_with(code)) return true;
    }
    return false;
}

bool IncludesByTier(std::string_view inclusion, std::string_view code) {
    for (std::string_view member : GeoTierInfo::CodesOf(inclusion))
        if (member == code) return true;
    return false;
}

}  // namespace

bool CountryLimitations::IsCountryInLimitations(std::string_view countryList, std::string_view countryCode) {
    if (countryList.empty()) return true;
    if (countryCode.empty()) return false;
    // Held back until the loop ends, so "tier1,!US" refuses "US" although tier1 has it.
    std::vector<std::string_view> inclusions;
    for (std::string_view entry : SplitAtComma(countryList)) {
        if (!entry.starts_with('!')) {
            inclusions.push_back(entry);
            continue;
        }
        if (entry.ends_with(countryCode) || ExcludesByTier(entry, countryCode)) return false;
    }
    // With exclusions alone, whoever got past them is admitted: "!tier1" lets "BR" in and refuses
    // "US".
    if (inclusions.empty()) return true;
    for (std::string_view inclusion : inclusions)
        if (IncludesByTier(inclusion, countryCode) || inclusion == countryCode) return true;
    return false;
}

}  // namespace Dozered::Core::Controller
