#pragma once

#include <cstdint>
#include <string>

namespace Dozered::Common::UI {
enum class WindowState : int32_t;
class WindowController;
}  // namespace Dozered::Common::UI

// Payloads of the window system and the HUD registry.
namespace Dozered::Events {

struct UiManagerAddUiElementRequest {};

struct WindowAnimationComplete {
    Common::UI::WindowController* WindowController = nullptr;
};

struct WindowAppear {
    Common::UI::WindowController* WindowController = nullptr;
};

struct WindowDisappear {
    Common::UI::WindowController* WindowController = nullptr;
};

struct WindowHide {
    Common::UI::WindowController* WindowController = nullptr;
};

struct WindowShow {
    Common::UI::WindowController* WindowController = nullptr;
};

struct WindowShowBlur {
    bool Enable = false;
    bool Force = false;
    bool ApplyColorCorrection = false;
};

struct WindowStateChanged {
    Common::UI::WindowController* Window = nullptr;
    Common::UI::WindowState State{};
    bool Force = false;
};

struct WindowTopWindowChanged {
    Common::UI::WindowController* NewWindow = nullptr;
};

// A window was queued because another one was busy.
struct WindowWindowEnqueued {
    std::string Type;  // the window type's class name
};

}  // namespace Dozered::Events
