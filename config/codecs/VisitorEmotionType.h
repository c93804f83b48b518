/*
 * Gives the visitor moods fixed integer values and a constexpr table that pairs each one with its
 * text name.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Kitchen::Visitor {

// A visitor's mood, named as its animations are.
enum class VisitorEmotionType : int32_t { idle = 0, happy = 1, wait = 2, angry = 3 };

// The argument serves to pick the overload by type; its value is unused, so any mood yields the
// same table.
constexpr auto DescribeEnum(VisitorEmotionType) {
    // The 4 must equal the number of pairs below.
    return QF::Utils::Enums::EnumDescription<VisitorEmotionType, 4>{"VisitorEmotionType",
                                                                    {{{VisitorEmotionType::idle, "idle"},
                                                                      {VisitorEmotionType::happy, "happy"},
                                                                      {VisitorEmotionType::wait, "wait"},
                                                                      {VisitorEmotionType::angry, "angry"}}}};
}

}  // namespace Dozered::Kitchen::Visitor
