#pragma once

#include <string_view>

namespace Dozered::Core::Controller {

// The country lists of the player-adapted configuration: codes and tier names
// joined by "," (nothing trimmed), "!" in front to exclude. Exclusions match by
// suffix, inclusions exactly; an empty list admits everybody, a player without
// a country no non-empty list. Other configurations have country lists of
// their own grammar; this is not theirs.
class CountryLimitations {
public:
    static bool IsCountryInLimitations(std::string_view countryList, std::string_view countryCode);
};

}  // namespace Dozered::Core::Controller
