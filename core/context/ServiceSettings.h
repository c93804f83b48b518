#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Dozered::Context {

// The service keys, ids and endpoints of a build, read at start from a JSON
// settings file kept outside the source tree. A setting is either one text for
// every build, or an object with one text per variant:
//   build type:  {"production": "...", "qa": "..."}
//   platform:    {"googleplay": "...", "amazon": "...", "ios": "..."}
//   iPhone:      {"ios": "...", "other": "..."}
// Settings the file leaves out keep the harmless placeholders of the stand-ins.
// Values are never logged; only names of settings and of the file are.
class ServiceSettings {
public:
    // The environment variable that names the settings file when no path was set.
    static constexpr const char* PathVariable = "HM_SERVICE_SETTINGS";

    // No file: every setting keeps its placeholder.
    ServiceSettings() = default;
    // Reads the file; a file that cannot be read or parsed is logged and leaves
    // every placeholder; a setting of the wrong form is logged and left out.
    static ServiceSettings Load(const std::filesystem::path& path);
    static ServiceSettings FromJsonText(std::string_view text, std::string_view source);

    // The value of a setting for one variant ("production", "googleplay", ...),
    // or none when the file did not give it.
    std::optional<std::string> Find(std::string_view name, std::string_view variant) const;

private:
    // name -> variant ("" for one text for all) -> value
    std::map<std::string, std::map<std::string, std::string>, std::less<>> _values;
};

}  // namespace Dozered::Context
