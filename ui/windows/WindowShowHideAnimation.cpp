/*
 * Builds the tween sequences that bring a window in and take it out by scale, slide, rotation or
 * fade. Init has to run first, since it finds the rectangle and the alpha group and notes the rest
 * position that the slides out return to. Building a show sequence already puts the object in its
 * starting state, such as scaled to nothing or far off, so it should be built just before it is
 * played.
 */
#include "ui/windows/WindowShowHideAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Common::UI {
namespace {
using engine::Vector2;
using engine::tween::Ease;

// Must exceed the canvas's width and height, or a full-screen window would start its slide partly
// in view. From the left, a window resting at x 0 starts at x -3000.
constexpr float Far = 3000;

// Takes the number of either enum, which works because 2 to 5 mean left, right, top and down in
// both; renumbering one of them breaks the slides.
Vector2 Direction(int type) {
    switch (type) {
        case 2: return {-1, 0};  // left
        case 3: return {1, 0};   // right
        case 4: return {0, 1};   // top
        case 5: return {0, -1};  // down
        default: return {0, 0};
    }
}
}  // namespace

// This can come before the sequence ends: ScaleUp counts as shown at 0.3 of its 0.35, FromTop
// halfway through its 0.25 slide in.
float WindowShowHideAnimation::ShowCallbackTime(StartAnimType type) {
    switch (type) {
        case StartAnimType::NoAnim: return 0;
        case StartAnimType::ScaleUp: return 0.3f;
        case StartAnimType::FromTop: return 0.125f;
        default: return 0.25f;
    }
}

void WindowShowHideAnimation::Init() {
    if (_isInit) return;
    _isInit = true;
    if (auto* rect = Object()->GetComponent<engine::RectTransform>()) _cachedTransform = rect->HandleAs<engine::RectTransform>();
    if (!AlphaGroup) {
        auto* group = Object()->GetComponent<engine::ui::CanvasGroup>();
        // Added only if a fade is chosen by now: as Init runs once, switching to FadeUp later
        // leaves an object without a group unable to fade.
        if (!group && (StartAnim == StartAnimType::FadeUp || EndAnim == EndAnimType::FadeDown))
            group = &Object()->AddComponent<engine::ui::CanvasGroup>();
        if (group) AlphaGroup = group->HandleAs<engine::ui::CanvasGroup>();
    }
    _initPos = Position();
}

Vector2 WindowShowHideAnimation::Position() const {
    auto* rect = _cachedTransform.Get();
    return rect ? rect->AnchoredPosition() : Vector2{0, 0};
}

void WindowShowHideAnimation::SetAlpha(float alpha) const {
    if (auto* group = AlphaGroup.Get()) group->SetAlpha(alpha);
}

// Dereferences the group, so callers check AlphaGroup first.
std::shared_ptr<engine::tween::Tween> WindowShowHideAnimation::FadeTo(float alpha, float duration) const {
    return engine::tween::OfMember(*AlphaGroup, &engine::ui::CanvasGroup::Alpha, &engine::ui::CanvasGroup::SetAlpha,
                                   alpha, duration);
}

std::optional<Vector2> WindowShowHideAnimation::BeginSlide(engine::tween::Sequence& seq, Vector2 direction, float startAlpha) {
    if (AlphaGroup) {
        SetAlpha(startAlpha);
        seq.Append(FadeTo(1, 0.3f));
    }
    GetTransform().SetLocalScale({1, 1, 1});
    auto* rect = _cachedTransform.Get();
    if (!rect) return std::nullopt;
    // The present position is taken as the goal, so the object must be at rest here; a sequence
    // built in mid-slide would settle at the passing point.
    const Vector2 target = rect->AnchoredPosition();
    rect->SetAnchoredPosition(target + direction * Far);
    return target;
}

