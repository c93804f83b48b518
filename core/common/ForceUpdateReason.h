#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Common {

// Why the force-update window is shown.
enum class ForceUpdateReason : int32_t { DeprecatedClientVersion = 0, SaveFromFuture = 1, NewerVersionRecommended = 2 };

constexpr auto DescribeEnum(ForceUpdateReason) {
    return QF::Utils::Enums::EnumDescription<ForceUpdateReason, 3>{
        "ForceUpdateReason",
        {{{ForceUpdateReason::DeprecatedClientVersion, "DeprecatedClientVersion"},
          {ForceUpdateReason::SaveFromFuture, "SaveFromFuture"},
          {ForceUpdateReason::NewerVersionRecommended, "NewerVersionRecommended"}}}};
}

}  // namespace Dozered::Common
