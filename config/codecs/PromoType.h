/*
 * Names the two events a cross-promotion can count; with no Unknown value, a zero-initialized
 * PromoType reads as Install.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace QF::CrossPromoSystem::Config {

// What a cross-promotion counts.
enum class PromoType : int32_t { Install = 0, Click = 1 };

constexpr auto DescribeEnum(PromoType) {
    return QF::Utils::Enums::EnumDescription<PromoType, 2>{
        "PromoType", {{{PromoType::Install, "Install"}, {PromoType::Click, "Click"}}}};
}

}  // namespace QF::CrossPromoSystem::Config
