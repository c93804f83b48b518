#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include "foundation/xml/XmlDocument.h"

namespace Dozered::Core::Controller {

class AbTestController;

// The loader's hook that lets the A/B groups rewrite a configuration document
// before it is parsed; the configurations of the skip set are never rewritten.
class ConfigPreprocessor {
public:
    ConfigPreprocessor(AbTestController* abTestController, std::optional<std::unordered_set<std::string>> skipConfigs);

    // False, changing nothing, for a missing root, an empty name, no controller or a skipped name.
    bool PreprocessConfig(const QF::Xml::XmlNode& root, const std::string& configName,
                          const std::optional<std::string>& variant) const;

    const std::unordered_set<std::string>& SkipConfigs() const { return _skipConfigs; }

private:
    AbTestController* _abTestController;
    std::unordered_set<std::string> _skipConfigs;
};

}  // namespace Dozered::Core::Controller
