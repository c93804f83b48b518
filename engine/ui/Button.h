#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine::ui {

// A button: the actions a click runs, in order. A pointer click runs them
// while the button is active, enabled and interactable.
class Button : public Selectable {
public:
    void AddListener(std::function<void()> action) { _actions.push_back(std::move(action)); }
    void RemoveAllListeners() { _actions.clear(); }
    size_t ListenerCount() const { return _actions.size(); }
    // A click: runs over a copy, so an action may change the list.
    void Click() const {
        const auto actions = _actions;
        for (const auto& action : actions) action();
    }

    void OnPointerClick(const input::PointerEventData&) override {
        if (IsActiveAndEnabled() && IsInteractable()) Click();
    }

    std::shared_ptr<Component> Clone() const override { return std::make_shared<Button>(*this); }

private:
    std::vector<std::function<void()>> _actions;
};

}  // namespace engine::ui
