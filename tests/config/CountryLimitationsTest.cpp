/*
 * Runs a table of limitation lists and country codes through IsCountryInLimitations and compares
 * each verdict with the expected one; the rows fix the rules for tiers, single codes, exclusions,
 * blanks and letter case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "config/abtests/CountryLimitations.h"

namespace {

using Dozered::Core::Controller::CountryLimitations;

TEST(CountryLimitations, ListsOfCodesTiersAndExclusions) {
    struct Case {
        const char* list;
        const char* country;
        bool admitted;
    };
    // An empty list admits everyone, even an empty country, while the non-empty lists tried here
    // refuse the empty country. A listed code adds to a tier: 'tier1,BR' admits both BR and US.
    const std::vector<Case> cases = {
        {"", "", true},
        {"", "US", true},
        {"tier1", "US", true},
        {"tier1", "GB", true},
        {"tier1", "BR", false},
        {"tier1,BR", "BR", true},
        {"tier1,BR", "US", true},
        {"!RU", "RU", false},
        {"!RU", "DE", true},
        {"!tier2", "JP", false},
        {"!tier2", "US", true},
        {"US, GB", "US", true},
        {"US, GB", "GB", false},  // the blank stays in front of GB
        {"!SUS", "US", false},    // exclusions match by suffix
        {"!US", "US", false},
        {"!US", "GB", true},
        {"tier1", "", false},
        {"!RU", "", false},
        {"us", "US", false},  // case-sensitive
        {"Tier1", "US", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountryLimitations::IsCountryInLimitations(c.list, c.country), c.admitted)
            << "'" << c.list << "' / '" << c.country << "'";
}

}  // namespace
