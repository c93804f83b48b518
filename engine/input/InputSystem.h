#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/input/InputBackend.h"
#include "engine/input/PointerEventData.h"

namespace engine {
class Component;
class Engine;
class GameObject;
}  // namespace engine

namespace engine::input {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

// Takes the frame's input from the backend at the start of each frame (before
// scene loading, starts and updates) and hands pointer events to handlers.
// A pointer goes down on the topmost object under it that has a rectangle and
// an active, enabled handler (topmost: drawn last, the later in the hierarchy);
// that object's handlers then get its drags and its release; a release over the
// same object is also a click. With multi-touch off only the first pointer counts.
class InputSystem {
public:
    // The input system of the running engine (made and hooked in on first use).
    static InputSystem& Current();

    // nullptr goes back to a fresh headless backend.
    void SetBackend(std::shared_ptr<InputBackend> backend);
    // The backend when it is headless, else nullptr.
    HeadlessInputBackend* Headless() const;

    bool MultiTouchEnabled() const { return _multiTouch; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }

    // This frame's key changes and the keys held.
    bool GetKeyDown(KeyCode key) const { return _down.contains(key); }
    bool GetKeyUp(KeyCode key) const { return _up.contains(key); }
    bool GetKey(KeyCode key) const { return _held.contains(key); }
    // Pointers down this frame (with those that went up in it).
    const std::vector<Touch>& Touches() const { return _touches; }

    // The topmost object with a handler under the screen point, or nullptr:
    // user-interface rectangles first, then what the cameras drew, in drawing
    // order (an item's object or its nearest ancestor with a handler).
    GameObject* Raycast(Vector2 screenPoint) const;

    // Takes the backend's input (the frame loop calls this).
    void ProcessFrame();

private:
    InputSystem() = default;
    struct Pointer {
        PointerEventData data;
        Handle<GameObject> pressed;
    };
    void Dispatch(const InputEvent& event);
    void PointerDown(const InputEvent& event);
    void PointerMove(const InputEvent& event);
    void PointerUp(const InputEvent& event);
    void SetTouch(int id, Vector2 position, TouchPhase phase);
    bool Accepts(int pointerId) const;
    template <typename Call>
    static void Send(GameObject& object, Call call);

    std::shared_ptr<InputBackend> _backend = std::make_shared<HeadlessInputBackend>();
    bool _multiTouch = true;
    std::set<KeyCode> _down, _up, _held;
    std::vector<Touch> _touches;
    std::map<int, Pointer> _pointers;
};

}  // namespace engine::input
