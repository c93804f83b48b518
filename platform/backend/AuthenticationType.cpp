/*
 * Converts AuthenticationType to text and back by scanning one shared table, so both directions
 * agree.
 */
#include "platform/backend/AuthenticationType.h"

#include <array>
#include <utility>

namespace platform::backend {
namespace {

// Unknown has no row and is the fallback of both functions. The size must equal the row count: a
// larger one adds a row pairing Unknown with empty text.
constexpr std::array<std::pair<AuthenticationType, std::string_view>, 6> Names{{
    {AuthenticationType::Anonymous, "Anonymous"},
    {AuthenticationType::Universal, "Universal"},
    {AuthenticationType::Facebook, "Facebook"},
    {AuthenticationType::Google, "Google"},
    {AuthenticationType::Apple, "Apple"},
    {AuthenticationType::GameCenter, "GameCenter"},
}};

}  // namespace

std::string_view ToString(AuthenticationType type) {
    for (const auto& [value, name] : Names)
        if (value == type) return name;
    return "Unknown";
}

AuthenticationType AuthenticationTypeFromString(std::string_view text) {
    for (const auto& [value, name] : Names)
        if (name == text) return value;
    return AuthenticationType::Unknown;
}

}  // namespace platform::backend
