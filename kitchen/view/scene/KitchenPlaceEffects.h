#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace Dozered::Kitchen {
class FoodPlace;
}

namespace Dozered::Kitchen::View {

// Draws a skeletal effect's picture only while one of its animations plays: a
// flare comes up quickly and fades as it grows, an appear fades in, an idle
// holds, a disappear fades out. Nothing is drawn between animations.
class SkeletalEffectLook : public engine::Component {
public:
    enum class Shape { Flare, In, Hold, Out };
    struct AnimationShape {
        std::string animation;
        Shape shape = Shape::Flare;
    };
    // Animations not listed flare.
    std::vector<AnimationShape> Shapes;
    // How much larger a flare has grown by its end.
    float Growth = 0.3f;

    void Update() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<SkeletalEffectLook>(*this); }
};

// The boosters' and the trash's effects on the kitchen's places: the knight's
// stars and glow on finished food and the trash's puff and bubbles on every
// place; the shield and the knight's badge on a cooking place; the knight's
// pennant on a machine that cooks. Drawn from kitchens_common's pictures.
class KitchenPlaceEffects {
public:
    static constexpr const char* StarsPicture = "Knight_Stars";
    static constexpr const char* GlowPicture = "Knight_Glow";
    static constexpr const char* KnightAnimation = "sparkle";
    static constexpr float KnightSeconds = 0.8f;
    static constexpr const char* TrashPicture = "Trash_Poof";
    static constexpr const char* TrashBubblePicture = "Trash_Bubble";
    static constexpr const char* TrashAnimation = "trash";
    // At the trash's double speed the puff lasts as long as the food waits to go.
    static constexpr float TrashSeconds = 1.0f;
    static constexpr const char* ShieldPicture = "Place_Shield";
    static constexpr const char* KnightFoodPatchPicture = "Knight_FoodPatch";
    static constexpr const char* KnightPatchPicture = "Knight_Patch";
    // Over the foods on the places.
    static constexpr int EffectOrder = 52;

    // The knight's sparkle and the trash's animation over a place.
    static void Dress(FoodPlace& place);
    // Every place of the machine; a cooking place gets the shield and the knight's
    // badge too, and a machine with cooking places the knight's pennant.
    static void DressMachine(engine::GameObject& machine);
};

}  // namespace Dozered::Kitchen::View
