#pragma once

#include <array>
#include <string>
#include <string_view>

#include "config/codecs/BoosterType.h"

namespace Dozered::Common::Enum {

enum class BoosterCategory : int32_t { PreLevel = 0, InLevel = 1, PostLevel = 2, Hidden = 3 };

// Where a booster is used: before, inside or after a level, or never shown.
class BoosterTypeExtensions {
public:
    static constexpr std::array<BoosterType, 3> PreLevelBoosters{BoosterType::KingsFeast, BoosterType::NonStickShield,
                                                                 BoosterType::KitchenKnight};
    static constexpr std::array<BoosterType, 4> PostLevelBoosters{BoosterType::AdditionalTime,
                                                                  BoosterType::AdditionalVisitors,
                                                                  BoosterType::AdVisitor, BoosterType::AdTime};
    static constexpr std::array<BoosterType, 3> InGameBoosters{BoosterType::TrashCan, BoosterType::CompleteAllOrders,
                                                               BoosterType::SweetDreams};

    static constexpr std::string_view PreLevelBoosterCategory = "pre_level";
    static constexpr std::string_view InLevelBoosterCategory = "in_level";
    static constexpr std::string_view PostLevelBoosterCategory = "post_level";
    static constexpr std::string_view HiddenBoosterCategory = "hidden";
    static constexpr std::array<std::string_view, 3> AllCategories{PreLevelBoosterCategory, InLevelBoosterCategory,
                                                                   PostLevelBoosterCategory};

    // The tutorial of SweetDreams is recorded under this name.
    static constexpr std::string_view DifferentCompleteAllOrdersName = "PositiveFreeze";

    static bool IsHiddenBooster(BoosterType type) { return static_cast<int32_t>(type) > 99; }
    static BoosterCategory GetBoosterCategory(BoosterType type);
    static std::string_view GetBoosterCategoryName(BoosterType type);
    // The member of exactly that name, else None.
    static BoosterType GetBoosterTypeByName(std::string_view name);
    // The one-shot boosters: they leave the level's active list as soon as they are applied.
    static bool IsAdditionalBoost(BoosterType type);
};

}  // namespace Dozered::Common::Enum
