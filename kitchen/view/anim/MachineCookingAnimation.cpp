#include "kitchen/view/anim/MachineCookingAnimation.h"

#include <algorithm>
#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace Dozered::Kitchen::View {

namespace {

constexpr const char* MachinePrefix = "Machine_";

std::shared_ptr<const engine::anim::SkeletonData> CookingData() {
    static const auto data = [] {
        auto made = std::make_shared<engine::anim::SkeletonData>();
        made->name = "MachineCooking";
        made->animations = {{MachineCookingAnimation::AnimationName, 1.0f, {}}};
        made->skins = {"default"};
        return made;
    }();
    return data;
}

}  // namespace

DozeredAnimation* MachineCookingAnimation::Attach(engine::GameObject& machine, const std::vector<DozeredPlaceHandle>& places) {
    if (places.empty()) return nullptr;
    float left = 0, right = 0;
    for (const auto& place : places)
        if (place && place->Object()) {
            const float x = place->Object()->GetTransform().LocalPosition().x;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    // Drawn over the machine's body, under the body's own label.
    engine::GameObject* body = machine.FindChild("Body");
    auto* bodySprite = body ? body->GetComponent<engine::render::SpriteRenderer>() : nullptr;
    const std::string label = machine.Name().rfind(MachinePrefix, 0) == 0 ? machine.Name().substr(8) : machine.Name();
    auto& object = engine::Engine::Current().GetWorld().CreateObject(label, machine.GetScene());
    object.SetParent(body ? body : &machine);
    object.GetTransform().SetLocalPosition({0, 0, 0});

    auto& skeleton = object.AddComponent<engine::anim::SkeletonAnimation>();
    // A pictured body shows through: the loop keeps its time over the body's picture.
    if (bodySprite && bodySprite->GetSprite()) {
        auto data = std::make_shared<engine::anim::SkeletonData>(*CookingData());
        for (auto& loop : data->animations) loop.picture = bodySprite->GetSprite();
        skeleton.SetData(std::move(data));
    } else {
        skeleton.SetData(CookingData());
    }
    skeleton.SetSize(bodySprite ? bodySprite->Size() : engine::Vector2{right - left + 0.8f, 0.5f});
    if (bodySprite) {
        skeleton.SetSortingLayerName(bodySprite->SortingLayerName());
        skeleton.SetSortingOrder(bodySprite->SortingOrder() + 1);
    }
    auto& wrapper = object.AddComponent<SkeletalAnimationWrapper>();
    wrapper.SetupAnimation(AnimationName, true, 0);

    auto& animation = object.AddComponent<DozeredAnimation>();
    animation.DozeredPlaces = places;
    animation.Animation = wrapper.HandleAs<SkeletalAnimationWrapper>();
    animation.AdaptiveAnimationSpeed = true;
    return &animation;
}

}  // namespace Dozered::Kitchen::View
