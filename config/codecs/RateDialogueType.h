/*
 * Names the kinds of rate-the-game dialog.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

// Which rate-the-game dialog is shown.
enum class RateDialogueType : int32_t { Native = 0, Store = 1, CustomWindowWithStore = 2, CustomWindowWithNative = 3 };

// Both the enum and this overload are in the global namespace, where argument-dependent lookup
// finds the overload for the enum; a namespace around just one of them would break that.
constexpr auto DescribeEnum(RateDialogueType) {
    return QF::Utils::Enums::EnumDescription<RateDialogueType, 4>{
        "RateDialogueType",
        {{{RateDialogueType::Native, "Native"},
          {RateDialogueType::Store, "Store"},
          {RateDialogueType::CustomWindowWithStore, "CustomWindowWithStore"},
          {RateDialogueType::CustomWindowWithNative, "CustomWindowWithNative"}}}};
}
