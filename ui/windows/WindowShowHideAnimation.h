#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"

namespace Dozered::Common::UI {

enum class StartAnimType : int32_t {
    NoAnim = 0, ScaleUp = 1, FromLeft = 2, FromRight = 3, FromTop = 4, FromDown = 5,
    RotateScaleUp = 6, EventStartShow = 7, FadeUp = 8,
};
enum class EndAnimType : int32_t { NoAnim = 0, ScaleDown = 1, ToLeft = 2, ToRight = 3, ToTop = 4, ToDown = 5, FadeDown = 6 };

// The show and hide animations of a window or of a part of it.
class WindowShowHideAnimation : public engine::Component {
public:
    using SequencePtr = std::shared_ptr<engine::tween::Sequence>;

    StartAnimType StartAnim = StartAnimType::FromLeft;
    EndAnimType EndAnim = EndAnimType::ScaleDown;
    // Optional: the alpha of the whole animated subtree.
    engine::Handle<engine::ui::CanvasGroup> AlphaGroup;

    // Once: the transform, a group-alpha for the fades, the rest position.
    void Init();
    SequencePtr GetShowSequence();
    SequencePtr GetHideSequence();
    // When, into the show sequence, the window counts as shown.
    float GetShowCallbackTime() const { return ShowCallbackTime(StartAnim); }
    static float ShowCallbackTime(StartAnimType type);

    engine::RectTransform* CachedTransform() const { return _cachedTransform.Get(); }

private:
    void SetAlpha(float alpha) const;
    std::shared_ptr<engine::tween::Tween> FadeTo(float alpha, float duration) const;
    engine::Vector2 Position() const;
    // The start of the slides: a fade from startAlpha first, the rest scale,
    // and the object far off along the direction; where it ends, none without a rectangle.
    std::optional<engine::Vector2> BeginSlide(engine::tween::Sequence& seq, engine::Vector2 direction, float startAlpha);

    engine::Handle<engine::RectTransform> _cachedTransform;
    engine::Vector2 _initPos{0, 0};
    bool _isInit = false;
};

}  // namespace Dozered::Common::UI
