#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "kitchen/view/anim/DozeredAnimations.h"

namespace Dozered::Kitchen::View {

// The built-in kitchen's machine animation: a stand-in skeleton over the
// machine's body, named after the machine, whose one loop runs over the
// dozered time while any of the machine's places cooks and rests on its first
// frame otherwise.
class MachineCookingAnimation {
public:
    static constexpr const char* AnimationName = "cook";

    // Nothing for a machine without places.
    static DozeredAnimation* Attach(engine::GameObject& machine, const std::vector<DozeredPlaceHandle>& places);
};

// A pictured machine's body drawn for what its places do: the picture
// "{machine}_{state}" of the state (the body's own picture for a state
// without one), shown by the body and by the cooking loop drawn over it.
class MachineStatePicture : public engine::Component {
public:
    // In the order a player must see them: a burning pan outweighs a ready
    // one, a ready one outweighs one still cooking.
    enum class State { Idle = 0, Cooking = 1, Ready = 2, Burning = 3 };
    static constexpr std::array<const char*, 4> StateNames{"idle", "cooking", "ready", "burning"};
    // Past this share of its burn time on the machine a ready food shows as burning.
    static constexpr float BurningShare = 0.5f;

    // Finds the pictures of the machine's states; nothing to draw when `body` has no picture.
    void Setup(const std::string& machine, engine::render::SpriteRenderer& body, std::shared_ptr<engine::anim::SkeletonData> loop,
               std::vector<DozeredPlaceHandle> places);
    State Current() const { return _state; }

    void Update() override;

private:
    // The state of the places, `seconds` of the level later; counts how long each has held ready food.
    State Measure(float seconds);
    void Show(State state);

    std::vector<DozeredPlaceHandle> _places;
    std::vector<float> _readyFor;
    std::array<std::shared_ptr<const engine::Sprite>, 4> _pictures;
    engine::Handle<engine::render::SpriteRenderer> _body;
    // The cooking loop's own copy of its data: its picture follows the state.
    std::shared_ptr<engine::anim::SkeletonData> _loop;
    State _state = State::Idle;
};

}  // namespace Dozered::Kitchen::View
