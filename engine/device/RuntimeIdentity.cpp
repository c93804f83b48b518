/*
 * Translates platform, store and build values to and from their text names. Each enum has one
 * table that serves both directions, so parsing and printing cannot drift apart. The parse
 * functions search it by name and the ToText overloads by value.
 */
#include "engine/device/RuntimeIdentity.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// The match is exact and case-sensitive: "ios" is found, "iOS" gives nullopt.
template <typename E, size_t N>
std::optional<E> Lookup(const std::array<std::pair<E, std::string_view>, N>& table, std::string_view text) {
    for (const auto& [value, name] : table)
        if (name == text) return value;
    return std::nullopt;
}

// The view points to a string literal, so it stays valid for the whole run; a value without a row
// gives an empty view.
template <typename E, size_t N>
std::string_view Name(const std::array<std::pair<E, std::string_view>, N>& table, E value) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    return {};
}

// The array size is written out and must grow with the rows.
constexpr std::array<std::pair<RuntimePlatform, std::string_view>, 3> kPlatforms{{
    {RuntimePlatform::Android, "android"},
    {RuntimePlatform::IPhonePlayer, "ios"},
    {RuntimePlatform::Desktop, "desktop"},
}};
constexpr std::array<std::pair<StoreFlavour, std::string_view>, 4> kStores{{
    {StoreFlavour::GooglePlay, "googleplay"},
    {StoreFlavour::Amazon, "amazon"},
    {StoreFlavour::AppStore, "appstore"},
    {StoreFlavour::Desktop, "desktop"},
}};
constexpr std::array<std::pair<BuildType, std::string_view>, 2> kBuilds{{
    {BuildType::QA, "qa"},
    {BuildType::Production, "production"},
}};

}  // namespace

std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view text) { return Lookup(kPlatforms, text); }
std::optional<StoreFlavour> ParseStoreFlavour(std::string_view text) { return Lookup(kStores, text); }
std::optional<BuildType> ParseBuildType(std::string_view text) { return Lookup(kBuilds, text); }
std::string_view ToText(RuntimePlatform platform) { return Name(kPlatforms, platform); }
std::string_view ToText(StoreFlavour store) { return Name(kStores, store); }
std::string_view ToText(BuildType build) { return Name(kBuilds, build); }

}  // namespace engine
