/*
 * Reads a food's cooking state from its name, derives the ready name from that state, and converts
 * timer types to and from text. Both timer conversions search the same table, so they stay in
 * step.
 */
#include "kitchen/play/models/FoodModel.h"

#include "foundation/util/StringExtensions.h"

namespace Dozered::Kitchen::Models {

namespace {
using QF::Utils::Extensions::StringExtensions;
bool Contains(const std::optional<std::string>& name, std::string_view part) {
    return name && name->find(part) != std::string::npos;
}
}  // namespace

std::string_view ToString(TimerType type) {
    for (const auto& [value, name] : TimerTypeNames)
        if (value == type) return name;
    // A value missing from the table gives an empty view.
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
    // "RawFish" gives "ReadyFish", while a ready or unmarked name comes back unchanged. A missing
    // name counts as ready and yields an empty string.
    const std::string name = Name.value_or(std::string());
    switch (GetStateByName()) {
        case PlaceFry::DozeredState::Raw: return StringExtensions::ReplaceAll(name, "Raw", "Ready");
        case PlaceFry::DozeredState::Burnt: return StringExtensions::ReplaceAll(name, "Burnt", "Ready");
        default: return name;
    }
}

}  // namespace Dozered::Kitchen::Models
