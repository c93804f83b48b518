/*
 * Shows one tutorial step over the game: a dark screen with holes at the targets, and a ring, a
 * pointing hand and a click area at each hole, plus a text bubble and a skip button. Show reads
 * the handler's current step, clears what the last step left, places a hole per target and hands
 * the same hole state to the three markers. LateUpdate places them again when the screen size
 * changes, and Hide undoes it all. Taps inside a click area pass through the overlay, and the
 * others go to the handler. TutorialViewTemplate builds the object tree whose child names the view
 * looks up.
 */
#include "tutorial/view/TutorialView.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "core/state/GameState.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "foundation/logging/Log.h"
#include "tutorial/handler/BaseTutorialHandler.h"
#include "tutorial/manager/TutorialsManager.h"
#include "tutorial/view/HoleScreenView.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Tutorial::View {

namespace {

using Common::HoleScreen::HoleAnchor;
using Common::HoleScreen::HoleScreenState;

// Compares the squared length, so a vector shorter than 0.00001 counts as zero and no square root
// is needed.
bool IsZero(engine::Vector2 v) { return v.x * v.x + v.y * v.y < 1e-10f; }

// Turns a hole's anchor into a normalised point of the parent, where (0, 0) is the lower left
// corner and (1, 1) the upper right. A value outside the three cases gives the lower left corner.
engine::Vector2 AnchorPoint(HoleAnchor anchor) {
    switch (anchor) {
        case HoleAnchor::Center: return {0.5f, 0.5f};
        case HoleAnchor::Left: return {0, 0.5f};
        case HoleAnchor::Right: return {1, 0.5f};
    }
    return {0, 0};
}

engine::World& World() { return engine::Engine::Current().GetWorld(); }

// A ring round a hole, swept in clockwise from the top as far as its fill.
class TutorialRing : public engine::ui::Graphic {
public:
    float Fill = 1;
    float Thickness = 7;
    void PopulateDrawItems(engine::ui::GraphicContext& context, engine::Rect rect) const override {
        // The segment count follows the fill so the steps keep about the same angle: 64 for a full
        // ring, 16 for a quarter. At least one is kept, since the count is a divisor below.
        const int segments = std::max(1, static_cast<int>(64 * Fill));
        if (Fill <= 0) return;
        const engine::Color color = DrawnColor();
        const float cx = rect.x + rect.width / 2, cy = rect.y + rect.height / 2;
        // The inner edge falls exactly on the rectangle's inscribed circle and the thickness grows
        // outwards, so the ring leaves the hole itself uncovered. For a 92 wide box the radii are
        // 46 and 53.
        const float outer = std::min(rect.width, rect.height) / 2 + Thickness;
        const float inner = outer - Thickness;
        std::vector<engine::render::MeshVertex> vertices;
        std::vector<int> indices;
        for (int i = 0; i <= segments; ++i) {
            // Starts at a quarter turn (the top) and subtracts, which runs clockwise. With Fill
            // 0.25 the last angle is 0, the rightmost point.
            const float a = std::numbers::pi_v<float> / 2 - 2 * std::numbers::pi_v<float> * Fill * i / segments;
            vertices.push_back({{cx + std::cos(a) * outer, cy + std::sin(a) * outer}, color, {0, 0}});
            vertices.push_back({{cx + std::cos(a) * inner, cy + std::sin(a) * inner}, color, {0, 0}});
            if (i > 0) {
                // Each step adds an outer and an inner vertex, so b is the current outer one and b
                // - 2 and b - 1 are the previous pair. Two triangles join the pairs; at i = 1 they
                // use vertices 0 to 3.
                const int b = 2 * i;
                indices.insert(indices.end(), {b - 2, b - 1, b, b - 1, b + 1, b});
            }
        }
        context.Submit(context.MeshOver(*this, rect, vertices, std::move(indices)));
    }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<TutorialRing>(*this); }
};

