/*
 * Builds child objects with skeletal animations, particles and sprites under food places, and
 * hands their handles to the effect components that the places then refer to. Dress puts the
 * knight and trash effects on one place; DressMachine runs it over a machine's places, adds the
 * shield and badge where a BaseDozeredPlace sits, and hangs a pennant if it met one. The skeletons
 * start transparent, and SkeletalEffectLook turns the playing animation's progress into alpha and
 * scale. Inner objects are built before the components that hold handles to them.
 */
#include "kitchen/view/scene/KitchenPlaceEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationState.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "kitchen/play/common/KitchenArt.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/effects/KitchenKnightEffect.h"
#include "kitchen/play/effects/NonStickShieldEffect.h"
#include "kitchen/play/effects/TrashFoodEffect.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/windows/widgets/BasicInOutAnimationEffect.h"

namespace Dozered::Kitchen::View {

namespace {

using Wrapper = Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper;
using Shape = SkeletalEffectLook::Shape;

constexpr engine::Vector2 StarsSize{1.0f, 1.0f};
constexpr engine::Vector2 GlowSize{1.1f, 1.1f};
constexpr engine::Vector2 TrashSize{0.95f, 0.95f};
constexpr engine::Vector2 BubbleSize{0.22f, 0.22f};
constexpr engine::Vector2 ShieldSize{0.95f, 0.95f};
constexpr engine::Vector2 FoodPatchSize{0.26f, 0.26f};
// DressMachine also insets the pennant by half of this size, so a change here moves the pennant as
// well.
constexpr engine::Vector2 PatchSize{0.4f, 0.55f};
// The shield's appear and disappear, in seconds.
constexpr float ShieldInOutSeconds = 0.3f;
// The shield's idle uses Shape::Hold, which keeps alpha at 1 whatever the progress, so this length
// does not change its brightness.
constexpr float ShieldIdleSeconds = 1.0f;

// The parent is set before the position, so the offset is measured from the parent and not from
// the world's origin.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vector3 at = {0, 0, 0}) {
    auto& object = engine::Engine::Current().GetWorld().CreateObject(name, parent.GetScene());
    object.SetParent(&parent);
    object.GetTransform().SetLocalPosition(at);
    return object;
}

// A skeletal animation on the object drawing one picture for each of its animations.
Wrapper& Animated(engine::GameObject& object, const std::string& picture, const std::vector<std::pair<std::string, float>>& animations,
                  engine::Vector2 size, int order, std::vector<SkeletalEffectLook::AnimationShape> shapes = {}) {
    auto drawing = KitchenArt::Find(picture);
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->name = picture;
    data->skins = {"default"};
    // The animations share one picture and differ in name and length alone; the fading and growing
    // come from SkeletalEffectLook, which reads both back from the playing entry.
    for (const auto& [name, seconds] : animations) data->animations.push_back({name, seconds, {}, drawing});
    auto& skeleton = object.AddComponent<engine::anim::SkeletonAnimation>();
    skeleton.SetData(std::move(data));
    skeleton.SetSize(size);
    skeleton.SetSortingOrder(order);
    // Without its picture nothing is drawn: a labelled box over the food says nothing.
    skeleton.SetEnabled(drawing != nullptr);
    // Starts at alpha 0 so that the picture does not show at full strength before the first Update
    // of SkeletalEffectLook.
    skeleton.SetColor({1, 1, 1, 0});
    auto& wrapper = object.AddComponent<Wrapper>();
    object.AddComponent<SkeletalEffectLook>().Shapes = std::move(shapes);
    return wrapper;
}

// Adds a still sprite. When the picture is missing the renderer is disabled but still returned, so
// callers can go on adding components to the object.
engine::render::SpriteRenderer& Pictured(engine::GameObject& object, const char* picture, engine::Vector2 size, int order) {
    auto& sprite = object.AddComponent<engine::render::SpriteRenderer>();
    sprite.SetSize(size);
    sprite.SetDrawMode(engine::render::SpriteDrawMode::Sliced);
    sprite.SetSortingOrder(order);
    sprite.SetSprite(KitchenArt::Find(picture));
    sprite.SetEnabled(sprite.GetSprite() != nullptr);
    return sprite;
}

// Glow and stars play an animation of the same name and length, so they can rise and fade
// together; the stars sort one step higher, at 53 over 52.
Place::KitchenKnightEffect& KnightEffect(engine::GameObject& place) {
    auto& root = Child(place, "KitchenKnightEffect");
    auto& glow = Child(root, "Glow");
    auto& stars = Child(root, "Stars");
    const std::vector<std::pair<std::string, float>> sparkle{{KitchenPlaceEffects::KnightAnimation, KitchenPlaceEffects::KnightSeconds}};
    auto& glowAnimation = Animated(glow, KitchenPlaceEffects::GlowPicture, sparkle, GlowSize, KitchenPlaceEffects::EffectOrder);
    auto& starsAnimation = Animated(stars, KitchenPlaceEffects::StarsPicture, sparkle, StarsSize, KitchenPlaceEffects::EffectOrder + 1);
    auto& effect = root.AddComponent<Place::KitchenKnightEffect>();
    effect.Stars = starsAnimation.HandleAs<Wrapper>();
    effect.Glow = glowAnimation.HandleAs<Wrapper>();
    effect.Animation = KitchenPlaceEffects::KnightAnimation;
    // Comes last, once both wrappers and the animation's name are in place.
    effect.Prepare();
    return effect;
}

// The puff sorts at 54 and the bubbles at 55, so both cover the knight's glow and stars on the
// same place.
Place::TrashFoodEffect& TrashEffect(engine::GameObject& place) {
    auto& root = Child(place, "TrashFoodEffect");
    auto& puff = Child(root, "Puff");
    auto& puffAnimation = Animated(puff, KitchenPlaceEffects::TrashPicture,
                                   {{KitchenPlaceEffects::TrashAnimation, KitchenPlaceEffects::TrashSeconds}}, TrashSize,
                                   KitchenPlaceEffects::EffectOrder + 2);
    auto& bubblesObject = Child(root, "Bubbles", {0, 0.15f, 0});
    auto& bubbles = bubblesObject.AddComponent<engine::anim::ParticleSystem>();
    bubbles.SetPicture(KitchenArt::Find(KitchenPlaceEffects::TrashBubblePicture));
    bubbles.SetEnabled(bubbles.Picture() != nullptr);
    bubbles.SetSize(BubbleSize);
    // Half of 1.0 s is 0.5 s, which is what the puff takes when played at double speed.
    bubbles.SetDuration(KitchenPlaceEffects::TrashSeconds / 2);
    bubbles.SetSortingOrder(KitchenPlaceEffects::EffectOrder + 3);
    auto& effect = root.AddComponent<Place::TrashFoodEffect>();
    effect.BaseEffect = puffAnimation.HandleAs<Wrapper>();
    effect.RandomBubbles = bubbles.HandleAs<engine::anim::ParticleSystem>();
    return effect;
}

// The shield's own object is shown by the booster; its animation lives under it.
Place::NonStickShieldEffect& ShieldEffect(engine::GameObject& place) {
    auto& root = Child(place, "NonStickShieldEffect");
    auto& dome = Child(root, "Shield");
    // The three names are each given a shape because an unlisted one would flare: the idle would
    // then swell and fade out once in its second instead of holding. Order 51 keeps the shield
    // under the knight's sparkle.
    auto& animation = Animated(dome, KitchenPlaceEffects::ShieldPicture,
                               {{"appear", ShieldInOutSeconds}, {"idle", ShieldIdleSeconds}, {"disappear", ShieldInOutSeconds}},
                               ShieldSize, KitchenPlaceEffects::EffectOrder - 1,
                               {{"appear", Shape::In}, {"idle", Shape::Hold}, {"disappear", Shape::Out}});
    // The shield effect refers to the in-out effect, which refers to the skeleton's wrapper, so
    // the three are made from the inside out.
    auto& inOut = root.AddComponent<Common::UI::SkeletalAnimationInOutEffect>();
    inOut.Animation = animation.HandleAs<Wrapper>();
    auto& effect = root.AddComponent<Place::NonStickShieldEffect>();
    effect.Effect = inOut.HandleAs<Common::UI::SkeletalAnimationInOutEffect>();
    return effect;
}

}  // namespace

