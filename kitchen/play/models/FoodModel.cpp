#include "kitchen/play/models/FoodModel.h"

namespace Dozered::Kitchen::Models {

namespace {
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
bool Contains(const std::optional<std::string>& name, std::string_view part) {
    return name && name->find(part) != std::string::npos;
}
}  // namespace

std::string_view ToString(TimerType type) {
    for (const auto& [value, name] : TimerTypeNames)
        if (value == type) return name;
    return {};
}

std::optional<TimerType> ParseTimerType(std::string_view name) {
    for (const auto& [value, text] : TimerTypeNames)
        if (text == name) return value;
    return std::nullopt;
}

PlaceFry::DozeredState FoodModel::GetStateByName() const {
    using PlaceFry::DozeredState;
    if (Contains(Name, "Ready")) return DozeredState::Ready;
    if (Contains(Name, "Burnt")) return DozeredState::Burnt;
    if (Contains(Name, "Raw")) return DozeredState::Raw;
    return DozeredState::Ready;
}

std::string FoodModel::GetReadyFoodName() const {
    const std::string name = Name.value_or(std::string());
    switch (GetStateByName()) {
        case PlaceFry::DozeredState::Raw: return ReplaceAll(name, "Raw", "Ready");
        case PlaceFry::DozeredState::Burnt: return ReplaceAll(name, "Burnt", "Ready");
        default: return name;
    }
}

}  // namespace Dozered::Kitchen::Models
