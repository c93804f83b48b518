/*
 * Builds the booster effects of a cooking place in code and animates their drawing. Attach adds
 * two views under the holder, each with a child object that carries the skeleton, its wrapper and
 * a BoosterEffectFade. The view starts and stops the animation, while the fade reads the view's
 * IsAnimationActive and the track time each frame to set transparency and size.
 */
#include "kitchen/view/boosters/PlaceBoosterEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/codecs/BoosterType.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "kitchen/play/common/KitchenArt.h"

namespace Dozered::Kitchen::View {

namespace {

using Common::Enum::BoosterType;
using Wrapper = Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper;

// The effect spans a little more than the place it guards.
constexpr engine::Vector2 EffectSize{0.9f, 0.9f};

// The parent is set before the position, so that the offset counts from the parent.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vector3 at) {
    auto& object = engine::Engine::Current().GetWorld().CreateObject(name, parent.GetScene());
    object.SetParent(&parent);
    object.GetTransform().SetLocalPosition(at);
    return object;
}

template <class View>
View& AddView(engine::GameObject& holder, BoosterType type, engine::Vector3 placeOffset, int sortingOrder) {
    // The type's name builds both the object names and the picture key. The view sits on the outer
    // object and the drawing on the inner one, so when DisplayBoost deactivates the drawing the
    // view itself stays active.
    const std::string name = Common::BoosterTypeFactory::ConvertToString(type);
    auto& viewObject = Child(holder, name + "Effect", {0, 0, 0});
    auto& effect = Child(viewObject, "Effect", placeOffset);
    auto picture = KitchenArt::Find("Booster_" + name + PlaceBoosterEffects::EffectPicture);
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->name = name + "Effect";
    data->animations = {{PlaceBoosterEffects::ActivationAnimation, PlaceBoosterEffects::ActivationSeconds, {}, picture},
                        {PlaceBoosterEffects::ActionAnimation, PlaceBoosterEffects::ActionSeconds, {}, picture}};
    auto& skeleton = effect.AddComponent<engine::anim::SkeletonAnimation>();
    skeleton.SetData(std::move(data));
    skeleton.SetSize(EffectSize);
    skeleton.SetSortingOrder(sortingOrder);
    // Without its picture the effect is not drawn: a labelled box over every place says nothing.
    skeleton.SetEnabled(picture != nullptr);
    // Starts transparent, so nothing shows before the fade's first Update.
    skeleton.SetColor({1, 1, 1, 0});
    auto& wrapper = effect.AddComponent<Wrapper>();
    auto& view = viewObject.AddComponent<View>();
    // Must be set before DisplayBoost below, which reaches the drawing only through this handle.
    view.AnimationWrapper = wrapper.HandleAs<Wrapper>();
    view.ActivationAnimationName = PlaceBoosterEffects::ActivationAnimation;
    view.ActionAnimationName = PlaceBoosterEffects::ActionAnimation;
    effect.AddComponent<BoosterEffectFade>().View = view.template HandleAs<BaseBoosterView>();
    // Hidden until its booster runs (the view's own set-up shows it then).
    view.DisplayBoost(false);
    return view;
}

}  // namespace

void BoosterEffectFade::Update() {
    auto* skeleton = Object() ? Object()->GetComponent<engine::anim::SkeletonAnimation>() : nullptr;
    if (!skeleton) return;
    // Stays 1 when the view is shown but no track entry exists, which gives alpha 0.
    float progress = 1;
    const BaseBoosterView* view = View.Get();
    // An InstantDozeredBoostView keeps its object active between animations, so this flag is what
    // makes its drawing vanish.
    const bool shown = view && view->IsAnimationActive;
    if (shown)
        if (const auto* state = skeleton->State())
            if (const auto* entry = state->GetCurrent(0)) {
                const float duration = entry->GetAnimation().duration;
                // A loop's track time is wrapped into one pass: 1.5 s on a 0.6 s loop gives 0.3 s,
                // so progress 0.5. Without a loop the clamp holds progress at 1 after the end.
                const float time = entry->Loop() && duration > 0 ? std::fmod(entry->TrackTime(), duration) : entry->TrackTime();
                progress = duration > 0 ? std::clamp(time / duration, 0.0f, 1.0f) : 1;
            }
    // It flares in over the first fifth, then fades as it grows.
    const float alpha = !shown ? 0 : progress < 0.2f ? progress / 0.2f : 1 - (progress - 0.2f) / 0.8f;
    // At progress 0.1 alpha is 0.5, at 0.2 it peaks at 1, at 0.5 it is 0.625 and at 1 it is 0.
    engine::Color color = skeleton->GetColor();
    color.a = alpha;
    skeleton->SetColor(color);
    // With the default Growth, progress 0.5 gives 1.175; a hidden effect goes back to 1.
    const float scale = 1 + Growth * (shown ? progress : 0);
    GetTransform().SetLocalScale({scale, scale, 1});
}

void PlaceBoosterEffects::Attach(engine::GameObject& holder, engine::Vector3 placeOffset, int sortingOrder) {
    // The instant-dozered view first: the no-overcook view waits for it.
    AddView<InstantDozeredBoostView>(holder, BoosterType::KitchenKnight, placeOffset, sortingOrder);
    AddView<NoOvercookBoostView>(holder, BoosterType::NonStickShield, placeOffset, sortingOrder);
}

}  // namespace Dozered::Kitchen::View
