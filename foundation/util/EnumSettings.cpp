/*
 * Builds the enum settings from optional arguments, with a default for the paths and the list when
 * they are absent, and fetches the application's shared instance through the project context
 * resolver.
 */
#include "foundation/util/EnumSettings.h"

#include "foundation/util/ProjectContextResolver.h"

namespace QF::Utils::Enums {

// Only absence triggers a default: an empty string or list is kept. Absent legacy enums stay
// absent.
EnumSettings::EnumSettings(std::optional<std::string> templatePath, std::optional<std::string> shortcutsPath,
                           std::optional<std::vector<std::string>> assembliesToLookup,
                           std::optional<LegacyEnumMap> legacyEnums)
    : _templatePath(templatePath.value_or(DefaultTemplatePath)),
      _shortcutsPath(shortcutsPath.value_or(DefaultShortcutsPath)),
      // The game's module, the framework's and the engine's.
      _assembliesToLookup(assembliesToLookup.value_or(std::vector<std::string>{"Hearthmere", "QF", "engine"})),
      _legacyEnums(std::move(legacyEnums)) {}

std::shared_ptr<const EnumSettings> EnumSettings::Current() { return Context::ProjectContextResolver::EnumSettings(); }

}  // namespace QF::Utils::Enums
