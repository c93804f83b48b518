#pragma once

#include <string_view>

namespace engine {

// Bundle names key files of the bundle cache and arrive in downloaded data, so
// only a plain file name is accepted: 1 to 128 characters of A-Z, a-z, 0-9,
// '_', '-' and '.', starting with a letter, a digit or '_'. That rules out
// separators, "." and "..", hidden names and option-like names.
bool IsSafeBundleName(std::string_view name);

}  // namespace engine
