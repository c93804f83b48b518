#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Context {

// Which CDN host list the content pipeline uses.
enum class CdnMode : int32_t { DEV = 0, PROD = 2 };

constexpr auto DescribeEnum(CdnMode) {
    return QF::Utils::Enums::EnumDescription<CdnMode, 2>{"CdnMode", {{{CdnMode::DEV, "DEV"}, {CdnMode::PROD, "PROD"}}}};
}

// Where the configuration comes from.
enum class ConfigsMode : int32_t { Embedded = 0, Cdn = 1, BrainCloud = 2 };

constexpr auto DescribeEnum(ConfigsMode) {
    return QF::Utils::Enums::EnumDescription<ConfigsMode, 3>{
        "ConfigsMode",
        {{{ConfigsMode::Embedded, "Embedded"}, {ConfigsMode::Cdn, "Cdn"}, {ConfigsMode::BrainCloud, "BrainCloud"}}}};
}

}  // namespace Dozered::Context
