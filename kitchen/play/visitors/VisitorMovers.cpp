/*
 * Moves a visitor figure with tweens on two objects: WalkSequence shifts the mover's own x while
 * StepSequence shifts the y of the figure beneath it. A walk begins with Prepare, which places the
 * mover, takes the figure as a child and renews both sequences; the Play overrides then fill them.
 * The sequences run side by side, so a pause or duration put into one has to be matched in the
 * other. Callbacks in WalkSequence change the sorting order and report the end.
 */
#include "kitchen/play/visitors/VisitorMovers.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "kitchen/play/visitors/VisitorView.h"

namespace Dozered::Kitchen::Visitor {

namespace {
namespace tw = engine::tween;

// A tween of one axis of an object's local position; ends with the object.
std::shared_ptr<tw::FloatTween> LocalAxis(engine::GameObject& object, int axis, float end, float duration) {
    // The tween holds a handle, not the object: once the object is gone, reads give 0 and writes
    // do nothing.
    engine::Handle<engine::GameObject> handle = object.GetHandle();
    auto get = [handle, axis] {
        if (!handle) return 0.0f;
        const engine::Vector3 p = handle->GetTransform().LocalPosition();
        return axis == 0 ? p.x : p.y;
    };
    auto set = [handle, axis](float v) {
        if (!handle) return;
        // The position is read afresh and one axis replaced, so a change to the other axis is not
        // overwritten.
        engine::Vector3 p = handle->GetTransform().LocalPosition();
        (axis == 0 ? p.x : p.y) = v;
        handle->GetTransform().SetLocalPosition(p);
    };
    return tw::To(get, set, end, duration);
}

void SetSorting(engine::Handle<engine::GameObject> figure, int order) {
    if (!figure) return;
    if (auto* view = figure->GetComponent<VisitorView>())
        if (auto* canvas = view->Canvas()) canvas->SetSortingOrder(order);
}
}  // namespace

void BaseVisitorMover::Init(float stepCount, float moveYDistance, float distance, engine::tween::Ease walkEase) {
    StepCount = stepCount;
    MoveYDistance = moveYDistance;
    Distance = distance;
    WalkEase = walkEase;
}

void BaseVisitorMover::SetupTimeScale(float timeScale) {
    for (auto& sequence : {WalkSequence, StepSequence})
        if (sequence) sequence->SetTimeScale(timeScale);
}

void BaseVisitorMover::Pause() {
    for (auto& sequence : {WalkSequence, StepSequence})
        if (sequence) sequence->Pause();
}

// Resumes a walk already built; the overload with a start position builds a new one.
void BaseVisitorMover::Play() {
    for (auto& sequence : {WalkSequence, StepSequence})
        if (sequence) sequence->Play();
}

// The sorting callback of a walk out captures a bare this, so the sequences must not run on after
// the mover.
void BaseVisitorMover::OnDestroy() {
    WalkSequence = Utils::TweenHelper::ResetSequence(WalkSequence, false);
    StepSequence = Utils::TweenHelper::ResetSequence(StepSequence, false);
}

void BaseVisitorMover::Prepare(engine::Vector3 startLocalPosition, VisitorViewPoolItem& figure) {
    // The mover is placed before the figure's world position is read, so a figure already under it
    // comes along, while one taken from another mover keeps its place through the change of
    // parent.
    GetTransform().SetLocalPosition(startLocalPosition);
    if (figure.Object() && Object()) {
        const engine::Vector3 world = figure.GetTransform().Position();
        figure.Object()->SetParent(Object());
        figure.GetTransform().SetPosition(world);
    }
    StepSequence = Utils::TweenHelper::ReplaceSequence(this, StepSequence, false);
    WalkSequence = Utils::TweenHelper::ReplaceSequence(this, WalkSequence, false);
}

void BaseVisitorMover::AppendSteps(float duration, float first, float second) {
    // Takes the last child as the figure, so nothing else may be added under the mover after it.
    auto* figure = Object() && !Object()->Children().empty() ? Object()->Children().back().get() : nullptr;
    if (!figure) return;
    // The ceiling of StepCount bobs; none when it is 0 or less.
    for (int k = 0; static_cast<float>(k) < StepCount; ++k) {
        // With a duration of 3 and 2 steps, half is 3 / 2 * 0.5 = 0.75, and the four tweens fill
        // the 3 seconds of the walk. A fractional step count overruns it: 2.5 gives three bobs of
        // 1.2, or 3.6 seconds.
        const float half = duration / StepCount * 0.5f;
        StepSequence->Append(LocalAxis(*figure, 1, first, half));
        StepSequence->Append(LocalAxis(*figure, 1, second, half));
    }
}

void VisitorComeInMover::Play(engine::Vector3 startLocalPosition, VisitorViewPoolItem& figure, bool isLeft,
                              float duration, CompleteAction completeAction) {
    Prepare(startLocalPosition, figure);
    AppendSteps(duration, MoveYDistance, 0);
    engine::Handle<engine::GameObject> handle = figure.Object() ? figure.Object()->GetHandle() : engine::Handle<engine::GameObject>{};
    WalkSequence->AppendCallback([handle, isLeft] {
        if (!handle) return;
        handle->SetActive(true);
        if (auto* view = handle->GetComponent<VisitorView>()) view->ShowEmotion(VisitorEmotionType::idle, isLeft);
        SetSorting(handle, -1);
    });
    // Local x 0 is the seat itself, whichever side the walk started from.
    auto walk = LocalAxis(*Object(), 0, 0, duration);
    walk->SetEase(WalkEase);
    WalkSequence->Append(walk);
    WalkSequence->AppendCallback([handle, completeAction = std::move(completeAction)] {
        SetSorting(handle, 0);
        if (completeAction) completeAction();
    });
}

void VisitorComeOutMover::Play(engine::Vector3 startLocalPosition, VisitorViewPoolItem& figure, bool isLeft,
                               float duration, CompleteAction completeAction) {
    Prepare(startLocalPosition, figure);
    // The same pause opens WalkSequence below; without it the figure would bob before it moves.
    StepSequence->AppendInterval(StartPause);
    AppendSteps(duration, 0, -MoveYDistance);
    // A reused mover was switched off at the end of its last walk.
    Object()->SetActive(true);
    engine::Handle<engine::GameObject> handle = figure.Object() ? figure.Object()->GetHandle() : engine::Handle<engine::GameObject>{};
    WalkSequence->AppendInterval(StartPause);
    WalkSequence->AppendCallback([this, handle] {
        // The offset is drawn when the pause ends, so layers follow the order in which figures set
        // off.
        const int offset = VisitorsHolder ? VisitorsHolder->CalculateComeOutLayerOffset() : 0;
        SetSorting(handle, offset - 100);
    });
    // From x 0 a left visitor goes to 2500 and a right one to -2500, the side opposite to where it
    // came in.
    const float end = GetTransform().LocalPosition().x + (isLeft ? Distance : -Distance);
    auto walk = LocalAxis(*Object(), 0, end, duration);
    walk->SetEase(WalkEase);
    WalkSequence->Append(walk);
    engine::Handle<engine::GameObject> self = Object()->GetHandle();
    WalkSequence->AppendCallback([handle, self, completeAction = std::move(completeAction)] {
        // Sorting is restored before completeAction hands the figure back, so its next user does
        // not inherit the low layer. The mover is switched off last.
        SetSorting(handle, 0);
        if (completeAction) completeAction();
        if (self) self->SetActive(false);
    });
}

}  // namespace Dozered::Kitchen::Visitor
