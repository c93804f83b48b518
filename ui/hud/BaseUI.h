#pragma once

#include <cstdint>

#include "config/codecs/CurrencyType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "foundation/events/Delegate.h"
#include "util/tween/TweenHelper.h"

namespace engine {
class RectTransform;
}
namespace Dozered::Events {
struct UiManagerAddUiElementRequest;
struct SceneInitialized;
}

namespace Dozered::Common::UI {

// What a HUD element does when a window above it has closed.
enum class WindowClosedUIBehaviour : int32_t { None = 0, AutoShow = 1, AutoHide = 2 };
using UiBehaviour = WindowClosedUIBehaviour;

// A HUD element: shown, hidden and made interactable as a whole, and hidden
// while a window is open. It registers with the scene's UiManager on the
// manager's next request, and leaves it when destroyed.
//
// Hidden means offset by MoveDirectionVector from where the element stood when
// it was set up; a slide there and back takes SlideDuration. An element with no
// offset (or no rectangle) has nowhere to slide to: it is switched off instead.
class BaseUI : public engine::Component {
public:
    static constexpr float SlideDuration = 0.5f;

    WindowClosedUIBehaviour Behaviour = WindowClosedUIBehaviour::AutoShow;
    bool IgnoredByUIManager = false;
    bool IgnoreShowHide = false;
    engine::Vector2 MoveDirectionVector{0, 0};

    virtual void Show(bool force);
    virtual void Hide(bool force);
    virtual void SetInteractable(bool enable) { _interactable = enable; }
    bool Interactable() const { return _interactable; }
    void OnWindowHidden();
    // Whether this element counts the player's balance of that currency.
    virtual bool CountsCurrency(Common::Enum::CurrencyType) const { return false; }

    // Reads the shown place (once; later calls keep it) and applies AutoHide.
    void SetupUi();
    bool IsShown() const { return _isShown; }
    engine::Vector2 StartAnchoredPosition() const { return _startAnchoredPosition; }
    // Whether a slide runs now.
    bool IsSliding() const { return _slide && _slide->IsActive() && !_slide->IsComplete(); }

protected:
    void Awake() override;
    void Start() override { SetupUi(); }
    void OnDestroy() override;
    virtual void OnVisibleChanged() {}
    // The scene finished loading: the element sets itself up (HUD widgets start from here).
    virtual void OnSceneInitialized() { SetupUi(); }

private:
    void OnAddRequest(const Events::UiManagerAddUiElementRequest&);
    void OnSceneLoaded(const Events::SceneInitialized&) { OnSceneInitialized(); }
    void Unsubscribe();
    bool Slides() const;
    void Place(engine::Vector2 at);
    void FireShown();

    bool _subscribed = false;
    bool _interactable = true;
    bool _setUp = false;
    bool _isShown = true;
    engine::Vector2 _startAnchoredPosition{0, 0};
    engine::Handle<engine::RectTransform> _rect;
    Utils::TweenHelper::SequencePtr _slide;
};

}  // namespace Dozered::Common::UI
