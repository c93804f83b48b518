#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/codecs/HoleScreenState.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RaycastFilter.h"
#include "tutorial/settings/TutorialSettings.h"

namespace engine {
class GameObject;
class RectTransform;
class Sprite;
namespace tween {
class Tween;
}
namespace ui {
class Text;
}
}  // namespace engine

namespace QF::Utils::AsyncUpdater {
class IntervalAsyncUpdater;
}

namespace Dozered::Common::HoleScreen {
class HoleScreenView;
}

namespace Dozered::Tutorial::Handler {
class BaseTutorialHandler;
}

namespace Dozered::Tutorial::View {

class TutorialView;

// The base of the three markers placed at a hole.
class BaseTutorialCursorView : public engine::Component {
public:
    bool IsActive() const;
    void Hide();
    void Destroy();
    // Anchored at the hole's anchor point, at its position plus `offset`.
    void SetupRectTransformState(const Common::HoleScreen::HoleScreenState& hole, engine::Vector2 offset);

protected:
    engine::RectTransform* Rect();
};

// A ring drawn round the hole that sweeps in over a second.
class TutorialCircleView : public BaseTutorialCursorView {
public:
    ~TutorialCircleView() override;
    void Setup(const Common::HoleScreen::HoleScreenState& hole);
    std::shared_ptr<engine::Component> Clone() const override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<engine::tween::Tween> _sequence;
};

// Where taps pass through the overlay to the game.
class TutorialClickRect : public BaseTutorialCursorView {
public:
    void Setup(const Common::HoleScreen::HoleScreenState& hole);
    // Active and holding the screen point.
    bool IsClickInRect(engine::Vector2 screenPoint) const;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<TutorialClickRect>(*this); }
};

// The pointing hand at a hole.
class TutorialCursorView : public BaseTutorialCursorView {
public:
    void Setup(const Settings::TutorialCursorState& cursor, const Common::HoleScreen::HoleScreenState& hole);
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<TutorialCursorView>(*this); }
};

// The text bubble with its hint mark and character picture.
class TutorialBubbleView : public engine::Component {
public:
    TutorialBubbleView();
    ~TutorialBubbleView() override;
    TutorialBubbleView(const TutorialBubbleView& other);

    void Setup(const Settings::TutorialBubbleState& state);
    void SetText(const std::string& text);
    const std::string& Text() const;
    // No picture hides the character.
    void SetupSprite(std::shared_ptr<const engine::Sprite> sprite);
    void Hide();
    void ShowBubbleHint();
    bool IsHintShown() const;
    bool IsCharacterShown() const;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<TutorialBubbleView>(*this); }

private:
    engine::GameObject* Child(const std::string& path) const;
    bool _mirrorX = false;
    bool _mirrorY = false;
    std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _asyncUpdater;
};

// A step's own addition to the overlay.
class BaseCustomTutorialView : public engine::Component {
public:
    virtual void Init(TutorialView& view, Handler::BaseTutorialHandler& handler) = 0;
    virtual void DeInit(TutorialView& view, Handler::BaseTutorialHandler& handler) = 0;
};

// Hides the markers and the bubble: a step of dark screen and holes only.
class EmptyTutorialView : public BaseCustomTutorialView {
public:
    void Init(TutorialView& view, Handler::BaseTutorialHandler& handler) override;
    void DeInit(TutorialView&, Handler::BaseTutorialHandler&) override {}
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<EmptyTutorialView>(*this); }
};

// The tutorial overlay: one full-screen canvas over everything, kept across
// scenes, that shows the current step of the active tutorial: the dark screen
// with its holes, a ring and a click rectangle at each hole, the cursor, the
// bubble, a step's custom view and, after a soft lock, the skip button. Taps
// inside a click rectangle pass through to the game; every other tap stops here
// and goes to the shown handler. Its parts are found by their names below it
// ("HoleScreen", "Circle", "Cursor", "ClickRect", "Bubble", "SkipButton").
// The holes and their markers follow their targets when the screen changes
// size (a resized window): placed again where the targets then show.
class TutorialView : public engine::Component, public engine::input::PointerHandler, public engine::ui::RaycastFilter {
public:
    ~TutorialView() override;

    void Show(Handler::BaseTutorialHandler& handler, const std::vector<const engine::Transform*>& targets);
    void Hide();
    void ShowSkipButton();
    void HideSkipButton();
    bool IsActive() const;

    void OnPointerClick(const engine::input::PointerEventData& data) override;
    bool IsRaycastLocationValid(engine::Vector2 screenPoint) const override;

    TutorialCircleView& GetOrCreateCircle();
    TutorialCursorView& GetOrCreateCursor();
    TutorialClickRect& GetOrCreateClickRect();

    Common::HoleScreen::HoleScreenView* HoleScreen() const;
    TutorialCircleView* Circle() const;
    TutorialCursorView* Cursor() const;
    TutorialClickRect* ClickRect() const;
    TutorialBubbleView* Bubble() const;
    engine::GameObject* SkipButton() const;
    // The skip button's alpha (it fades in from 0).
    float SkipButtonAlpha() const;
    // Presses the skip button, as a tap on it does.
    void PressSkipButton();

    const std::vector<engine::Handle<TutorialCircleView>>& CreatedCircles() const { return _createdCircles; }
    const std::vector<engine::Handle<TutorialClickRect>>& CreatedClickRects() const { return _createdClickRects; }
    const std::vector<engine::Handle<TutorialCursorView>>& CreatedCursors() const { return _createdCursors; }
    Handler::BaseTutorialHandler* CurrentHandler() const { return _currentHandler; }
    BaseCustomTutorialView* CustomView() const { return _customTutorialViewInstance.Get(); }

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<TutorialView>(*this); }

protected:
    void LateUpdate() override;

private:
    // A hole of the shown step: its target, its settings and the markers placed at it.
    struct PlacedHole {
        engine::Handle<engine::GameObject> target;
        bool hasTarget = false;
        Settings::TutorialHoleScreenState state;
        engine::Handle<TutorialCircleView> circle;
        engine::Handle<TutorialCursorView> cursor;
        engine::Handle<TutorialClickRect> clickRect;
    };
    // Places the shown step's holes and markers again over their targets.
    void FollowTargets();

    template <class T>
    T& GetOrCreateView(T& templateView, std::vector<engine::Handle<T>>& copies);
    template <class T>
    T* Part(const char* name) const;
    void ClearMarkers();
    void DropCustomView(Handler::BaseTutorialHandler* handler);

    std::vector<engine::Handle<TutorialCursorView>> _createdCursors;
    std::vector<engine::Handle<TutorialCircleView>> _createdCircles;
    std::vector<engine::Handle<TutorialClickRect>> _createdClickRects;
    engine::Handle<BaseCustomTutorialView> _customTutorialViewInstance;
    std::shared_ptr<const TutorialSettings> _tutorialSettings;
    const Settings::TutorialStep* _tutorialStep = nullptr;
    Handler::BaseTutorialHandler* _currentHandler = nullptr;
    std::shared_ptr<engine::tween::Tween> _fadeSkipButtonTween;
    std::vector<PlacedHole> _placedHoles;
    // The screen's size when the holes were placed.
    int _placedWidth = 0;
    int _placedHeight = 0;
};

// The overlay's template, drawn by the game itself: builds the object tree
// TutorialView expects, sized against a 1920 x 1080 reference screen.
class TutorialViewTemplate {
public:
    static constexpr int SortingOrder = 900;
    static std::shared_ptr<engine::GameObject> Create();
};

}  // namespace Dozered::Tutorial::View
