#pragma once

#include <cstdint>

namespace QF::Bundles {

// The quality variant of a bundle build.
enum class BundlesType : int32_t { None = 0, LD = 1, SD = 2, HD = 3 };

}  // namespace QF::Bundles
