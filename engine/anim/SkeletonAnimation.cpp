#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Engine.h"
#include "engine/render/StandIn.h"

namespace engine::anim {

void SkeletonAnimation::Initialize(bool overwrite) {
    if (_state && !overwrite) return;
    _state = _data ? std::make_shared<AnimationState>(_data) : nullptr;
    _skeleton = Skeleton{};
    if (!_state) return;
    // Through a weak reference: whoever still holds the state may outlive this component.
    const std::weak_ptr<Component> self = weak_from_this();
    _state->Start.Connect([self](TrackEntry& entry) {
        if (const auto me = self.lock()) static_cast<SkeletonAnimation&>(*me).AnimationStarted.Emit(entry);
    });
    _state->Complete.Connect([self](TrackEntry& entry) {
        if (const auto me = self.lock()) static_cast<SkeletonAnimation&>(*me).AnimationCompleted.Emit(entry);
    });
}

void SkeletonAnimation::Update() {
    // Held by a local: an event handler may replace the state meanwhile.
    if (const auto state = _state) state->Update(Engine::Current().Time().deltaTime * _timeScale);
}

void SkeletonAnimation::Submit(render::RenderContext& context) const {
    std::string status = "idle";
    float progress = 0;
    if (const TrackEntry* entry = _state ? _state->GetCurrent(0) : nullptr) {
        status = entry->GetAnimation().name;
        const float end = entry->AnimationEnd();
        progress = end > 0 ? entry->AnimationTime() / end : 1.0f;
    }
    render::StandIn::SubmitAnimated(context, *this, Rect{-_size.x / 2, -_size.y / 2, _size.x, _size.y}, Name(), status,
                                    progress);
}

std::shared_ptr<Component> SkeletonAnimation::Clone() const {
    // A copy shows the same data from its own fresh state.
    auto copy = std::make_shared<SkeletonAnimation>();
    copy->SetEnabled(Enabled());
    copy->_data = _data;
    copy->_timeScale = _timeScale;
    copy->_skeleton = _skeleton;
    copy->_size = _size;
    copy->Loop = Loop;
    copy->SetSortingLayerName(SortingLayerName());
    copy->SetSortingOrder(SortingOrder());
    copy->SetColor(GetColor());
    copy->Initialize(true);
    return copy;
}

}  // namespace engine::anim
