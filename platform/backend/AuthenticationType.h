#pragma once

#include <string>
#include <string_view>

namespace platform::backend {

// The kinds of identity a back-end profile can carry.
enum class AuthenticationType { Unknown, Anonymous, Universal, Facebook, Google, Apple, GameCenter };

// "Anonymous", "Universal", "Facebook", "Google", "Apple", "GameCenter"; "Unknown" otherwise.
std::string_view ToString(AuthenticationType type);
// The exact text of a known type; Unknown for any other text.
AuthenticationType AuthenticationTypeFromString(std::string_view text);

}  // namespace platform::backend