// A pointing hand: an arrow whose tip is the rectangle's upper left corner, outlined.
class TutorialPointer : public engine::ui::Graphic {
public:
    void PopulateDrawItems(engine::ui::GraphicContext& context, engine::Rect rect) const override {
        const engine::Color fill = DrawnColor();
        // The outline takes its alpha from the fill, so both parts of the hand fade together.
        const engine::Color outline = engine::Color{0.1f, 0.08f, 0.06f, fill.a};
        const float l = rect.x, t = rect.y + rect.height, w = rect.width, h = rect.height;
        auto shape = [&](float grow, engine::Color color, std::vector<engine::render::MeshVertex>& v,
                         std::vector<int>& idx) {
            // Indices count from the vertices already in the list, so the second call refers to
            // its own seven points, 7 to 13, and not to those of the first.
            const int b = static_cast<int>(v.size());
            // tip, right barb, inner right, stem right, stem left, inner left, left barb
            const std::vector<engine::Vector2> points{
                {l - grow, t + grow},          {l + w * 0.62f + grow, t - h * 0.5f},
                {l + w * 0.36f, t - h * 0.5f}, {l + w * 0.62f + grow, t - h - grow},
                {l + w * 0.42f - grow, t - h - grow}, {l + w * 0.20f, t - h * 0.62f},
                {l - grow, t - h * 0.75f - grow}};
            for (const auto& p : points) v.push_back({p, color, {0, 0}});
            // The first three triangles make the head and the last two the stem. They share points
            // 2 and 5, where the stem meets the head.
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 5, b, b + 5, b + 6, b + 2, b + 3, b + 4, b + 2,
                                   b + 4, b + 5});
        };
        std::vector<engine::render::MeshVertex> vertices;
        std::vector<int> indices;
        // The shape enlarged by 4 goes in first and the plain one after it, so the fill covers the
        // middle and only a dark rim is left.
        shape(4, outline, vertices, indices);
        shape(0, fill, vertices, indices);
        context.Submit(context.MeshOver(*this, rect, vertices, std::move(indices)));
    }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<TutorialPointer>(*this); }
};

// Takes the absolute value before choosing the sign, so the result doesn't depend on an earlier
// mirroring: a reused marker at scale -1 goes back to 1 when mirroring is off, and stays at -1
// when it is on.
engine::Vector3 Mirrored(engine::Vector3 scale, bool mirrorX, bool mirrorY) {
    return {mirrorX ? -std::fabs(scale.x) : std::fabs(scale.x), mirrorY ? -std::fabs(scale.y) : std::fabs(scale.y),
            scale.z};
}

}  // namespace

// ---- markers

bool BaseTutorialCursorView::IsActive() const { return Object() && Object()->ActiveInHierarchy(); }
void BaseTutorialCursorView::Hide() {
    if (Object()) Object()->SetActive(false);
}
void BaseTutorialCursorView::Destroy() {
    if (Object()) World().Destroy(*Object());
}
engine::RectTransform* BaseTutorialCursorView::Rect() {
    return Object() ? Object()->GetComponent<engine::RectTransform>() : nullptr;
}

// Both anchors are set to one point, so the marker keeps its own size and its position is measured
// from that point of the parent. The hole's position and anchor belong together; changing one
// alone would shift the marker.
void BaseTutorialCursorView::SetupRectTransformState(const HoleScreenState& hole, engine::Vector2 offset) {
    auto* rect = Rect();
    if (!rect) return;
    const engine::Vector2 anchor = AnchorPoint(hole.Anchor);
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetAnchoredPosition(hole.AnchoredPosition + offset);
}

TutorialCircleView::~TutorialCircleView() = default;

// Gives the copy no tween: a running _sequence stays with the original, whose ring it drives, and
// the copy gets its own in Setup.
std::shared_ptr<engine::Component> TutorialCircleView::Clone() const {
    auto copy = std::make_shared<TutorialCircleView>();
    return copy;
}

void TutorialCircleView::OnDestroy() {
    if (_sequence) _sequence->Kill();
    _sequence.reset();
}

// Places the ring on the hole and starts its sweep. A zero hole returns before the activation and
// starts no sweep. The scale applies to the whole ring, so its thickness grows with the hole.
void TutorialCircleView::Setup(const HoleScreenState& hole) {
    GetTransform().SetLocalScale({hole.Scale.x, hole.Scale.y, 0});
    SetupRectTransformState(hole, {0, 0});
    if (IsZero(hole.Scale)) return;
    Object()->SetActive(true);
    auto* ring = Object()->GetComponent<TutorialRing>();
    if (!ring) return;
    ring->Fill = 0;
    // The earlier sweep is killed first, or two tweens would write Fill of the same ring at once.
    if (_sequence) _sequence->Kill();
    // The tween holds a handle and not a pointer, because the ring can be destroyed while the
    // tween runs. The getter then reports 1, the end value, and the setter does nothing.
    engine::Handle<TutorialRing> handle = ring->HandleAs<TutorialRing>();
    _sequence = engine::tween::To([handle] { return handle ? handle->Fill : 1.0f; },
                                  [handle](float v) {
                                      if (handle) handle->Fill = v;
                                  },
                                  1.0f, 1.0f);
}

