#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace QF::Utils::Enums {

// The application's enum settings: optional legacy spellings per enumeration,
// and the settings of the development tool that writes enum shortcut code
// (which the running program never reads).
class EnumSettings {
public:
    // Member name -> legacy text.
    using LegacyNames = std::unordered_map<std::string, std::string>;
    using LegacyEnumMap = std::unordered_map<std::type_index, LegacyNames>;

    static constexpr const char* DefaultTemplatePath = "Assets/QF/Scripts/Utils/Enums/Editor/Template.txt";
    static constexpr const char* DefaultShortcutsPath = "Assets/QF/Scripts/Utils/Enums/Shortcuts/";

    // An absent argument takes its default.
    explicit EnumSettings(std::optional<std::string> templatePath = std::nullopt,
                          std::optional<std::string> shortcutsPath = std::nullopt,
                          std::optional<std::vector<std::string>> assembliesToLookup = std::nullopt,
                          std::optional<LegacyEnumMap> legacyEnums = std::nullopt);

    const std::string& TemplatePath() const { return _templatePath; }
    const std::string& ShortcutsPath() const { return _shortcutsPath; }
    const std::vector<std::string>& AssembliesToLookup() const { return _assembliesToLookup; }
    const std::optional<LegacyEnumMap>& LegacyEnums() const { return _legacyEnums; }

    // The settings of the application's project context; none when it has none.
    static std::shared_ptr<const EnumSettings> Current();

private:
    std::string _templatePath;
    std::string _shortcutsPath;
    std::vector<std::string> _assembliesToLookup;
    std::optional<LegacyEnumMap> _legacyEnums;
};

}  // namespace QF::Utils::Enums
