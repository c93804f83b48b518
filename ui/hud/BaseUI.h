#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "foundation/events/Delegate.h"

namespace Dozered::Events {
struct UiManagerAddUiElementRequest;
}

namespace Dozered::Common::UI {

// What a HUD element does when a window above it has closed.
enum class UiBehaviour : int32_t { None = 0, AutoShow = 1, AutoHide = 2 };

// A HUD element: shown, hidden and made interactable as a whole, and hidden
// while a window is open. It registers with the scene's UiManager on the
// manager's next request after it initialised, and leaves it when destroyed.
class BaseUI : public engine::Component {
public:
    UiBehaviour Behaviour = UiBehaviour::AutoShow;
    bool IgnoredByUIManager = false;

    virtual void Show(bool force);
    virtual void Hide(bool force);
    virtual void SetInteractable(bool enable) { _interactable = enable; }
    bool Interactable() const { return _interactable; }
    void OnWindowHidden();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAddRequest(const Events::UiManagerAddUiElementRequest&);
    void Unsubscribe();

    bool _subscribed = false;
    bool _interactable = true;
};

}  // namespace Dozered::Common::UI
