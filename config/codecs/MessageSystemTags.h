/*
 * Names the two timing messages of the loading system.
 */
#pragma once

#include <cstdint>

#include "foundation/util/EnumDescription.h"

namespace Dozered::Context {

// The timing messages of the loading system.
enum class MessageSystemTags : int32_t { DownloadBundles = 0, TotalLoadTime = 1 };

// Renaming a string here changes the tag's text without changing its number, so anything that
// matches on the text must follow.
constexpr auto DescribeEnum(MessageSystemTags) {
    return QF::Utils::Enums::EnumDescription<MessageSystemTags, 2>{
        "MessageSystemTags",
        {{{MessageSystemTags::DownloadBundles, "DownloadBundles"},
          {MessageSystemTags::TotalLoadTime, "TotalLoadTime"}}}};
}

}  // namespace Dozered::Context
