#pragma once

#include <cstdint>

namespace Dozered::Context {

// Which CDN host list the content pipeline uses.
enum class CdnMode : int32_t { DEV = 0, PROD = 2 };

// Where the configuration comes from.
enum class ConfigsMode : int32_t { Embedded = 0, Cdn = 1, BrainCloud = 2 };

}  // namespace Dozered::Context