void TutorialClickRect::Setup(const HoleScreenState& hole) {
    Object()->SetActive(true);
    SetupRectTransformState(hole, {0, 0});
    GetTransform().SetLocalScale({hole.Scale.x, hole.Scale.y, 0});
}

// Tests a screen point against the rectangle as it now lies on the screen, edges included. A
// hidden click area matches nothing, so template areas left over from an earlier step let no tap
// through.
bool TutorialClickRect::IsClickInRect(engine::Vector2 screenPoint) const {
    if (!IsActive()) return false;
    const auto* rect = Object()->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*rect);
    return screenPoint.x >= box.x && screenPoint.x <= box.x + box.width && screenPoint.y >= box.y &&
           screenPoint.y <= box.y + box.height;
}

void TutorialCursorView::Setup(const Settings::TutorialCursorState& cursor, const HoleScreenState& hole) {
    // The hand shows only if the step enables it and the hole has a size. Otherwise it stays
    // inactive, and GetOrCreateView can hand the same object out for the next target.
    Object()->SetActive(cursor.Enable && !IsZero(hole.Scale));
    GetTransform().SetLocalScale(Mirrored(GetTransform().LocalScale(), cursor.MirrorX, false));
    SetupRectTransformState(hole, cursor.Offset);
}

// ---- bubble

TutorialBubbleView::TutorialBubbleView() = default;
TutorialBubbleView::~TutorialBubbleView() = default;
// Copies the mirroring but not the hint timer, whose callback is bound to the original bubble. The
// copy has no timer until its own Setup.
TutorialBubbleView::TutorialBubbleView(const TutorialBubbleView& other)
    : engine::Component(other), _mirrorX(other._mirrorX), _mirrorY(other._mirrorY) {}

engine::GameObject* TutorialBubbleView::Child(const std::string& path) const {
    return Object() ? Object()->FindChild(path) : nullptr;
}

