/*
 * Hangs rims, ticks and vapours round a cooking place as child objects. Each Attach method returns
 * null for an empty handle before it creates anything; otherwise it builds the drawable, sorts it
 * relative to the place's own slot sprite and gives the place to a view component that reacts to
 * its state. Pictures are looked up in KitchenArt by name. Where a needed one is missing the
 * renderer is disabled, while the objects and the view are still made.
 */
#include "kitchen/view/anim/MachinePlaceViews.h"

#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "kitchen/play/common/KitchenArt.h"

namespace Dozered::Kitchen::View {

namespace {

using Common::Enum::BoosterType;
using PlaceFry::DozeredState;

// The rim is a little larger than the slot it frames.
constexpr engine::Vector2 RimSize{0.7f, 0.53f};
constexpr engine::Vector2 TickSize{0.32f, 0.32f};
constexpr engine::Vector2 TickAt{0.28f, 0.2f};
constexpr engine::Vector2 VapourSize{0.4f, 0.4f};
constexpr float VapourHeight = 0.45f;
// Seconds one puff takes to rise and fade.
constexpr float VapourSeconds = 1.2f;

// The sorting of the place's own slot picture, so that what is drawn over it
// stays under the food it holds.
int SlotOrder(const engine::GameObject& place) {
    const auto* slot = place.GetComponent<engine::render::SpriteRenderer>();
    return slot ? slot->SortingOrder() : 0;
}

engine::GameObject& Child(engine::GameObject& place, const std::string& name, engine::Vector2 at) {
    auto& object = engine::Engine::Current().GetWorld().CreateObject(name, place.GetScene());
    object.SetParent(&place);
    object.GetTransform().SetLocalPosition({at.x, at.y, 0});
    return object;
}

// The layer is copied from the slot sprite and left alone when the place has none. With a slot at
// order 10 the rim lands on 11, the vapours on 13 and the tick on 30.
void Sorted(engine::render::Renderer& renderer, const engine::GameObject& place, int above) {
    if (const auto* slot = place.GetComponent<engine::render::SpriteRenderer>()) renderer.SetSortingLayerName(slot->SortingLayerName());
    renderer.SetSortingOrder(SlotOrder(place) + above);
}

// One animation a state, drawn by its rim picture, with the shield skin's own.
std::shared_ptr<engine::anim::SkeletonData> RimData(bool& pictured) {
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->name = "PlaceRim";
    data->skins = {MachinePlaceViews::BasicSkin, MachinePlaceViews::ShieldSkin};
    pictured = true;
    for (const char* state : {MachinePlaceViews::EmptyAnimation, MachinePlaceViews::RawAnimation, MachinePlaceViews::ReadyAnimation,
                              MachinePlaceViews::BurntAnimation}) {
        engine::anim::Animation animation{state, 1.0f, {}};
        animation.picture = KitchenArt::Find(std::string(MachinePlaceViews::RimPicture) + state);
        // For the raw state this looks for "Place_Rim_raw_shield"; when there is none, the
        // animation simply gets no picture of its own for the shield skin.
        if (auto shield = KitchenArt::Find(std::string(MachinePlaceViews::RimPicture) + state + "_" + MachinePlaceViews::ShieldSkin))
            animation.skinPictures.emplace_back(MachinePlaceViews::ShieldSkin, std::move(shield));
        // One missing state picture clears the flag for the whole rim, so AttachPanRim hides it in
        // all states and it does not come and go with the food. Shield pictures do not count.
        pictured = pictured && animation.picture;
        data->animations.push_back(std::move(animation));
    }
    return data;
}

AnimationVariant Variant(const char* animation, bool loop) {
    AnimationVariant variant;
    // This single entry is the one GetLevelAnimation finds for level 0; the lookup does not clamp,
    // so a higher level would get an empty name.
    variant.LevelAnimations = {animation};
    variant.Loop = loop;
    return variant;
}

engine::anim::ParticleSystem& Vapour(engine::GameObject& parent, const engine::GameObject& place, const char* name, const char* picture) {
    auto& object = Child(parent, name, {0, 0});
    auto& system = object.AddComponent<engine::anim::ParticleSystem>();
    system.SetLoop(true);
    system.SetDuration(VapourSeconds);
    system.SetSize(VapourSize);
    system.SetPicture(KitchenArt::Find(picture));
    // The sorting comes from the place and not from the parent, which is a bare child object
    // without a slot sprite to follow.
    Sorted(system, place, 3);
    // Without its picture a puff is not drawn: a labelled box over every pan says nothing.
    system.SetEnabled(system.Picture() != nullptr);
    return system;
}

}  // namespace

DozeredSwitchAnimation* MachinePlaceViews::AttachPanRim(engine::GameObject& place, const DozeredPlaceHandle& dozered) {
    if (!dozered) return nullptr;
    auto& object = Child(place, "Rim", {0, 0});
    bool pictured = false;
    auto& skeleton = object.AddComponent<engine::anim::SkeletonAnimation>();
    skeleton.SetData(RimData(pictured));
    skeleton.SetSize(RimSize);
    Sorted(skeleton, place, 1);
    // RimData sets the flag, so it has to run before this line.
    skeleton.SetEnabled(pictured);
    auto& wrapper = object.AddComponent<SkeletalAnimationWrapper>();

    auto& skins = object.AddComponent<BoosterDependantSkinSwitcher>();
    skins.DefaultSkinName = BasicSkin;
    // The only pair: the shield skin while NonStickShield is active, the default basic skin
    // otherwise.
    skins.BoosterSkinPairs = {{{BoosterType::NonStickShield}, ShieldSkin}};

    auto& rim = object.AddComponent<DozeredSwitchAnimation>();
    rim.DozeredPlaces = {dozered};
    rim.Animation = wrapper.HandleAs<SkeletalAnimationWrapper>();
    rim.UseBoosterDependantSkins = true;
    rim.SkinSwitcher = skins.HandleAs<BoosterDependantSkinSwitcher>();
    // Under KitchenKnight every pan cooks at once: it shows ready all level.
    rim.UseOnlyReadyVariantForKitchenKnight = true;
    rim.EmptyVariant = Variant(EmptyAnimation, true);
    rim.RawVariant = Variant(RawAnimation, true);
    rim.ReadyVariant = Variant(ReadyAnimation, true);
    rim.BurntVariant = Variant(BurntAnimation, true);
    return &rim;
}

DozeredStageDependentView* MachinePlaceViews::AttachCookingRim(engine::GameObject& place, const DozeredPlaceHandle& dozered) {
    if (!dozered) return nullptr;
    auto& object = Child(place, "Rim", {0, 0});
    auto& sprite = object.AddComponent<engine::render::SpriteRenderer>();
    sprite.SetSize(RimSize);
    Sorted(sprite, place, 1);
    // The rim pictures are reused for two states: "raw" stands for cooking and "empty" for idle.
    DozeredStageDependentView::LevelDozeredSprite pictures{KitchenArt::Find(std::string(RimPicture) + RawAnimation),
                                                           KitchenArt::Find(std::string(RimPicture) + EmptyAnimation)};
    // Checked before the pictures are moved into LevelSprites, which would leave both pointers
    // null. Both are needed, or the rim would vanish in one of its two states.
    sprite.SetEnabled(pictures.Dozered && pictures.Idle);
    auto& rim = object.AddComponent<DozeredStageDependentView>();
    rim.DozeredPlaces = {dozered};
    rim.LevelSprites = {std::move(pictures)};
    rim.SetupIdleIfFoodReady = true;
    return &rim;
}

Place::CustomEffectView* MachinePlaceViews::AttachReadyTick(engine::GameObject& place, const DozeredPlaceHandle& dozered) {
    if (!dozered) return nullptr;
    auto& tick = Child(place, "ReadyTick", TickAt);
    auto& sprite = tick.AddComponent<engine::render::SpriteRenderer>();
    sprite.SetSize(TickSize);
    sprite.SetSprite(KitchenArt::Find(ReadyTickPicture));
    Sorted(sprite, place, 20);
    sprite.SetEnabled(sprite.GetSprite() != nullptr);
    // Starts hidden; the view below switches the object on for the Ready state.
    tick.SetActive(false);
    // The view sits on the place and not on the tick, because it switches the tick's object on and
    // off and has to keep working while that object is inactive.
    auto& view = place.AddComponent<Place::CustomEffectView>();
    view.DozeredPlace = dozered;
    view.EffectViews = {{tick.GetHandle(), DozeredState::Ready}};
    return &view;
}

DozeredStageDependentParticleSystemView* MachinePlaceViews::AttachVapours(engine::GameObject& place, const DozeredPlaceHandle& dozered) {
    if (!dozered) return nullptr;
    // This one parent lifts both vapours above the place and carries their view; the two systems
    // sit at its origin.
    auto& object = Child(place, "Vapours", {0, VapourHeight});
    auto& steam = Vapour(object, place, "Steam", SteamPicture);
    auto& smoke = Vapour(object, place, "Smoke", SmokePicture);
    auto& view = object.AddComponent<DozeredStageDependentParticleSystemView>();
    view.DozeredPlace = dozered;
    view.DozeredParticleSystem = steam.HandleAs<engine::anim::ParticleSystem>();
    view.BurningParticleSystem = smoke.HandleAs<engine::anim::ParticleSystem>();
    // A ready food steams no more; it smokes once it burnt.
    view.SetupIdleIfFoodReady = true;
    return &view;
}

}  // namespace Dozered::Kitchen::View
