/*
 * Advances the effect's clock by the frame time and draws it while it plays: a rising, fading
 * picture if a usable one is set, else a labelled shape with its progress.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/render/StandIn.h"

namespace engine::anim {

void ParticleSystem::Update() {
    Advance(Engine::Current().Time().deltaTime);
}

void ParticleSystem::Submit(render::RenderContext& context) const {
    if (!IsPlaying()) return;
    const float progress = Progress();
    if (_picture && _picture->Width() > 0 && _picture->Height() > 0) {
        render::DrawItem item = context.ItemFor(*this);
        item.sprite = _picture;
        item.source = Rect{0, 0, static_cast<float>(_picture->Width()), static_cast<float>(_picture->Height())};
        // Halfway through a round the alpha is halved, and a height of 2 has risen by 0.5.
        item.color.a *= 1.0f - progress;
        const float rise = progress * _size.y / 2;
        context.Place(item, GetTransform(), Rect{-_size.x / 2, -_size.y / 2 + rise, _size.x, _size.y});
        return context.Submit(std::move(item));
    }
    render::StandIn::SubmitAnimated(context, *this, Rect{-_size.x / 2, -_size.y / 2, _size.x, _size.y}, Name(),
                                    Loop() ? "loop" : "once", progress);
}

// Settings are copied one by one onto a new object, so the copy starts stopped and without Stopped
// handlers. A new setting must be added here too.
std::shared_ptr<Component> ParticleSystem::Clone() const {
    auto copy = std::make_shared<ParticleSystem>();
    copy->SetEnabled(Enabled());
    copy->SetDuration(Duration());
    copy->SetLoop(Loop());
    copy->SetPlayOnAwake(PlayOnAwake());
    copy->_size = _size;
    copy->_picture = _picture;
    copy->SetSortingLayerName(SortingLayerName());
    copy->SetSortingOrder(SortingOrder());
    copy->SetColor(GetColor());
    return copy;
}

}  // namespace engine::anim
