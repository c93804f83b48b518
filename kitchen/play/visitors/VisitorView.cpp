/*
 * Shows a figure's mood as skeletal animation and gives access to its canvas for sorting. The
 * canvas and the animation wrapper are looked up on first use and cached as handles, so a lost one
 * is searched for again. Pausing the game freezes the animation through an event, separately from
 * the walk, which the movers handle.
 */
#include "kitchen/play/visitors/VisitorView.h"

#include "engine/core/GameObject.h"

namespace Dozered::Kitchen::Visitor {

const char* EmotionAnimationName(VisitorEmotionType type) {
    // There is no default case, so a compiler can warn when a new mood has no name here.
    switch (type) {
        case VisitorEmotionType::idle: return "idle";
        case VisitorEmotionType::happy: return "happy";
        case VisitorEmotionType::wait: return "wait";
        case VisitorEmotionType::angry: return "angry";
    }
    return "";
}

void VisitorView::Awake() {
    GameComponent::Awake();
    // A repeated Awake must not subscribe twice, since OnDestroy unsubscribes once.
    if (_subscribed) return;
    _onPause = QF::Events::Bind(this, &VisitorView::OnPauseChanged);
    QF::Events::EventManager::Subscribe<Events::OnPauseChanged>(this, _onPause);
    _subscribed = true;
}

void VisitorView::OnDestroy() {
    if (_subscribed) QF::Events::EventManager::Unsubscribe<Events::OnPauseChanged>(_onPause);
    _subscribed = false;
}

void VisitorView::OnPauseChanged(const Events::OnPauseChanged& e) {
    if (auto* wrapper = AnimationWrapper()) wrapper->SetTimeScale(e.IsPaused ? 0.0f : 1.0f);
}

engine::ui::Canvas* VisitorView::Canvas() {
    if (!_canvas && Object())
        if (auto* canvas = Object()->GetComponent<engine::ui::Canvas>()) _canvas = canvas->HandleAs<engine::ui::Canvas>();
    return _canvas.Get();
}

SkeletalGraphicWrapper* VisitorView::AnimationWrapper() {
    if (!_animationWrapper && Object())
        if (auto* wrapper = Object()->GetComponentInChildren<SkeletalGraphicWrapper>(true))
            _animationWrapper = wrapper->HandleAs<SkeletalGraphicWrapper>();
    return _animationWrapper.Get();
}

void VisitorView::HideAll() {
    if (auto* wrapper = AnimationWrapper(); wrapper && wrapper->Object()) wrapper->Object()->SetActive(false);
}

void VisitorView::ShowEmotion(VisitorEmotionType type, bool lookingRight) {
    SkeletalGraphicWrapper* wrapper = AnimationWrapper();
    // The side is applied before the check for an unchanged mood: a reused figure can come in from
    // the other side with the same mood.
    if (wrapper && wrapper->Object())
        wrapper->Object()->GetTransform().SetLocalScale({lookingRight ? 1.0f : -1.0f, 1, 1});
    // The patience timer repeats the mood on its ticks; without this check the animation would
    // restart each time.
    if (type == _currentEmotion) return;
    _currentEmotion = type;
    if (!wrapper) return;
    switch (type) {
        case VisitorEmotionType::idle: wrapper->SetupAnimation("idle", true, 0); break;
        case VisitorEmotionType::happy:
        case VisitorEmotionType::wait:
        case VisitorEmotionType::angry:
            wrapper->SetupAnimation(EmotionAnimationName(type), false, 0);
            // Idle is queued behind the mood's animation, while _currentEmotion keeps the mood, so
            // repeating that mood does not replay it.
            wrapper->AddAnimation("idle", true, 0, 0);
            break;
    }
}

}  // namespace Dozered::Kitchen::Visitor
