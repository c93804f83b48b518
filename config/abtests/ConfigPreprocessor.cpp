/*
 * Hands a configuration's root node to the A/B controller for overriding unless a guard turns it
 * away. The controller is held as a plain pointer and has to outlive this object; no skip set
 * means that no name is skipped.
 */
#include "config/abtests/ConfigPreprocessor.h"

#include "config/controller/AbTestController.h"

namespace Dozered::Core::Controller {

ConfigPreprocessor::ConfigPreprocessor(AbTestController* abTestController,
                                       std::optional<std::unordered_set<std::string>> skipConfigs)
    : _abTestController(abTestController), _skipConfigs(std::move(skipConfigs).value_or(std::unordered_set<std::string>{})) {}

bool ConfigPreprocessor::PreprocessConfig(const QF::Xml::XmlNode& root, const std::string& configName,
                                          const std::optional<std::string>& variant) const {
    if (!root || configName.empty() || !_abTestController || _skipConfigs.contains(configName)) return false;
    _abTestController->TryOverrideConfig(root, configName, variant);
    // Tells that the controller was asked, not that it changed something.
    return true;
}

}  // namespace Dozered::Core::Controller
