#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace QF::Bundles {

// Where an asset bundle comes from.
enum class BundlesSource : int32_t { CDN = 0, Client = 1 };

constexpr auto DescribeEnum(BundlesSource) {
    return QF::Utils::Enums::EnumDescription<BundlesSource, 2>{
        "BundlesSource", {{{BundlesSource::CDN, "CDN"}, {BundlesSource::Client, "Client"}}}};
}

}  // namespace QF::Bundles