// Works out alpha and scale afresh from track 0 at each call and keeps nothing between calls. With
// no current entry they stay at 0 and 1, which hides the picture.
void SkeletalEffectLook::Update() {
    auto* skeleton = Object() ? Object()->GetComponent<engine::anim::SkeletonAnimation>() : nullptr;
    if (!skeleton) return;
    float alpha = 0, scale = 1;
    const auto* state = skeleton->State();
    if (const auto* entry = state ? state->GetCurrent(0) : nullptr) {
        const auto& animation = entry->GetAnimation();
        const float duration = animation.duration;
        // A looped entry's track time keeps growing, so it is folded back into one pass: 2.3 s
        // into a 1 s loop counts as 0.3. An entry that does not loop is clamped at its end below.
        const float time = entry->Loop() && duration > 0 ? std::fmod(entry->TrackTime(), duration) : entry->TrackTime();
        // A zero length counts as finished, which also avoids dividing by it: a Flare or Out is
        // gone, an In is fully shown.
        const float progress = duration > 0 ? std::clamp(time / duration, 0.0f, 1.0f) : 1;
        Shape shape = Shape::Flare;
        // Shapes are matched by animation name; if a name is listed twice, the later row wins.
        for (const auto& row : Shapes)
            if (row.animation == animation.name) shape = row.shape;
        switch (shape) {
            case Shape::Flare:
                // Up over the first fifth, then fading as it grows; gone at the end.
                alpha = progress < 0.2f ? progress / 0.2f : 1 - (progress - 0.2f) / 0.8f;
                // At progress 0.6 with the default Growth of 0.3, alpha is 1 - 0.4 / 0.8 = 0.5 and
                // the scale is 1.18.
                scale = 1 + Growth * progress;
                break;
            case Shape::In: alpha = progress; break;
            case Shape::Hold: alpha = 1; break;
            case Shape::Out: alpha = 1 - progress; break;
        }
    }
    // Only alpha is replaced, so a tint set on the skeleton is kept.
    engine::Color color = skeleton->GetColor();
    color.a = alpha;
    skeleton->SetColor(color);
    // The local scale is overwritten at each update, so a lasting scale for an effect belongs on
    // its parent object.
    GetTransform().SetLocalScale({scale, scale, 1});
}

