/*
 * Names the ways a window can appear, from no animation at 0, the value of a zero-initialized
 * field, to FadeUp at 8.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Common::UI {

// How a window appears.
enum class StartAnimType : int32_t {
    NoAnim = 0,
    ScaleUp = 1,
    // The four directions take the consecutive numbers 2 to 5.
    FromLeft = 2,
    FromRight = 3,
    FromTop = 4,
    FromDown = 5,
    // A separate value, not ScaleUp with a flag added: a test for ScaleUp, 1, does not match it.
    RotateScaleUp = 6,
    EventStartShow = 7,
    FadeUp = 8
};

constexpr auto DescribeEnum(StartAnimType) {
    // Nine rows, 0 to 8, in number order. The text for the lower edge is "FromDown", so config or
    // log text has to use that spelling.
    return QF::Utils::Enums::EnumDescription<StartAnimType, 9>{"StartAnimType",
                                                               {{{StartAnimType::NoAnim, "NoAnim"},
                                                                 {StartAnimType::ScaleUp, "ScaleUp"},
                                                                 {StartAnimType::FromLeft, "FromLeft"},
                                                                 {StartAnimType::FromRight, "FromRight"},
                                                                 {StartAnimType::FromTop, "FromTop"},
                                                                 {StartAnimType::FromDown, "FromDown"},
                                                                 {StartAnimType::RotateScaleUp, "RotateScaleUp"},
                                                                 {StartAnimType::EventStartShow, "EventStartShow"},
                                                                 {StartAnimType::FadeUp, "FadeUp"}}}};
}

}  // namespace Dozered::Common::UI
