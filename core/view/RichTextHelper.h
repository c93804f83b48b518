/*
 * Supplies ready-made sprite tags for label text. Some are written out and the rest are built by
 * DefaultSpriteString during static initialization.
 */
#pragma once

#include <string>

namespace Dozered::Common {

// Inline-sprite tags for rich-text labels.
class RichTextHelper {
public:
    static inline const std::string Star = R"(<sprite="icon_resource_star" name="icon_resource_star">)";
    static inline const std::string Coin = R"(<sprite="icon_resource_coin" name="icon_resource_coin">)";
    static inline const std::string Hard = R"(<sprite="icon_resource_hard" name="icon_resource_hard">)";
    static inline const std::string Soft = R"(<sprite="icon_resource_soft" name="icon_resource_soft">)";
    static inline const std::string BoosterPart = R"(<sprite="icon_puzzle"  name="icon_puzzle">)";
    static inline const std::string Energy = R"(<sprite="icon_resource_energy" name="icon_resource_energy">)";

    // The name goes into both the sprite and the name attribute unescaped, so it must contain no
    // double quote.
    static std::string DefaultSpriteString(const std::string& name) {
        return "<sprite=\"" + name + "\" name=\"" + name + "\">";
    }

    // These initializers call DefaultSpriteString, which has to be declared above them.
    static inline const std::string GoalDish = DefaultSpriteString("Goal_dishes");
    static inline const std::string GoalLike = DefaultSpriteString("Goal_likes");
    static inline const std::string GoalMoney = DefaultSpriteString("Goal_money");
    static inline const std::string LevelTypeVisitors = DefaultSpriteString("Goal_people");
    static inline const std::string LevelTypeTime = DefaultSpriteString("Goal_time");
    // Same text as LevelTypeTime, as Portions below equals GoalDish: changing one of a pair leaves
    // the other as it was.
    static inline const std::string Timer = DefaultSpriteString("Goal_time");
    static inline const std::string Portions = DefaultSpriteString("Goal_dishes");
};

}  // namespace Dozered::Common
