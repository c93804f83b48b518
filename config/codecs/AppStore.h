/*
 * Gives the stores their texts, for the generic enum parser and serializer that EnumParsers.cpp
 * builds.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Common {

// The stores the game is sold in.
enum class AppStore : int32_t { None = -1, AppStore = 0, Google = 1, Amazon = 2, Microsoft = 4 };

// Values skip 3, so neither value nor position can be derived from the other: Amazon is 2 at index
// 3, while Microsoft is 4 at index 4.
constexpr auto DescribeEnum(AppStore) {
    return QF::Utils::Enums::EnumDescription<AppStore, 5>{"AppStore",
                                                          {{{AppStore::None, "None"},
                                                            {AppStore::AppStore, "AppStore"},
                                                            {AppStore::Google, "Google"},
                                                            {AppStore::Amazon, "Amazon"},
                                                            {AppStore::Microsoft, "Microsoft"}}}};
}

}  // namespace Dozered::Common
