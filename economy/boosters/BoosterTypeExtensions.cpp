/*
 * Sorts boosters into categories by searching the fixed type lists, and turns a category into its
 * text name or a member name into its type. The methods keep no state, so they can be called in
 * any order.
 */
#include "economy/boosters/BoosterTypeExtensions.h"

#include <algorithm>

namespace Dozered::Common::Enum {
namespace {

template <class List>
bool Contains(const List& list, BoosterType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

}  // namespace

BoosterCategory BoosterTypeExtensions::GetBoosterCategory(BoosterType type) {
    // The hidden test comes first, so a value above 99 is Hidden even if a list contains it.
    if (IsHiddenBooster(type)) return BoosterCategory::Hidden;
    if (Contains(PreLevelBoosters, type)) return BoosterCategory::PreLevel;
    if (Contains(PostLevelBoosters, type)) return BoosterCategory::PostLevel;
    if (Contains(InGameBoosters, type)) return BoosterCategory::InLevel;
    // A type in none of the lists, such as None, also counts as Hidden.
    return BoosterCategory::Hidden;
}

std::string_view BoosterTypeExtensions::GetBoosterCategoryName(BoosterType type) {
    switch (GetBoosterCategory(type)) {
        case BoosterCategory::PreLevel: return PreLevelBoosterCategory;
        case BoosterCategory::InLevel: return InLevelBoosterCategory;
        case BoosterCategory::PostLevel: return PostLevelBoosterCategory;
        case BoosterCategory::Hidden: break;
    }
    return HiddenBoosterCategory;
}

BoosterType BoosterTypeExtensions::GetBoosterTypeByName(std::string_view name) {
    for (const auto& member : QF::Utils::Enums::Describe<BoosterType>().Members)
        if (member.Name == name) return member.Value;
    return BoosterType::None;
}

bool BoosterTypeExtensions::IsAdditionalBoost(BoosterType type) {
    // Pre-level boosters give false here, for example KingsFeast, while TrashCan and AdTime give
    // true.
    return Contains(PostLevelBoosters, type) || Contains(InGameBoosters, type);
}

}  // namespace Dozered::Common::Enum
