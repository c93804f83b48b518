#include "engine/anim/ParticleSystem.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/StandIn.h"

namespace engine::anim {

void ParticleSystem::Play() {
    _playing = true;
    _time = 0;
}

void ParticleSystem::Stop() {
    if (!_playing) return;
    _playing = false;
    Stopped.Emit();
}

void ParticleSystem::Update() {
    if (!_playing) return;
    _time += Engine::Current().Time().deltaTime;
    if (!_loop && _time >= _duration) Stop();
}

void ParticleSystem::Submit(render::RenderContext& context) const {
    if (!_playing) return;
    const float progress = _duration > 0 ? std::fmod(_time, _duration) / _duration : 1.0f;
    if (_picture && _picture->Width() > 0 && _picture->Height() > 0) {
        render::DrawItem item = context.ItemFor(*this);
        item.sprite = _picture;
        item.source = Rect{0, 0, static_cast<float>(_picture->Width()), static_cast<float>(_picture->Height())};
        item.color.a *= 1.0f - progress;
        const float rise = progress * _size.y / 2;
        context.Place(item, GetTransform(), Rect{-_size.x / 2, -_size.y / 2 + rise, _size.x, _size.y});
        return context.Submit(std::move(item));
    }
    render::StandIn::SubmitAnimated(context, *this, Rect{-_size.x / 2, -_size.y / 2, _size.x, _size.y}, Name(),
                                    _loop ? "loop" : "once", progress);
}

std::shared_ptr<Component> ParticleSystem::Clone() const {
    auto copy = std::make_shared<ParticleSystem>();
    copy->SetEnabled(Enabled());
    copy->_duration = _duration;
    copy->_loop = _loop;
    copy->_playOnAwake = _playOnAwake;
    copy->_size = _size;
    copy->_picture = _picture;
    copy->SetSortingLayerName(SortingLayerName());
    copy->SetSortingOrder(SortingOrder());
    copy->SetColor(GetColor());
    return copy;
}

}  // namespace engine::anim
