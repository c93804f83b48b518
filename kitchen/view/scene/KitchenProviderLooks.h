#pragma once

#include <string>

namespace Dozered::Kitchen {
class FoodProvider;
}

namespace Dozered::Kitchen::View {

class AnimationFoodProviderView;
class SkinFoodProviderPortionsView;

// How a food source shows the level of its food's upgrade bought between
// levels, where the restaurant's bundle draws it: its look from a level on
// ("FoodSource_{food}_Level{n}", the crate's own picture before the first of
// them), and the stand it is lifted onto at a level ("FoodSource_{food}_Stand{n}").
// Two views under the source's own view, one enabled by the level bought: the
// crate's own picture before the first level, and from it on the look, an
// animation (its skin by level) played from its start on each food taken. The
// stands are objects one of which shows per level, and the look is lifted by
// the height of its level's stand.
class KitchenProviderLooks {
public:
    static constexpr const char* LevelPicture = "_Level";
    static constexpr const char* StandPicture = "_Stand";
    static constexpr const char* LookName = "LevelLook";
    static constexpr const char* PlainName = "PlainLook";
    static constexpr const char* StandsName = "LevelStands";
    static constexpr const char* StandPrefix = "Stand_";
    static constexpr const char* LookAnimation = "take";
    static constexpr const char* SkinPrefix = "level_";
    // Levels looked for after the first; an upgrade has fewer.
    static constexpr int MaxLevels = 8;
    // The crate pictures leave this much room under the crate (4 pixels).
    static constexpr float CrateFoot = 0.04f;
    // How long a taken food's look plays.
    static constexpr float LookSeconds = 0.35f;

    // Adds the looks to the source's object, whose food the restaurant's balance gives an upgrade;
    // the look's view when a level after the first is drawn for it, otherwise nothing is added.
    // The views are set up at the kitchen's start, by the level of the upgrade then.
    static AnimationFoodProviderView* Attach(FoodProvider& provider);

    // A source stocked by a machine, dressed by the portions it holds: its crate empty
    // ("FoodSource_{food}_Stock0", the skin "default") or holding n of them ("_Stock{n}", the
    // skin "portions_{n}"), n up to the capacity; a tap on a stocked crate plays "take" (the
    // animation of each level of the food's upgrade). The view joins the source's view tree.
    static constexpr const char* StockPicture = "_Stock";
    static constexpr const char* StockName = "StockLook";
    static constexpr const char* PortionsSkinPrefix = "portions_";
    static SkinFoodProviderPortionsView* AttachPortions(FoodProvider& provider, int capacity);
};

}  // namespace Dozered::Kitchen::View
