#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Engine.h"

namespace engine::anim {

void SkeletonAnimation::Initialize(bool overwrite) {
    if (_state && !overwrite) return;
    _state = _data ? std::make_shared<AnimationState>(_data) : nullptr;
    _skeleton = Skeleton{};
}

void SkeletonAnimation::Update() {
    // Held by a local: an event handler may replace the state meanwhile.
    if (const auto state = _state) state->Update(Engine::Current().Time().deltaTime * _timeScale);
}

std::shared_ptr<Component> SkeletonAnimation::Clone() const {
    // A copy shows the same data from its own fresh state.
    auto copy = std::make_shared<SkeletonAnimation>();
    copy->SetEnabled(Enabled());
    copy->_data = _data;
    copy->_timeScale = _timeScale;
    copy->_skeleton = _skeleton;
    copy->Initialize(true);
    return copy;
}

}  // namespace engine::anim
