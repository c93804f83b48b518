#pragma once

#include <cstdint>
#include <string>

#include "foundation/util/BaseEnumFactory.h"
#include "foundation/util/EnumDescription.h"

namespace QF::Bundles {

// The quality variant of a bundle build.
enum class BundlesType : int32_t { None = 0, LD = 1, SD = 2, HD = 3 };

constexpr auto DescribeEnum(BundlesType) {
    return Utils::Enums::EnumDescription<BundlesType, 4>{
        "BundlesType",
        {{{BundlesType::None, "None"}, {BundlesType::LD, "LD"}, {BundlesType::SD, "SD"}, {BundlesType::HD, "HD"}}}};
}

// Text names of the bundle qualities; a text that names none logs the failure and gives None.
class BundlesTypeFactory : public Utils::Enums::BaseEnumFactory<BundlesType, BundlesTypeFactory> {
public:
    bool Equals(BundlesType a, BundlesType b) const { return a == b; }
    size_t GetHashCode(BundlesType value) const { return static_cast<size_t>(value); }
};

class BundlesTypeFactoryExtensions {
public:
    static std::string ConvertToString(BundlesType value) { return BundlesTypeFactory::ConvertToString(value); }
};

}  // namespace QF::Bundles