WindowShowHideAnimation::SequencePtr WindowShowHideAnimation::GetShowSequence() {
    auto seq = Utils::TweenHelper::CreateSequence(this);
    auto& transform = GetTransform();
    auto* rect = _cachedTransform.Get();
    const bool group = static_cast<bool>(AlphaGroup);
    switch (StartAnim) {
        case StartAnimType::NoAnim:
            SetAlpha(1);
            break;
        case StartAnimType::ScaleUp:
            transform.SetLocalScale({0, 0, 1});
            seq->Append(engine::tween::DOScale(transform, 1.1f, 0.245f));
            seq->Append(engine::tween::DOScale(transform, 1.0f, 0.105f));
            if (group) {
                SetAlpha(0);
                // Inserted at 0 to run beside the scaling; appended, it would start only after
                // 0.35.
                seq->Insert(0, FadeTo(1, 0.3f));
            }
            break;
        case StartAnimType::FromLeft:
        case StartAnimType::FromRight:
        case StartAnimType::FromTop:
        case StartAnimType::FromDown: {
            const Vector2 d = Direction(static_cast<int>(StartAnim));
            const auto target = BeginSlide(*seq, d, 0.5f);
            if (!target) break;
            const Vector2 p = *target;
            // Overshoots by 20, then settles: from the left with p.x at 0, it runs from -3000 to
            // 20 and back to 0. The settling is appended, so it starts at 0.3 after the fade, or
            // at 0.25 without a group.
            auto in = engine::tween::DOAnchorPos(*rect, p - d * 20, 0.25f);
            in->SetEase(Ease::OutQuad);
            seq->Insert(0, in);
            auto settle = engine::tween::DOAnchorPos(*rect, p, 0.1f);
            settle->SetEase(Ease::InOutQuad);
            seq->Append(settle);
            break;
        }
        case StartAnimType::RotateScaleUp:
            transform.SetLocalScale({0, 0, 1});
            seq->Append(engine::tween::DOScale(transform, 1.0f, 0.25f));
            seq->Join(engine::tween::DOLocalRotate(transform, 360, 0.25f));
            break;
        case StartAnimType::EventStartShow: {
            const Vector2 d = Direction(2);
            const auto target = BeginSlide(*seq, d, 0);
            if (!target) break;
            const Vector2 p = *target;
            seq->Insert(0.05f, engine::tween::DOAnchorPos(*rect, p, 0.5f));
            // The slide ends at 0.55, later than the fade, so the shake runs from 0.55 to 0.85,
            // and the punch inserted at 0.6 ends with it.
            seq->Append(engine::tween::DOShakeAnchorPos(*rect, 0.3f, d * -100, 5, 0, true, true));
            auto punch = engine::tween::DOPunchScale(transform, {0.004f * d.x, 0.004f * d.y, 0}, 0.25f, 3, 1);
            punch->SetEase(Ease::InOutBounce);
            seq->Insert(0.6f, punch);
            break;
        }
        case StartAnimType::FadeUp:
            SetAlpha(0);
            if (group) seq->Append(FadeTo(1, 0.25f));
            break;
    }
    return seq;
}

WindowShowHideAnimation::SequencePtr WindowShowHideAnimation::GetHideSequence() {
    auto seq = Utils::TweenHelper::CreateSequence(this);
    auto& transform = GetTransform();
    auto* rect = _cachedTransform.Get();
    switch (EndAnim) {
        case EndAnimType::ScaleDown: {
            seq->Append(engine::tween::DOScale(transform, 0.0f, 0.34f));
            // A handle and not this, as the component may be gone when the callback runs. The
            // callback brings back the full scale, so keeping the object out of sight afterwards
            // is left to the caller.
            const auto self = HandleAs<WindowShowHideAnimation>();
            seq->AppendCallback([self] {
                if (auto* animation = self.Get()) animation->GetTransform().SetLocalScale({1, 1, 1});
            });
            break;
        }
        case EndAnimType::ToLeft:
        case EndAnimType::ToRight:
        case EndAnimType::ToTop:
        case EndAnimType::ToDown: {
            const Vector2 d = Direction(static_cast<int>(EndAnim));
            transform.SetLocalScale({1, 1, 1});
            if (!rect) break;
            auto out = engine::tween::DOAnchorPos(*rect, rect->AnchoredPosition() + d * Far, 0.25f);
            out->SetEase(Ease::InSine);
            seq->Append(out);
            if (AlphaGroup) seq->Join(FadeTo(0.5f, 0.25f));
            const auto self = HandleAs<WindowShowHideAnimation>();
            // Returns to the position noted by Init, since the next slide in takes the position it
            // finds as its goal.
            seq->AppendCallback([self] {
                auto* animation = self.Get();
                if (auto* r = animation ? animation->_cachedTransform.Get() : nullptr) r->SetAnchoredPosition(animation->_initPos);
            });
            break;
        }
        case EndAnimType::FadeDown:
            SetAlpha(1);
            if (AlphaGroup) seq->Append(FadeTo(0, 0.3f));
            break;
        case EndAnimType::NoAnim:
            break;
    }
    return seq;
}

}  // namespace Dozered::Common::UI
