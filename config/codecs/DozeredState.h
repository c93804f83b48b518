/*
 * Pairs the food stages with their texts for the generic enum parser and serializer.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Kitchen::PlaceFry {

// The stage of the food on a dozered place.
enum class DozeredState : int32_t { Free = -1, Raw = 0, Ready = 1, Burnt = 2 };

// Free is -1, so a zero-initialized state is Raw, not Free; an empty place has to be set to Free
// explicitly.
constexpr auto DescribeEnum(DozeredState) {
    return QF::Utils::Enums::EnumDescription<DozeredState, 4>{"DozeredState",
                                                              {{{DozeredState::Free, "Free"},
                                                                {DozeredState::Raw, "Raw"},
                                                                {DozeredState::Ready, "Ready"},
                                                                {DozeredState::Burnt, "Burnt"}}}};
}

}  // namespace Dozered::Kitchen::PlaceFry
