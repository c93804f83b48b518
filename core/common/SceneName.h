#pragma once

#include <string>
#include <string_view>

#include "values/SceneType.h"

namespace Dozered::Core::Common {

// A scene as its type and its engine scene name.
class SceneName {
public:
    static constexpr std::string_view CommonSceneFormat = "{0}_Common";
    static constexpr std::string_view KitchenSceneFormat = "Kitchen_{0}";
    static constexpr std::string_view LoadingSceneFormat = "Loading_{0}";
    static constexpr std::string_view KitchenScenePrefix = "Kitchen_";
    static constexpr std::string_view LoadingScenePrefix = "Loading_";
    static constexpr std::string_view CommonSceneSuffix = "_Common";
    static constexpr std::string_view StartScenePrefix = "Start_";
    static constexpr std::string_view EventScenePrefix = "Event_";

    SceneName() = default;
    SceneName(SceneType type, std::string value) : Type(type), Value(std::move(value)) {}

    static const SceneName Empty;

    bool IsValid() const { return !Value.empty() && Type != SceneType::Unknown; }
    // The name, or "none" when not valid.
    std::string ToString() const { return IsValid() ? Value : std::string("none"); }
    // The restaurant of a kitchen scene; empty for the other types. A value
    // outside the enumeration raises std::out_of_range.
    std::string GetRestaurantName() const;

    friend bool operator==(const SceneName&, const SceneName&) = default;

    SceneType Type = SceneType::Unknown;
    std::string Value;
};

}  // namespace Dozered::Core::Common
