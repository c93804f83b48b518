/*
 * Builds the cooking loop drawn over a machine and keeps the machine's picture in step with its
 * places. Attach puts a skeleton, its wrapper and a DozeredAnimation on a child object, and for a
 * body with a picture a MachineStatePicture as well. That component measures the places on each
 * Update and, when the result changes, swaps the picture on the body and in the loop data handed
 * to the skeleton.
 */
#include "kitchen/view/anim/MachineCookingAnimation.h"

#include <algorithm>
#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "progress/controller/PauseController.h"
#include "kitchen/play/common/KitchenArt.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/view/scene/KitchenSceneNames.h"

namespace Dozered::Kitchen::View {

namespace {

using SceneNames::MachinePrefix;

// Built on first use and shared by the machines without a pictured body, so it must not be changed
// in place.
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
    // Both bounds start at 0, so the span takes in the machine's own origin: places at x 0.5 and
    // 1.5 give 0 to 1.5 and, without a body sprite, a width of 1.5 + 0.8 = 2.3.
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
    const std::string label = machine.Name().starts_with(MachinePrefix) ? machine.Name().substr(std::string(MachinePrefix).size()) : machine.Name();
    auto& object = engine::Engine::Current().GetWorld().CreateObject(label, machine.GetScene());
    object.SetParent(body ? body : &machine);
    object.GetTransform().SetLocalPosition({0, 0, 0});

    auto& skeleton = object.AddComponent<engine::anim::SkeletonAnimation>();
    // A pictured body shows through: the loop keeps its time over the picture of the machine's state.
    if (bodySprite && bodySprite->GetSprite()) {
        // A copy for this machine alone, because MachineStatePicture rewrites the picture in it;
        // writing to the shared data would change the loops of other machines.
        auto data = std::make_shared<engine::anim::SkeletonData>(*CookingData());
        for (auto& loop : data->animations) loop.picture = bodySprite->GetSprite();
        skeleton.SetData(data);
        object.AddComponent<MachineStatePicture>().Setup(machine.Name(), *bodySprite, std::move(data), places);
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

// Each place gets a state of its own and the highest enum value wins, so one Cooking and one Ready
// place show Ready. Without places, or with empty ones only, the result is Idle.
MachineStatePicture::State MachineStatePicture::Measure(float seconds) {
    _readyFor.resize(_places.size(), 0.0f);
    State state = State::Idle;
    for (size_t i = 0; i < _places.size(); ++i) {
        BaseDozeredPlace* dozered = _places[i].Get();
        FoodPlace* place = dozered ? dozered->Place() : nullptr;
        State own = State::Idle;
        if (!place || place->IsEmpty()) {
            own = State::Idle;
        } else if (dozered->IsDozered() && !dozered->IsOverdozered()) {
            own = State::Cooking;
        } else if (place->ContainsBurnt()) {
            own = State::Burning;
        } else {
            // Ready food waiting: burning once half its burn time has gone.
            _readyFor[i] += seconds;
            // With a burn time of 8 seconds the food turns Burning after waiting 4; a burn time of
            // 0 keeps it at Ready however long it waits.
            const float burn = dozered->OvercookTime();
            own = burn > 0 && _readyFor[i] >= BurningShare * burn ? State::Burning : State::Ready;
        }
        // An empty, missing or cooking place starts its count again. Burning has to keep it, or
        // the next measure would fall back to Ready.
        if (own != State::Ready && own != State::Burning) _readyFor[i] = 0;
        state = std::max(state, own);
    }
    return state;
}

void MachineStatePicture::Setup(const std::string& machine, engine::render::SpriteRenderer& body,
                                std::shared_ptr<engine::anim::SkeletonData> loop, std::vector<DozeredPlaceHandle> places) {
    _places = std::move(places);
    _body = body.HandleAs<engine::render::SpriteRenderer>();
    _loop = std::move(loop);
    if (!body.GetSprite()) return;
    for (size_t i = 0; i < StateNames.size(); ++i) {
        _pictures[i] = KitchenArt::Find(machine + "_" + StateNames[i]);
        if (!_pictures[i]) _pictures[i] = body.GetSprite();
    }
    // Zero seconds pass here, so the first picture is chosen without adding to a waiting time. The
    // pictures must be filled in before this.
    Show(Measure(0));
}

void MachineStatePicture::Update() {
    const auto* pause = Core::Controller::PauseController::Instance();
    // Without a pause controller the state still follows the places, but the waiting time of ready
    // food stands still.
    const State state = Measure(pause ? pause->CurDeltaTime() : 0.0f);
    if (state != _state) Show(state);
}

void MachineStatePicture::Show(State state) {
    _state = state;
    const auto& picture = _pictures[static_cast<size_t>(state)];
    if (!picture) return;
    if (auto* body = _body.Get()) body->SetSprite(picture);
    if (_loop)
        for (auto& animation : _loop->animations) animation.picture = picture;
}

}  // namespace Dozered::Kitchen::View
