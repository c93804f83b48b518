#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "util/wrappers/ImageWrapper.h"

namespace Dozered::Utils::ComponentWrappers {

// An image whose alpha pulses between two values.
class AlphaAnimationImageWrapper : public ImageWrapper {
public:
    float AlfaFrom = 1.0f;
    float AlfaTo = 0.3f;
    float DurationFrom = 1.0f;
    float DurationTo = 1.0f;

    // From AlfaFrom to AlfaTo and back, for ever.
    void RestartAnimLoop();
    void RestartAnimationLoop() { RestartAnimLoop(); }
    // From nothing to AlfaTo and back to nothing, once; then the callback.
    void PlayAnimationOnce(std::function<void()> callback);

protected:
    void Start() override { RestartAnimLoop(); }

private:
    std::shared_ptr<engine::tween::Tween> FadeTo(float alpha, float duration);
};

// An object that pulses its scale about its rest scale.
class PulsingObjectWrapper : public BaseWrapper<engine::RectTransform> {
public:
    float ScaleFactor = 1.5f;
    float Duration = 1.0f;

    engine::RectTransform* TargetTransform() { return Value(); }
    void StartAnimation(float duration);
    void StartAnimation();
    void StopAnimation();
    bool IsPulsing() const { return _sequence != nullptr; }

protected:
    // The rest scale replaces the base's captured scale.
    void Awake() override { _restScale = GetTransform().LocalScale(); }

private:
    std::shared_ptr<engine::tween::Sequence> _sequence;
    engine::Vector3 _restScale{1, 1, 1};
};

// A scene sprite's wrapper.
class SceneSpriteWrapper : public BaseWrapper<engine::render::SpriteRenderer> {
public:
    std::shared_ptr<const engine::Sprite> CurrentSprite;

    engine::render::SpriteRenderer* Renderer() { return Value(); }
    // A null sprite hides the wrapper.
    void SetupSprite(std::shared_ptr<const engine::Sprite> sprite, const std::string& layer, int order);
    // Order 0 on "Default" leaves the renderer's sorting as it is.
    void SetupOrder(const std::string& layer, int order);
    // Scene building: a looping skeletal animation "AnimationView_<parent>"
    // beside this object, sorted as this sprite is.
    engine::GameObject* RemadeToAnimation();
};

// A placeholder picture for scene building only: made at run time it removes
// its own object at once.
class PreviewSprite : public SceneSpriteWrapper {
public:
    // "Preview_<name>" under the parent at local position zero.
    static engine::GameObject& MakePreviewAtChild(engine::Transform& parent, const std::string& name);

protected:
    void Awake() override;
};

// Makes a button non-interactable for a while.
class ButtonTemporaryLocker : public engine::Component {
public:
    engine::Handle<engine::ui::Button> Button;

    void Lock(float lockTime);
    void Unlock();
    bool IsLocked() const { return _updater != nullptr; }

protected:
    void OnDestroy() override { _updater.reset(); }

private:
    std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _updater;
    bool _prevButtonState = true;
};

}  // namespace Dozered::Utils::ComponentWrappers
