#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Dozered::Common {

// A sound's name and its group (a restaurant, or "Common"). Ids are keys by
// object, not by text: stopping a pooled sound takes the id it was played with.
class SoundId {
public:
    SoundId() = default;
    SoundId(std::string value, std::string restaurantName)
        : _value(std::move(value)), _restaurantName(std::move(restaurantName)) {}
    SoundId(const SoundId&) = delete;
    SoundId& operator=(const SoundId&) = delete;

    // A fresh id with neither text set.
    static std::shared_ptr<SoundId> Empty() { return std::make_shared<SoundId>(); }

    const std::optional<std::string>& Value() const { return _value; }
    const std::optional<std::string>& RestaurantName() const { return _restaurantName; }
    bool IsValid() const { return _value && !_value->empty() && _restaurantName && !_restaurantName->empty(); }
    bool IsCommon() const { return _restaurantName && *_restaurantName == "Common"; }
    std::string ToString() const { return IsValid() ? "(" + *_restaurantName + ", " + *_value + ")" : "none"; }

private:
    std::optional<std::string> _value;
    std::optional<std::string> _restaurantName;
};

}  // namespace Dozered::Common
