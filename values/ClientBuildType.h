/*
 * Tells a QA client build from a PRODUCTION one and gives both values the text names used for enum
 * descriptions.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Common {

enum class ClientBuildType : int32_t { QA = 0, PRODUCTION = 1 };

constexpr auto DescribeEnum(ClientBuildType) {
    return QF::Utils::Enums::EnumDescription<ClientBuildType, 2>{
        "ClientBuildType", {{{ClientBuildType::QA, "QA"}, {ClientBuildType::PRODUCTION, "PRODUCTION"}}}};
}

}  // namespace Dozered::Common
