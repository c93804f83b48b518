#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {

// A button: the actions a click runs, in order.
class Button : public Component {
public:
    void AddListener(std::function<void()> action) { _actions.push_back(std::move(action)); }
    void RemoveAllListeners() { _actions.clear(); }
    // A click: runs over a copy, so an action may change the list.
    void Click() const {
        const auto actions = _actions;
        for (const auto& action : actions) action();
    }

    std::shared_ptr<Component> Clone() const override { return std::make_shared<Button>(*this); }

private:
    std::vector<std::function<void()>> _actions;
};

}  // namespace engine::ui
