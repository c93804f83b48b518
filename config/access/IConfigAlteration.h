#pragma once

#include <optional>
#include <string>

namespace Dozered::Core::Configs {

// What the configuration facade asks of the running A/B tests: the variant an
// active group swaps in, and whether a group rewrites values of a configuration.
class IConfigAlteration {
public:
    virtual ~IConfigAlteration() = default;
    // The replacing variant, or the variant as given (a missing one stays missing).
    virtual std::optional<std::string> TryReplaceConfigVariant(const std::string& configName,
                                                               const std::optional<std::string>& variant) const = 0;
    // True when an active group overrides values of this configuration and variant.
    virtual bool CheckNeedUnload(const std::string& configName, const std::optional<std::string>& variant) const = 0;
};

}  // namespace Dozered::Core::Configs
