#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Who the program presents itself as. The Linux build simulates a device:
// platform, store flavour and build type are run-time settings.
enum class RuntimePlatform { Android, IPhonePlayer, Desktop };
enum class StoreFlavour { GooglePlay, Amazon, AppStore, Desktop };
enum class BuildType { QA, Production };

struct RuntimeIdentity {
    RuntimePlatform platform = RuntimePlatform::Android;
    StoreFlavour store = StoreFlavour::Amazon;
    BuildType build = BuildType::Production;
};

// Command-line texts: "android" "ios" "desktop"; "googleplay" "amazon"
// "appstore" "desktop"; "qa" "production".
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view text);
std::optional<StoreFlavour> ParseStoreFlavour(std::string_view text);
std::optional<BuildType> ParseBuildType(std::string_view text);
std::string_view ToText(RuntimePlatform platform);
std::string_view ToText(StoreFlavour store);
std::string_view ToText(BuildType build);

}  // namespace engine
