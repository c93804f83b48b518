/*
 * Decides from a member's optional access rule whether the member passes, either by excluding one
 * rule or by matching roles.
 */
#include "config/mapper/PropertyFilters.h"

#include <algorithm>

namespace QF::Core::ConfigSerializer {

bool PropertyFilters::NonTransient(const std::optional<std::string>& accessValue) {
    return !accessValue || *accessValue != AccessRules::Transient;
}

bool PropertyFilters::ForRole(const std::optional<std::string>& accessValue, const std::vector<std::string>& roles) {
    constexpr std::string_view prefix = "Role:";
    // Only rules starting with "Role:" restrict anything here; a missing, empty or other rule
    // passes.
    if (!accessValue || accessValue->empty() || !accessValue->starts_with(prefix)) return true;
    const std::string_view role = std::string_view(*accessValue).substr(prefix.size());
    // The match is exact: "Role:Editor" passes for {"Editor"} but not for {"editor"} or an empty
    // list.
    return std::find(roles.begin(), roles.end(), role) != roles.end();
}

PropertyFilter PropertyFilters::ForRoles(std::vector<std::string> roles) {
    // The filter owns its role list, so it can outlive the caller's.
    return [roles = std::move(roles)](const std::optional<std::string>& accessValue) {
        return ForRole(accessValue, roles);
    };
}

}  // namespace QF::Core::ConfigSerializer
