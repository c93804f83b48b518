#pragma once

#include "engine/core/Handle.h"
#include "core/starter/GameComponent.h"

namespace Dozered::Common::UI {

class WindowController;

// The window's own component, beside its WindowController: its content and logic.
class BaseWindow : public Utils::GameComponent {
public:
    WindowController* Controller();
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

}  // namespace Dozered::Common::UI
