#pragma once

#include <memory>
#include <utility>

#include "engine/bundles/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/render/Renderer.h"

namespace engine::anim {

// A particle effect stand-in: it keeps time and, while playing, draws a
// labelled shape of Size units with its progress; given a picture, the picture
// instead, rising by half its height and fading out over each Duration. One that does not loop
// stops by itself after Duration of scaled time and raises Stopped.
class ParticleSystem : public render::Renderer {
public:
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Seconds since it was started.
    float Time() const { return _time; }

    Signal<> Stopped;

    const std::shared_ptr<const Sprite>& Picture() const { return _picture; }
    void SetPicture(std::shared_ptr<const Sprite> picture) { _picture = std::move(picture); }

    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    void Submit(render::RenderContext& context) const override;

    std::shared_ptr<Component> Clone() const override;

protected:
    void Awake() override {
        Renderer::Awake();
        if (_playOnAwake) Play();
    }
    void Update() override;

private:
    float _duration = 1;
    bool _loop = false;
    bool _playOnAwake = false;
    bool _playing = false;
    float _time = 0;
    Vector2 _size{1, 1};
    std::shared_ptr<const Sprite> _picture;
};

}  // namespace engine::anim
