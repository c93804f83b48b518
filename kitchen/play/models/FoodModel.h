#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/view/StringModel.h"

namespace Dozered::Kitchen::PlaceFry {

// The state of a food, or of the foods lying together on a place.
enum class DozeredState { Free = -1, Raw = 0, Ready = 1, Burnt = 2 };

}  // namespace Dozered::Kitchen::PlaceFry

namespace Dozered::Kitchen::Models {

// Which timer view shows a dozered wait.
enum class TimerType { Regular = 0, Burning = 1 };

inline constexpr std::array<std::pair<TimerType, std::string_view>, 2> TimerTypeNames{{
    {TimerType::Regular, "Regular"},
    {TimerType::Burning, "Burning"},
}};
std::string_view ToString(TimerType type);
std::optional<TimerType> ParseTimerType(std::string_view name);

// A food, named by its name alone; its dozered state is read from a marker in
// the name ("Ready", "Burnt", "Raw", in that order), a name without one being ready.
class FoodModel : public Common::StringModel {
public:
    FoodModel() = default;
    explicit FoodModel(std::string name) { Name = std::move(name); }

    bool Equals(const FoodModel* other) const { return other && other->Name == Name; }
    bool Equals(const FoodModel& other) const { return other.Name == Name; }
    using StringModel::Equals;

    PlaceFry::DozeredState State() const { return GetStateByName(); }
    PlaceFry::DozeredState GetStateByName() const;
    // Ready foods are made ten ahead, others three.
    int PreheatPoolCount() const { return State() == PlaceFry::DozeredState::Ready ? 10 : 3; }
    std::string GetReadyFoodName() const;
};

// A dozered machine, as the restaurant's balance names it.
class MachineModel : public Common::StringModel {
public:
    MachineModel() = default;
    explicit MachineModel(std::string name) { Name = std::move(name); }
};

// An upgrade of the restaurant; a food's own upgrade carries the food's name.
class UpgradeModel : public Common::StringModel {
public:
    UpgradeModel() = default;
    explicit UpgradeModel(std::string name) { Name = std::move(name); }
    explicit UpgradeModel(const FoodModel& food) { Name = food.Name; }
};

}  // namespace Dozered::Kitchen::Models
