#pragma once

#include <cstdint>
#include <string>

#include "config/codecs/BoosterType.h"

namespace Dozered::Kitchen::Windows {

// The boosters' names and descriptions in the player's language; {0} of an
// id is the booster type's name.
class BoosterTextGetter {
public:
    using BoosterType = Common::Enum::BoosterType;

    static std::string GetName(BoosterType type);
    static std::string GetDescription(BoosterType type);
    // "no booster info" without a configuration row; the unlock text while locked.
    static std::string GetText(BoosterType type, float value);
    static std::string GetBoosterDescription(BoosterType type, int32_t value);
    static std::string GetUnlockText(int32_t level);
    static std::string GetShortUnlockLevelText(int32_t levelIndex);
};

}  // namespace Dozered::Kitchen::Windows
