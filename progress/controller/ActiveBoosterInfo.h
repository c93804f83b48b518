#pragma once

#include "config/codecs/BoosterType.h"

namespace Dozered::Core::Controller {

// A booster on the running level's active list, and whether it was paid for.
class ActiveBoosterInfo {
public:
    ::Dozered::Common::Enum::BoosterType Type = ::Dozered::Common::Enum::BoosterType::None;
    bool IsPurchased = false;
};

}  // namespace Dozered::Core::Controller
