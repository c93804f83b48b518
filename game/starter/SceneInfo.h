#pragma once

#include <string>

namespace Dozered::Core::Starter {

// The scene a starter lives in, by name.
class BaseSceneInfo {
public:
    explicit BaseSceneInfo(std::string sceneName) : _sceneName(std::move(sceneName)) {}
    virtual ~BaseSceneInfo() = default;

    const std::string& SceneName() const { return _sceneName; }
    virtual std::string RestaurantName() const = 0;

private:
    std::string _sceneName;
};

// Kitchen scenes are named "Kitchen_<restaurant>"; without a "_" there is no kitchen name.
class KitchenSceneInfo final : public BaseSceneInfo {
public:
    explicit KitchenSceneInfo(std::string sceneName) : BaseSceneInfo(std::move(sceneName)) {
        const auto& name = SceneName();
        const auto first = name.find('_');
        if (first == std::string::npos) return;
        const auto second = name.find('_', first + 1);
        _kitchenName = name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }

    const std::string& KitchenName() const { return _kitchenName; }
    std::string RestaurantName() const override { return _kitchenName; }

private:
    std::string _kitchenName;
};

}  // namespace Dozered::Core::Starter
