#include "engine/anim/ParticleSystem.h"

#include "engine/core/Engine.h"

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

std::shared_ptr<Component> ParticleSystem::Clone() const {
    auto copy = std::make_shared<ParticleSystem>();
    copy->SetEnabled(Enabled());
    copy->_duration = _duration;
    copy->_loop = _loop;
    copy->_playOnAwake = _playOnAwake;
    return copy;
}

}  // namespace engine::anim
