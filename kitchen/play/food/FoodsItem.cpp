/*
 * Answers questions about a group of foods: whether it forms a dish of the current level, equals
 * another group, or holds a given food or state. Most tests work on the models copied out by
 * FoodModels, which skips null entries. PlaceInfo builds on the same list, so a place without a
 * FoodsItem behaves like an empty one.
 */
#include "kitchen/play/food/FoodsItem.h"

#include <algorithm>
#include <set>

#include "core/state/GameState.h"
#include "progress/controller/KitchenController.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/play/food/FoodController.h"
#include "kitchen/play/models/FoodModelUtils.h"

namespace Dozered::Kitchen::Place {

using Models::FoodModel;
using PlaceFry::DozeredState;

std::vector<FoodModel> FoodsItem::FoodModels() const {
    std::vector<FoodModel> models;
    models.reserve(Foods.size());
    for (const auto* food : Foods)
        if (food) models.push_back(food->Food);
    return models;
}

// Without a level manager this gives the empty id, so callers need no check of their own.
Common::LevelId FoodsItem::CurrentLevelId() {
    auto manager = Core::State::GameState::TryGetManager<::Dozered::Manager::KitchenLevelManager>(false);
    return manager ? manager->CurrentLevelId() : Common::LevelId();
}

bool FoodsItem::IsValidDish() const {
    auto* state = Core::State::GameState::Instance();
    if (!state) return false;
    return IsValidDish(state->Require<Core::Controller::KitchenController>().GetAliasInfos(CurrentLevelId()));
}

// Names are compared as sets, so arrival order does not matter: bun then patty matches an alias
// listing patty, bun. The size check comes first, so an alias of three ingredients is skipped for
// two foods before its set is built. A null alias list or no foods gives false.
bool FoodsItem::IsValidDish(const std::vector<Core::Config::AliasInfo>* aliases) const {
    if (!aliases || Foods.empty()) return false;
    std::set<std::string> names;
    for (const auto* food : Foods)
        if (food) names.insert(food->Food.ToString());
    for (const auto& alias : *aliases) {
        if (alias.Foods.size() != Foods.size()) continue;
        std::set<std::string> ingredients;
        for (const auto& ingredient : alias.Foods) ingredients.insert(ingredient.Name);
        if (ingredients == names) return true;
    }
    return false;
}

bool FoodsItem::Equals(const FoodsItem* other) const {
    return other && Models::FoodModelUtils::Equals(other->FoodModels(), FoodModels());
}

bool FoodsItem::Equals(const std::vector<FoodModel>& foods) const { return Models::FoodModelUtils::Equals(foods, FoodModels()); }

// Each name is followed by a space, the last one too.
std::string FoodsItem::ToString() const {
    std::string text;
    for (const auto& model : FoodModels()) text += model.ToString() + " ";
    return text;
}

namespace {
// False for an empty place, so such a place is neither burnt nor raw.
bool AnyInState(const PlaceInfo& place, DozeredState state) {
    const auto models = place.FoodModels();
    return std::any_of(models.begin(), models.end(), [&](const FoodModel& food) { return food.State() == state; });
}
}  // namespace

bool PlaceInfo::ContainsBurnt() const { return AnyInState(*this, DozeredState::Burnt); }
bool PlaceInfo::ContainsRaw() const { return AnyInState(*this, DozeredState::Raw); }
bool PlaceInfo::ContainsFood(const FoodModel& food) const { return Models::FoodModelUtils::FoodsContains(FoodModels(), food); }

// One food already present is enough to refuse the whole list; an empty list is accepted.
bool PlaceInfo::AbleToCombine(const std::vector<FoodModel>& foods) const {
    return std::none_of(foods.begin(), foods.end(), [&](const FoodModel& food) { return ContainsFood(food); });
}

}  // namespace Dozered::Kitchen::Place
