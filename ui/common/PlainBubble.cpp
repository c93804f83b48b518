/*
 * Shows a bubble by scaling it up from zero and hides it by scaling it back. Start has to run
 * before Show does anything, and _inTransit makes Show and Hide drop calls that come during a
 * tween instead of queueing them. Transit runs both directions, and its closing callback is what
 * settles _shown. With KeepInsideScreen set, SnapToScreenView corrects the position before the
 * showing tween and then on each Update while the bubble rests shown.
 */
#include "ui/common/PlainBubble.h"

#include <chrono>

#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Common::UI {

using Dozered::Utils::TweenHelper;

// Only the settings are copied: the copy starts hidden and uninitialised, with no tween and no
// position correction taken over from this bubble.
std::shared_ptr<engine::Component> PlainBubble::Clone() const {
    auto copy = std::make_shared<PlainBubble>();
    copy->ShownScale = ShownScale;
    copy->KeepInsideScreen = KeepInsideScreen;
    copy->Arrow = Arrow;
    return copy;
}

void PlainBubble::Start() {
    GetTransform().SetLocalScale({0, 0, 0});
    _initialised = true;
    if (KeepInsideScreen)
        if (auto* rect = Object()->GetComponent<engine::RectTransform>()) _rect = rect->HandleAs<engine::RectTransform>();
}

void PlainBubble::Show() {
    if (_inTransit || _shown || !_initialised) return;
    if (KeepInsideScreen) {
        // Measured at its full size.
        GetTransform().SetLocalScale(ShownScale);
        SnapToScreenView();
    }
    // Transit puts the scale back to zero at once, so the full size set above serves only the
    // measuring.
    Transit({0, 0, 0}, ShownScale, true);
}

void PlainBubble::Hide() {
    if (_inTransit || !_shown || !_initialised) return;
    Transit({1, 1, 1}, {0, 0, 0}, false);
}

// Until the callback runs, _shown keeps its old value: a bubble on its way out still counts as
// shown.
void PlainBubble::Transit(engine::Vector3 from, engine::Vector3 to, bool shownAfter) {
    _inTransit = true;
    GetTransform().SetLocalScale(from);
    TweenHelper::ResetSequence(_transit, false, false);
    _transit = TweenHelper::CreateSequence(this);
    _transit->Append(engine::tween::DOScale(GetTransform(), to, TransitionDuration));
    // The callback holds a handle instead of this, so it does nothing if the bubble is gone by the
    // time the tween ends.
    _transit->AppendCallback([handle = HandleAs<PlainBubble>(), shownAfter] {
        if (PlainBubble* bubble = handle.Get()) {
            bubble->_inTransit = false;
            bubble->_shown = shownAfter;
        }
    });
}

void PlainBubble::ShowThenHideAfterDelay(float startDelay, float hideDelay, engine::CancellationToken token) {
    ShowThenHide(startDelay, hideDelay, std::move(token)).Forget();
}

// The bubble may be destroyed during either wait, so it is reached through a handle after each.
// hideDelay counts from the start of the showing tween and has to outlast TransitionDuration, as
// Hide ignores a bubble still in transit.
engine::Task<> PlainBubble::ShowThenHide(float startDelay, float hideDelay, engine::CancellationToken token) {
    const engine::Handle<PlainBubble> self = HandleAs<PlainBubble>();
    auto first = engine::Delay(std::chrono::duration<double>(startDelay), engine::DelayType::GameTime, token);
    co_await first;
    if (PlainBubble* bubble = self.Get()) bubble->Show();
    auto second = engine::Delay(std::chrono::duration<double>(hideDelay), engine::DelayType::GameTime, token);
    co_await second;
    if (PlainBubble* bubble = self.Get()) bubble->Hide();
}

void PlainBubble::Update() {
    if (!_shown || _inTransit) return;
    // Only the first finger's touch-down hides the bubble, and the test above means that one made
    // during a transition does not count.
    for (const auto& touch : engine::input::InputSystem::Current().Touches())
        if (touch.fingerId == 0 && touch.phase == engine::input::TouchPhase::Began) {
            Hide();
            break;
        }
    // Hide sets _inTransit, so a bubble that has just begun to shrink is not measured at its
    // changing size.
    if (KeepInsideScreen && !_inTransit) SnapToScreenView();
}

void PlainBubble::OnDestroy() { _transit = TweenHelper::ResetSequence(_transit, false, false); }

// Screen pixels, y up: through the main camera, or as they are on an overlay
// canvas, whose world is the screen.
void PlainBubble::SnapToScreenView() {
    // Start fills _rect only when KeepInsideScreen is set by then; without it there is nothing to
    // measure.
    engine::RectTransform* rect = _rect.Get();
    if (!rect) return;
    auto* canvas = Object()->GetComponentInParent<engine::ui::Canvas>();
    if (canvas && canvas->RootCanvas()) canvas = canvas->RootCanvas();
    const engine::Camera* camera =
        canvas && canvas->GetRenderMode() == engine::ui::RenderMode::ScreenSpaceOverlay ? nullptr : engine::Camera::Main();
    if (!camera && !canvas) return;
    const auto toScreen = [camera](engine::Vector3 p) { return camera ? camera->WorldToScreenPoint(p) : p; };
    const auto toWorld = [camera](engine::Vector3 p) { return camera ? camera->ScreenToWorldPoint(p) : p; };
    engine::Transform& transform = GetTransform();
    // The uncorrected position has to come back first: measured from the corrected one, a bubble
    // would look inside the screen and never return to its own place once there is room. For an
    // arrow below the bubble in the tree, the opposite move cancels the one it inherits.
    engine::GameObject* arrow = Arrow.Get();
    // 1. Undo the last correction.
    transform.SetPosition(transform.Position() - _offset);
    if (arrow) arrow->GetTransform().SetPosition(arrow->GetTransform().Position() + _offset);
    const engine::Rect own = rect->GetRect();
    _lastSize = {own.width, own.height};
    // 2. Where the bubble and its corners are on the screen.
    _corners = rect->GetWorldCorners();  // lower left, upper left, upper right, lower right
    const engine::Vector3 position = transform.Position();
    const engine::Vector3 s = toScreen(position);
    const engine::Vector3 bottomLeft = toScreen({_corners[0].x, _corners[0].y, position.z});
    const engine::Vector3 bottomRight = toScreen({_corners[3].x, _corners[3].y, position.z});
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // On a screen 1000 wide, a right edge at 1040 gives dx = -40 and a left edge at -30 gives dx =
    // 30. The left edge is tested first, so it wins when both stick out.
    float dx = 0, dy = 0;
    if (bottomLeft.x < 0)
        dx = -bottomLeft.x;
    else if (bottomRight.x > width)
        dx = width - bottomRight.x;
    // Both vertical tests read the bottom edge: a bubble whose top sticks out
    // above the screen while its bottom is on it stays where it is.
    if (bottomLeft.y < 0)
        dy = -bottomLeft.y;
    else if (bottomRight.y > height)
        dy = height - bottomRight.y;
    // 3. Back to the world on the bubble's plane, the arrow staying put.
    engine::Vector3 target = toWorld({s.x + dx, s.y + dy, s.z});
    // The way through the camera may change the depth a little, and the bubble must stay on its
    // plane.
    target.z = position.z;
    _offset = target - position;
    if (arrow) arrow->GetTransform().SetPosition(arrow->GetTransform().Position() - _offset);
    transform.SetPosition(target);
}

}  // namespace Dozered::Common::UI
