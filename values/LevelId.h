#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "values/KitchenId.h"
#include "values/LevelHandlerType.h"

namespace Dozered::Common {

// One level of a restaurant. Text form "kitchen,index" or "kitchen,index,type".
// Validity is not enforced on construction: stored and downloaded ids may be
// anything, and callers ask IsValid.
class LevelId {
public:
    LevelId() = default;
    LevelId(Common::KitchenId kitchenId, int32_t levelIndex, LevelHandlerType levelType = LevelHandlerType::Normal)
        : KitchenId(std::move(kitchenId)), LevelIndex(levelIndex), LevelType(levelType) {}
    LevelId(std::string kitchenName, int32_t levelIndex, LevelHandlerType levelType)
        : KitchenId(std::move(kitchenName)), LevelIndex(levelIndex), LevelType(levelType) {}

    static const LevelId Empty;

    bool IsValid() const { return KitchenId.IsValid() && LevelIndex >= 0; }
    bool IsNormalLevel() const { return LevelType == LevelHandlerType::Normal; }
    // The kitchen name of a valid id, otherwise the empty text.
    std::string RestaurantName() const;

    // Logs "LevelId.CheckLevelValid: ..." (tag State) for an invalid id when asked.
    static bool CheckLevelValid(const LevelId& level, bool logError);

    std::string ToString() const;
    // "Scene N" with the one-based level number, or "Unknown".
    std::string ToStartLevelString() const;
    // Never fails: bad text gives the empty id or zero parts.
    static LevelId TryParse(std::string_view text);

    friend bool operator==(const LevelId&, const LevelId&) = default;

    Common::KitchenId KitchenId;
    int32_t LevelIndex = 0;
    LevelHandlerType LevelType = LevelHandlerType::Normal;
};

}  // namespace Dozered::Common

template <>
struct std::hash<Dozered::Common::LevelId> {
    size_t operator()(const Dozered::Common::LevelId& id) const noexcept {
        size_t h = std::hash<Dozered::Common::KitchenId>{}(id.KitchenId);
        h = h * 31 + std::hash<int32_t>{}(id.LevelIndex);
        h = h * 31 + std::hash<int32_t>{}(static_cast<int32_t>(id.LevelType));
        return h;
    }
};
