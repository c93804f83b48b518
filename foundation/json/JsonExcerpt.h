#pragma once

#include <cstddef>
#include <string>

#include "foundation/json/JsonFwd.h"

namespace QF::Utils::Serializers {

// The start of a value's JSON text for a log line: at most `maxChars` bytes of
// it (cut at a character's start) and "..." when there is more. Only what is
// shown is written, so a long string or a wide array costs no more than its excerpt.
std::string JsonExcerpt(const Json& value, std::size_t maxChars = 64);

}  // namespace QF::Utils::Serializers