// A set TrashFoodEffect marks a place as dressed, so a second call adds no second pair of effects.
void KitchenPlaceEffects::Dress(FoodPlace& place) {
    engine::GameObject* object = place.Object();
    if (!object || place.TrashFoodEffect) return;
    place.OrlaneKnightEffect = KnightEffect(*object).HandleAs<Place::KitchenKnightEffect>();
    place.TrashFoodEffect = TrashEffect(*object).HandleAs<Place::TrashFoodEffect>();
}

// Call it once per machine: Dress skips a place it has dressed, but the shield, badge and pennant
// are created anew at each call.
void KitchenPlaceEffects::DressMachine(engine::GameObject& machine) {
    bool cooks = false;
    for (auto* place : machine.GetComponentsInChildren<FoodPlace>(true)) {
        Dress(*place);
        auto* dozered = place->Object()->GetComponent<BaseDozeredPlace>();
        if (!dozered) continue;
        cooks = true;
        // Both components refer to the one knight effect on the place, so this has to follow
        // Dress.
        dozered->OrlaneKnightEffect = place->OrlaneKnightEffect;
        dozered->NonStickShieldEffect = ShieldEffect(*place->Object()).HandleAs<Place::NonStickShieldEffect>();
        // The knight's badge at the place's lower right.
        auto& badge = Child(*place->Object(), "KitchenKnightFoodPatch", {0.34f, -0.3f, 0});
        // Order 50 puts the badge under the shield at 51 and the sparkle at 52.
        Pictured(badge, KnightFoodPatchPicture, FoodPatchSize, EffectOrder - 2);
        badge.AddComponent<Place::KitchenKnightFoodPatch>();
    }
    if (!cooks) return;
    // The pennant hangs at the left end of the machine's body.
    engine::GameObject* body = machine.FindChild("Body");
    // The body's local position serves as an offset from the machine, which holds while the body
    // is the machine's direct child. Without a body the pennant hangs at the machine's origin.
    engine::Vector3 at = body ? body->GetTransform().LocalPosition() : engine::Vector3{0, 0, 0};
    if (const auto* sprite = body ? body->GetComponent<engine::render::SpriteRenderer>() : nullptr) {
        // Moves from the body's centre to its upper left corner, then back in by half a pennant.
        // For a body 3 by 2 at the origin, x is -1.5 + 0.2 + 0.05 = -1.25 and y is 1 - 0.275 =
        // 0.725, so the pennant's top is level with the body's.
        at.x -= sprite->Size().x / 2 - PatchSize.x / 2 - 0.05f;
        at.y += sprite->Size().y / 2 - PatchSize.y / 2;
    }
    auto& pennant = Child(machine, "KitchenKnightPatch", at);
    Pictured(pennant, KnightPatchPicture, PatchSize, EffectOrder - 2);
    pennant.AddComponent<Place::KitchenKnightPatch>();
}

}  // namespace Dozered::Kitchen::View