// Applies a step's bubble settings and restarts the wait for the hint. It can run again on the
// same bubble, so each part either overwrites the last step's value or deliberately keeps it.
void TutorialBubbleView::Setup(const Settings::TutorialBubbleState& state) {
    Object()->SetActive(state.Enable);
    if (auto* rect = Object()->GetComponent<engine::RectTransform>()) {
        rect->SetAnchorMin(state.AnchorMin);
        rect->SetAnchorMax(state.AnchorMax);
        rect->SetAnchoredPosition(state.AnchoredPosition);
    }
    // A zero BubbleSize keeps the size the body has now, be it the template's 760 by 190 or one
    // set by an earlier step.
    auto* body = Child("BubbleRoot");
    if (body && !IsZero(state.BubbleSize))
        if (auto* rect = body->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(state.BubbleSize);
    _mirrorX = state.MirrorX;
    _mirrorY = state.MirrorY;
    GetTransform().SetLocalScale(Mirrored(GetTransform().LocalScale(), _mirrorX, _mirrorY));
    // The text reads the right way round in a mirrored bubble.
    if (auto* text = Child("BubbleRoot/Text"))
        text->GetTransform().SetLocalScale(Mirrored(text->GetTransform().LocalScale(), _mirrorX, _mirrorY));
    // The hint starts hidden at each step and appears when the timer below calls ShowBubbleHint.
    if (auto* hint = Child("BubbleRoot/BubbleHint")) {
        hint->SetActive(false);
        if (auto* rect = hint->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(state.BubbleHintState.Offset);
    }
    // Stops the last step's timer before it is replaced, so that its delay can't bring up the hint
    // of the new step.
    if (_asyncUpdater) _asyncUpdater->Stop();
    // Stands for a time that isn't reached in practice. It is used as the delay when the step has
    // no hint, so the timer can be created and started the same way in both cases.
    constexpr float Never = std::numeric_limits<float>::max();
    // The timer's callback goes through a handle, so it does nothing once the bubble is destroyed.
    engine::Handle<TutorialBubbleView> self = HandleAs<TutorialBubbleView>();
    _asyncUpdater = std::make_unique<QF::Utils::AsyncUpdater::IntervalAsyncUpdater>(
        [self] {
            if (self) self->ShowBubbleHint();
        },
        Never, state.BubbleHint ? state.BubbleHintState.ShowDelay : Never);
    _asyncUpdater->Start();
}

void TutorialBubbleView::SetText(const std::string& value) {
    if (auto* text = Child("BubbleRoot/Text"))
        if (auto* label = text->GetComponent<engine::ui::Text>()) label->SetText(value);
}

// Returns a reference, so a missing text object or label yields a static empty string that
// outlives the call.
const std::string& TutorialBubbleView::Text() const {
    static const std::string none;
    if (auto* text = Child("BubbleRoot/Text"))
        if (auto* label = text->GetComponent<engine::ui::Text>()) return label->GetText();
    return none;
}

// A null sprite hides the whole character, and another one shows it. The null test has to come
// before the sprite is moved into the image.
void TutorialBubbleView::SetupSprite(std::shared_ptr<const engine::Sprite> sprite) {
    if (auto* root = Child("BubbleRoot/CharacterRoot")) {
        root->SetActive(sprite != nullptr);
        if (auto* image = root->FindChild("CharacterImage"))
            if (auto* graphic = image->GetComponent<engine::ui::Image>()) graphic->SetSprite(std::move(sprite));
    }
}

void TutorialBubbleView::Hide() {
    if (Object()) Object()->SetActive(false);
    if (_asyncUpdater) _asyncUpdater->Stop();
}

// Serves as the timer's callback. It stops the timer after the first call, so the hint is shown
// once per Setup.
void TutorialBubbleView::ShowBubbleHint() {
    if (auto* hint = Child("BubbleRoot/BubbleHint")) hint->SetActive(true);
    if (_asyncUpdater) _asyncUpdater->Stop();
}

// Looks at the whole hierarchy: a hint switched on inside a hidden bubble counts as not shown.
bool TutorialBubbleView::IsHintShown() const {
    auto* hint = Child("BubbleRoot/BubbleHint");
    return hint && hint->ActiveInHierarchy();
}

bool TutorialBubbleView::IsCharacterShown() const {
    auto* root = Child("BubbleRoot/CharacterRoot");
    return root && root->ActiveInHierarchy();
}

// Hides the template markers and the bubble but leaves the hole screen as Show set it up.
void EmptyTutorialView::Init(TutorialView& view, Handler::BaseTutorialHandler&) {
    if (auto* c = view.Cursor()) c->Hide();
    if (auto* c = view.Circle()) c->Hide();
    if (auto* c = view.ClickRect()) c->Hide();
    if (auto* b = view.Bubble()) b->Hide();
}

// ---- overlay

TutorialView::~TutorialView() = default;

// Looks the child up by name at each call, so the names must match those given in
// TutorialViewTemplate::Create. A missing child or component gives null.
template <class T>
T* TutorialView::Part(const char* name) const {
    if (!Object()) return nullptr;
    auto* child = Object()->FindChild(name);
    return child ? child->GetComponent<T>() : nullptr;
}

Common::HoleScreen::HoleScreenView* TutorialView::HoleScreen() const {
    return Part<Common::HoleScreen::HoleScreenView>("HoleScreen");
}
TutorialCircleView* TutorialView::Circle() const { return Part<TutorialCircleView>("Circle"); }
TutorialCursorView* TutorialView::Cursor() const { return Part<TutorialCursorView>("Cursor"); }
TutorialClickRect* TutorialView::ClickRect() const { return Part<TutorialClickRect>("ClickRect"); }
TutorialBubbleView* TutorialView::Bubble() const { return Part<TutorialBubbleView>("Bubble"); }
engine::GameObject* TutorialView::SkipButton() const { return Object() ? Object()->FindChild("SkipButton") : nullptr; }

float TutorialView::SkipButtonAlpha() const {
    auto* button = SkipButton();
    auto* group = button ? button->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    return group ? group->Alpha() : 0.0f;
}

bool TutorialView::IsActive() const { return Object() && Object()->ActiveInHierarchy(); }

// Picks a marker that isn't in use: the template first, then an inactive copy, and only then a new
// copy beside the template. With two visible holes the first takes the template and the second a
// copy. In use means active in the hierarchy, so the overlay must be active before this is called,
// and the template must exist.
template <class T>
T& TutorialView::GetOrCreateView(T& templateView, std::vector<engine::Handle<T>>& copies) {
    if (!templateView.IsActive()) return templateView;
    for (auto& copy : copies)
        if (copy && !copy->IsActive()) return *copy;
    engine::GameObject& made = World().Instantiate(*templateView.Object(), templateView.Object()->Parent());
    T* view = made.GetComponent<T>();
    copies.push_back(view->template HandleAs<T>());
    return *view;
}

TutorialCircleView& TutorialView::GetOrCreateCircle() { return GetOrCreateView(*Circle(), _createdCircles); }
TutorialCursorView& TutorialView::GetOrCreateCursor() { return GetOrCreateView(*Cursor(), _createdCursors); }
TutorialClickRect& TutorialView::GetOrCreateClickRect() { return GetOrCreateView(*ClickRect(), _createdClickRects); }

// Destroys the copies and hides the templates, so the next step starts with the templates free.
// The placed holes go too, since they hold handles to these markers, and LateUpdate then has
// nothing to follow.
void TutorialView::ClearMarkers() {
    auto destroy = [](auto& copies) {
        for (auto& copy : copies)
            if (copy) copy->Destroy();
        copies.clear();
    };
    destroy(_createdCursors);
    destroy(_createdCircles);
    destroy(_createdClickRects);
    _placedHoles.clear();
    if (auto* c = Cursor()) c->Hide();
    if (auto* c = Circle()) c->Hide();
    if (auto* c = ClickRect()) c->Hide();
}

// The custom view gets its DeInit while its object still exists, and the object is destroyed after
// that. Without a handler DeInit is skipped, but the object goes all the same.
void TutorialView::DropCustomView(Handler::BaseTutorialHandler* handler) {
    if (auto* custom = _customTutorialViewInstance.Get()) {
        if (handler) custom->DeInit(*this, *handler);
        if (custom->Object()) World().Destroy(*custom->Object());
    }
    _customTutorialViewInstance.Reset();
}

void TutorialView::Show(Handler::BaseTutorialHandler& handler, const std::vector<const engine::Transform*>& targets) {
    const auto settings = handler.GetTutorialSettings();
    const int index = handler.CurrentStepIndex();
    // Leaves before anything is changed, so a handler without a valid step keeps the present
    // picture on the screen.
    if (!settings || index < 0 || index >= static_cast<int>(settings->TutorialSteps.size())) return;
    _currentHandler = &handler;
    // Holding the settings keeps the step pointer below valid, as it points into their list of
    // steps.
    _tutorialSettings = settings;
    _tutorialStep = &settings->TutorialSteps[static_cast<size_t>(index)];
    const Settings::TutorialStep& step = *_tutorialStep;

    DropCustomView(&handler);
    ClearMarkers();
    // Must come before the markers are handed out: under an inactive overlay a marker in use would
    // look free, and every target would be given the template.
    Object()->SetActive(true);
    // The holes are placed from where the targets and the overlay are now.
    engine::ui::Canvas::ForceUpdateCanvases();

    if (auto* bubble = Bubble()) {
        bubble->Setup(step.Bubble);
        if (step.Bubble.Enable) {
            bubble->SetText(handler.GetTextForBubble());
            bubble->SetupSprite(nullptr);
        }
    }
    auto* holes = HoleScreen();
    if (holes) holes->ClearHoles();
    for (size_t k = 0; k < targets.size(); ++k) {
        Settings::TutorialHoleScreenState state;
        // A target without settings is logged and goes on with a default state, so the targets
        // after it still match their own entries.
        if (step.HoleScreens.size() < k + 1) {
            QF::Utils::Logger::Log::TraceError(
                DarividIvuDov::Tutorial, "[" + settings->TutorialName() + "][Step[" + std::to_string(index) +
                                             "]] TutorialHoleScreenState not found for target[" + std::to_string(k) +
                                             "] ");
        } else {
            state = step.HoleScreens[k];
        }
        if (!holes) continue;
        const HoleScreenState hole = holes->SetupHole(targets[k], state.HoleScale, state.HoleOffset, state.IgnoreCanvasScale);
        PlacedHole placed;
        // hasTarget tells a hole made without a target from one whose target has since been
        // destroyed. The handle is empty in both cases, but FollowTargets treats them differently.
        if (targets[k]) {
            placed.target = const_cast<engine::GameObject&>(targets[k]->Object()).GetHandle();
            placed.hasTarget = true;
        }
        placed.state = state;
        auto& circle = GetOrCreateCircle();
        circle.Setup(hole);
        placed.circle = circle.HandleAs<TutorialCircleView>();
        auto& cursor = GetOrCreateCursor();
        cursor.Setup(state.Cursor, hole);
        placed.cursor = cursor.HandleAs<TutorialCursorView>();
        auto& clickRect = GetOrCreateClickRect();
        clickRect.Setup(hole);
        placed.clickRect = clickRect.HandleAs<TutorialClickRect>();
        // One entry is added for each SetupHole call, in the same order, because FollowTargets
        // pairs these entries with HoleScreens by index.
        _placedHoles.push_back(std::move(placed));
    }
    // The size the holes were placed for; LateUpdate compares the screen with it.
    _placedWidth = engine::Screen::Width();
    _placedHeight = engine::Screen::Height();
    if (holes) holes->SetupBackground(step.EnableDarkBackground);
    HideSkipButton();
    // The custom view comes last, so its Init finds the holes, markers and bubble in place and can
    // change them.
    if (step.UseCustomView && step.CustomTutorialView) {
        engine::GameObject& made = World().Instantiate(*step.CustomTutorialView, Object());
        if (auto* custom = made.GetComponent<BaseCustomTutorialView>()) {
            _customTutorialViewInstance = custom->HandleAs<BaseCustomTutorialView>();
            custom->Init(*this, handler);
        }
    }
}

// Only a new screen size causes the holes to be placed again. A target that moves while the size
// stays the same isn't followed.
void TutorialView::LateUpdate() {
    if (_placedHoles.empty()) return;
    if (engine::Screen::Width() == _placedWidth && engine::Screen::Height() == _placedHeight) return;
    FollowTargets();
}

void TutorialView::FollowTargets() {
    // Stored before the early return below, so each change of size is handled once and not on
    // every frame.
    _placedWidth = engine::Screen::Width();
    _placedHeight = engine::Screen::Height();
    auto* holes = HoleScreen();
    if (!holes) return;
    // The overlay and the targets laid out for the new screen first.
    engine::ui::Canvas::ForceUpdateCanvases();
    // Uses PlaceHole and writes the result over the old entry, as SetupHole would add another
    // hole. The markers are moved directly instead of through their Setup, which would restart the
    // ring's sweep. Inactive markers are left alone.
    for (size_t k = 0; k < _placedHoles.size() && k < holes->HoleScreens.size(); ++k) {
        const PlacedHole& placed = _placedHoles[k];
        // A target gone since keeps its hole where it was.
        if (placed.hasTarget && !placed.target) continue;
        const engine::Transform* target = placed.hasTarget ? &placed.target->GetTransform() : nullptr;
        const HoleScreenState hole =
            holes->PlaceHole(target, placed.state.HoleScale, placed.state.HoleOffset, placed.state.IgnoreCanvasScale);
        holes->HoleScreens[k] = hole;
        if (auto* circle = placed.circle.Get(); circle && circle->IsActive()) {
            circle->GetTransform().SetLocalScale({hole.Scale.x, hole.Scale.y, 0});
            circle->SetupRectTransformState(hole, {0, 0});
        }
        if (auto* cursor = placed.cursor.Get(); cursor && cursor->IsActive())
            cursor->SetupRectTransformState(hole, placed.state.Cursor.Offset);
        if (auto* clickRect = placed.clickRect.Get(); clickRect && clickRect->IsActive()) {
            clickRect->GetTransform().SetLocalScale({hole.Scale.x, hole.Scale.y, 0});
            clickRect->SetupRectTransformState(hole, {0, 0});
        }
    }
    // The entries were replaced directly in the list, so the drawn holes have to be brought up to
    // date here.
    holes->UpdateHoleMaterial();
}

// Returns the overlay to its idle state. The custom view is dropped before _currentHandler is
// cleared, since its DeInit needs the handler.
void TutorialView::Hide() {
    ClearMarkers();
    if (auto* bubble = Bubble()) {
        bubble->SetupSprite(nullptr);
        bubble->Hide();
    }
    if (Object()) Object()->SetActive(false);
    DropCustomView(_currentHandler);
    _tutorialSettings.reset();
    _tutorialStep = nullptr;
    _currentHandler = nullptr;
    HideSkipButton();
}

// Fades the button in from its present alpha, which HideSkipButton has set to 0. Called again
// during a fade, it goes on from the alpha reached so far.
void TutorialView::ShowSkipButton() {
    if (_fadeSkipButtonTween) _fadeSkipButtonTween->Kill();
    auto* button = SkipButton();
    if (!button) return;
    button->SetActive(true);
    if (auto* b = button->GetComponent<engine::ui::Button>()) {
        // Removes the old listener first, so that showing the button twice doesn't make one press
        // count twice.
        b->RemoveAllListeners();
        b->AddListener([this] { PressSkipButton(); });
    }
    auto* group = button->GetComponent<engine::ui::CanvasGroup>();
    if (!group) return;
    engine::Handle<engine::ui::CanvasGroup> handle = group->HandleAs<engine::ui::CanvasGroup>();
    _fadeSkipButtonTween = engine::tween::To([handle] { return handle ? handle->Alpha() : 1.0f; },
                                             [handle](float v) {
                                                 if (handle) handle->SetAlpha(v);
                                             },
                                             1.0f, 0.5f);
}

// After Hide there is no handler, and then only the manager is called.
void TutorialView::PressSkipButton() {
    if (auto* handler = _currentHandler) handler->TryCompleteTutorial(true);
    if (auto manager = Core::State::GameState::TryGetManager<Manager::TutorialsManager>(false))
        manager->KillOtherViews();
}

// Kills the fade before the alpha is reset, as a running tween would raise it again. Alpha 0 is
// the start for the next ShowSkipButton.
void TutorialView::HideSkipButton() {
    if (_fadeSkipButtonTween) _fadeSkipButtonTween->Kill();
    _fadeSkipButtonTween.reset();
    auto* button = SkipButton();
    if (!button) return;
    button->SetActive(false);
    if (auto* group = button->GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(0);
    if (auto* b = button->GetComponent<engine::ui::Button>()) b->RemoveAllListeners();
}

void TutorialView::OnPointerClick(const engine::input::PointerEventData&) {
    if (_currentHandler) _currentHandler->OnTutorialScreenTap();
}

// False means the overlay doesn't take the point, so a tap in a click area reaches the target
// under it. Both the template area and its copies are asked, since each hole has its own.
bool TutorialView::IsRaycastLocationValid(engine::Vector2 screenPoint) const {
    if (auto* rect = ClickRect(); rect && rect->IsClickInRect(screenPoint)) return false;
    for (const auto& copy : _createdClickRects)
        if (copy && copy->IsClickInRect(screenPoint)) return false;
    return true;
}

// ---- template

namespace {

// The local pointer ends with this function, so the returned reference relies on the parent to
// keep the child alive.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
    auto child = engine::GameObject::CreateTemplate(name);
    child->SetParent(&parent);
    return *child;
}

engine::RectTransform& Box(engine::GameObject& object, engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f}) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetSizeDelta(size);
    return rect;
}

// With the anchors in opposite corners the size delta is added to the parent's size, so zero fills
// it exactly. Callers set a negative delta afterwards to get a margin.
void Stretch(engine::RectTransform& rect) {
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

// The text shrinks to fit its box, from the given size down to 18, so size should be at least 18.
// It takes no pointer events, which leaves the skip button's taps to the button.
engine::ui::Text& Label(engine::GameObject& object, const std::string& text, float size, engine::Color color) {
    auto& label = object.AddComponent<engine::ui::Text>();
    label.SetText(text);
    label.SetColor(color);
    auto& s = label.Label().EditSettings();
    s.fontSize = size;
    s.bold = true;
    s.hAlign = engine::render::HorizontalAlign::Center;
    s.vAlign = engine::render::VerticalAlign::Middle;
    s.wordWrap = true;
    s.autoSize = true;
    s.minSize = 18;
    s.maxSize = size;
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

std::shared_ptr<engine::GameObject> TutorialViewTemplate::Create() {
    auto root = engine::GameObject::CreateTemplate("TutorialView");
    Stretch(root->AddComponent<engine::RectTransform>());
    auto& canvas = root->AddComponent<engine::ui::Canvas>();
    canvas.SetRenderMode(engine::ui::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(SortingOrder);
    auto& scaler = root->AddComponent<engine::ui::CanvasScaler>();
    scaler.SetUiScaleMode(engine::ui::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1920, 1080});
    scaler.SetScreenMatchMode(engine::ui::ScreenMatchMode::MatchWidthOrHeight);
    // Matching 1 scales by height alone, so the canvas is 1080 units high on every screen: a
    // height of 2160 gives scale 2. HoleSize below counts on this.
    scaler.SetMatchWidthOrHeight(1);
    root->AddComponent<TutorialView>();

    // Stops every tap the view's filter does not let through.
    Child(*root, "Blocker").AddComponent<engine::ui::InputBlocker>();

    auto& holes = Child(*root, "HoleScreen");
    Stretch(holes.AddComponent<engine::RectTransform>());
    holes.AddComponent<Common::HoleScreen::HoleScreenView>();

    // A hole of scale 1 is 0.085 of the screen's height across: 92 of 1080.
    constexpr float HoleSize = 0.085f * 1080;
    auto& circle = Child(*root, "Circle");
    Box(circle, {HoleSize, HoleSize});
    circle.AddComponent<TutorialCircleView>();
    auto& ring = circle.AddComponent<TutorialRing>();
    ring.SetColor(engine::Color::FromBytes(255, 206, 72));
    ring.SetRaycastTarget(false);
    // The markers start inactive, which is how GetOrCreateView knows that a template is free.
    circle.SetActive(false);

    auto& click = Child(*root, "ClickRect");
    Box(click, {HoleSize, HoleSize});
    click.AddComponent<TutorialClickRect>();
    click.SetActive(false);

    auto& cursor = Child(*root, "Cursor");
    auto& cursorRect = Box(cursor, {70, 96});
    // The pivot is the upper left corner, where the hand's tip is. The tip therefore lands on the
    // anchored position, and mirroring turns the hand about its tip.
    cursorRect.SetPivot({0, 1});
    cursor.AddComponent<TutorialCursorView>();
    auto& pointer = cursor.AddComponent<TutorialPointer>();
    pointer.SetColor(engine::Color::FromBytes(255, 250, 240));
    pointer.SetRaycastTarget(false);
    cursor.SetActive(false);

    auto& bubble = Child(*root, "Bubble");
    // Only a point for position and mirroring; the visible size is that of BubbleRoot, which Setup
    // can change.
    Box(bubble, {0, 0});
    bubble.AddComponent<TutorialBubbleView>();
    auto& body = Child(bubble, "BubbleRoot");
    Box(body, {760, 190});
    auto& frame = body.AddComponent<engine::ui::Image>();
    frame.SetColor(engine::Color::FromBytes(92, 58, 30));
    frame.SetRaycastTarget(false);
    auto& inner = Child(body, "Paper");
    auto& innerRect = inner.AddComponent<engine::RectTransform>();
    Stretch(innerRect);
    // Leaves a rim of the frame visible: in a 760 by 190 body the paper is 748 by 178.
    innerRect.SetSizeDelta({-12, -12});
    auto& paper = inner.AddComponent<engine::ui::Image>();
    paper.SetColor(engine::Color::FromBytes(255, 246, 222));
    paper.SetRaycastTarget(false);
    auto& character = Child(body, "CharacterRoot");
    Box(character, {150, 150}, {0, 0.5f}).SetAnchoredPosition({-80, 0});
    auto& face = Child(character, "CharacterImage");
    Stretch(face.AddComponent<engine::RectTransform>());
    face.AddComponent<engine::ui::Image>().SetRaycastTarget(false);
    character.SetActive(false);
    auto& text = Child(body, "Text");
    auto& textRect = text.AddComponent<engine::RectTransform>();
    Stretch(textRect);
    // Keeps the text off the edges: 712 by 162 in a body of the default size.
    textRect.SetSizeDelta({-48, -28});
    Label(text, "", 40, engine::Color::FromBytes(70, 44, 24));
    auto& hint = Child(body, "BubbleHint");
    Box(hint, {34, 34}, {1, 0}).SetAnchoredPosition({-28, 26});
    auto& hintMark = hint.AddComponent<engine::ui::Image>();
    hintMark.SetColor(engine::Color::FromBytes(236, 120, 38));
    hintMark.SetRaycastTarget(false);
    hint.SetActive(false);
    bubble.SetActive(false);

    auto& skip = Child(*root, "SkipButton");
    Box(skip, {220, 84}, {1, 1}).SetAnchoredPosition({-150, -70});
    skip.AddComponent<engine::ui::Image>().SetColor(engine::Color::FromBytes(58, 120, 196));
    skip.AddComponent<engine::ui::Button>();
    skip.AddComponent<engine::ui::CanvasGroup>().SetAlpha(0);
    auto& skipLabel = Child(skip, "Label");
    Stretch(skipLabel.AddComponent<engine::RectTransform>());
    Label(skipLabel, "SKIP", 40, engine::Color::White());
    skip.SetActive(false);
    return root;
}

}  // namespace Dozered::Tutorial::View
