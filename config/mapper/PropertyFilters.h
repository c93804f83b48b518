#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QF::Core::ConfigSerializer {

// The access rules a member's ConfigAccess may name.
struct AccessRules {
    static constexpr std::string_view Transient = "Transient";
    static constexpr std::string_view Developer = "Role:Developer";
};

// A test of a member's access rule (none when the member has no rule).
using PropertyFilter = std::function<bool(const std::optional<std::string>& accessValue)>;

struct PropertyFilters {
    static bool All(const std::optional<std::string>&) { return true; }
    // Anything but exactly "Transient".
    static bool NonTransient(const std::optional<std::string>& accessValue);
    // Rules that name no role pass; "Role:X" passes when X is among the roles.
    static bool ForRole(const std::optional<std::string>& accessValue, const std::vector<std::string>& roles);

    // The filter for the given roles.
    static PropertyFilter ForRoles(std::vector<std::string> roles);
};

}  // namespace QF::Core::ConfigSerializer
