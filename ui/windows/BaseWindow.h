#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "core/starter/GameComponent.h"
#include "ui/windows/WindowType.h"

namespace Dozered::Common::UI {

class WindowController;

// The window's own component, beside its WindowController: its content and logic.
class BaseWindow : public Utils::GameComponent {
public:
    WindowController* Controller();
    // The window type this component stands for: its class name, unless a
    // window standing in for several types says otherwise.
    virtual std::string WindowTypeName() const { return WindowType::SimpleName(typeid(*this)); }
    // The regular close by the player or by the window's own logic.
    void Hide() override;
    // Releases what one showing set up; called when the hide has finished.
    virtual void DeInit() = 0;
    // Hides the scene's HUD while shown, and tells it the window went otherwise.
    virtual void UpdateUiState(bool isShown);

private:
    engine::Handle<WindowController> _controller;
};

// A window whose set-up runs through one entry point, which shows it.
class BaseManagedWindow : public BaseWindow {
public:
    void Init();
    void DeInit() override { DeInitWindow(); }

protected:
    virtual void InitWindow() = 0;
    virtual void ShowAction() {}
    virtual void DeInitWindow() = 0;
};

// An init of a window of type T as one of any window; it runs only on a T.
template <typename T>
std::function<void(BaseWindow&)> TypedInit(std::function<void(T&)> init) {
    if (!init) return {};
    return [init = std::move(init)](BaseWindow& window) {
        if (auto* typed = dynamic_cast<T*>(&window)) init(*typed);
    };
}

}  // namespace Dozered::Common::UI
