#pragma once

#include "config/mapper/ConfigTypes.h"

namespace configtest {

// The configuration classes that a group of tests reads. The walk over each
// class (its declaration and its members' codecs) is instantiated in the
// source that lists it, compiled on its own, not in each test that reads it;
// a group too heavy for one source is listed by two.
QF::Core::ConfigSerializer::ConfigTypes DefsFeaturesWindowsConfigTypes();  // GeneralConfigTypes.cpp
QF::Core::ConfigSerializer::ConfigTypes GameplayOrderConfigTypes();        // GameplayConfigTypes.cpp
QF::Core::ConfigSerializer::ConfigTypes LeaderboardEventConfigTypes();     // LiveEventConfigTypes.cpp
QF::Core::ConfigSerializer::ConfigTypes StreakDigPromoConfigTypes();       // StreakEventConfigTypes.cpp

// The five general configurations.
inline QF::Core::ConfigSerializer::ConfigTypes GeneralConfigTypes() {
    auto types = DefsFeaturesWindowsConfigTypes();
    types.Add(GameplayOrderConfigTypes());
    return types;
}

// The live events' configurations and the external promotion's.
inline QF::Core::ConfigSerializer::ConfigTypes LiveEventConfigTypes() {
    auto types = LeaderboardEventConfigTypes();
    types.Add(StreakDigPromoConfigTypes());
    return types;
}

}  // namespace configtest
