/*
 * Plays a four-phase scale animation on the block, with an optional fade out and in that hides a
 * change of icon. StartAnimation builds the whole sequence up front, and its callbacks and fades
 * reach the block through a handle while it runs. Every scale is a multiple of the default scale
 * saved on first use, and the last step puts that scale and full alpha back.
 */
#include "events/ui/CascadeEventBlockAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "util/sound/SoundHelper.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Events::UI {

namespace tw = engine::tween;

// Saves the scale once. The first call must come while the object is at rest, because a scale read
// in mid-animation would become the new default.
void CascadeEventBlockAnimator::TryInit() {
    if (_isInit) return;
    _isInit = true;
    _defaultObjectScale = Object()->GetTransform().LocalScale();
}

void CascadeEventBlockAnimator::SetAlpha(float alpha) {
    if (auto* group = CanvasGroup.Get()) group->SetAlpha(alpha);
}

void CascadeEventBlockAnimator::ResetToDefaultState() {
    TryInit();
    Object()->GetTransform().SetLocalScale(_defaultObjectScale);
    SetAlpha(1);
}

bool CascadeEventBlockAnimator::IsPlaying() const {
    // False before the first start, and also once the sequence is complete or no longer active.
    return _animationSequence && _animationSequence->IsActive() && !_animationSequence->IsComplete();
}

void CascadeEventBlockAnimator::StartAnimation(bool withHideAnim, std::function<void()> onIconShownAfterHideAnimation) {
    TryInit();
    auto& transform = Object()->GetTransform();
    // A restart may find the block partly scaled or faded, so it goes back to its default look
    // before the new sequence is built.
    transform.SetLocalScale(_defaultObjectScale);
    // Fading needs both the flag and a canvas group. Without them the block only scales, and the
    // icon callback is not called.
    const bool fades = AnimationWithTransparency && CanvasGroup.Get();
    if (fades) {
        SetAlpha(1);
        _spriteChanged = false;
    }
    _onShowIconCallback = std::move(onIconShownAfterHideAnimation);
    _withHideAnim = withHideAnim;
    _animationSequence = Utils::TweenHelper::ReplaceSequence(this, _animationSequence);
    const auto self = HandleAs<CascadeEventBlockAnimator>();
    const auto scale = [&](float factor, float duration, tw::Ease ease) {
        auto tween = tw::DOScale(transform, _defaultObjectScale * factor, duration);
        tween->SetEase(ease);
        return tween;
    };
    // The tween starts from the given value, not from the group's present alpha. Its setter runs
    // later, so it captures the handle by value.
    const auto fade = [self](float from, float to, float duration) {
        return tw::To([from] { return from; },
                      [self](float a) {
                          if (auto* b = self.Get()) b->SetAlpha(a);
                      },
                      to, duration);
    };
    // The phase fields are end times counted from the start, so each duration is a difference:
    // ends of 0.1, 0.3, 0.4 and 0.6 give 0.1, 0.2, 0.1 and 0.2. They must not decrease, or a
    // duration turns negative.
    const float p1 = animationPhase_1, p2 = animationPhase_2 - animationPhase_1,
                p3 = animationPhase_3 - animationPhase_2, p4 = animationPhase_4 - animationPhase_3;
    if (withHideAnim) {
        ++_levelUps;
        _animationSequence->AppendCallback([self] {
            if (auto* b = self.Get())
                if (auto* hide = b->HidePhaseAnimation.Get()) {
                    hide->RewindToStartFrame(0);
                    hide->PlayFirstAnimation(false, 0);
                }
            Utils::Sound::SoundHelper::PlaySound(Common::SoundId(LevelUpSound, LevelUpSoundGroup));
        });
    }
    _animationSequence->Append(scale(scaleFactor_1, p1, animationEase_1));
    _animationSequence->Append(scale(scaleFactor_2, p2, animationEase_2));
    // Join runs the fade alongside the scale tween just appended, so the block is invisible
    // exactly when phase 2 ends.
    if (withHideAnim && fades) _animationSequence->Join(fade(1, 0, p2));
    // Sits between the two fades, at alpha 0, so the owner can change the icon unseen.
    // _spriteChanged limits the callback to one call per run.
    if (withHideAnim)
        _animationSequence->AppendCallback([self, fades] {
            auto* b = self.Get();
            if (!b || !fades || b->_spriteChanged) return;
            b->_spriteChanged = true;
            if (b->_onShowIconCallback) b->_onShowIconCallback();
        });
    _animationSequence->Append(scale(scaleFactor_3, p3, animationEase_3));
    if (withHideAnim && fades) _animationSequence->Join(fade(0, 1, p3));
    _animationSequence->Append(scale(1, p4, animationEase_4));
    // Clears any rounding left by the tweens and rearms _spriteChanged for the next run.
    _animationSequence->AppendCallback([self] {
        auto* b = self.Get();
        if (!b) return;
        b->ResetToDefaultState();
        b->_spriteChanged = false;
    });
}

void CascadeEventBlockAnimator::OnDestroy() {
    _animationSequence = Utils::TweenHelper::ResetSequence(_animationSequence, false);
}

}  // namespace Dozered::Events::UI
