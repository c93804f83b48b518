/*
 * The two build kinds; Configs::CurClientBuildType reports QA for everything but production.
 */
#pragma once

#include <cstdint>

namespace Dozered::Common {

enum class ClientBuildType : int32_t { QA = 0, PRODUCTION = 1 };

}  // namespace Dozered::Common
