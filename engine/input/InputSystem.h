#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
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
// What a pointer hits: first the raycasters in front of the world (the
// canvases': their topmost raycast target, which stops the pointer even with
// no handler, as an input blocker does), then rectangles outside canvases
// with a handler, then what the cameras drew (an object with a polygon zone
// is hit inside its zone only, see PolygonCollider2D). The press goes to the nearest
// object with an active, enabled pointer handler from the hit up; its handlers
// get the moves and the release, and a release over the same object is also a
// click. The drag goes to the nearest drag handler from the hit up (see
// DragHandler). With multi-touch off only the first pointer counts.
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
    // The characters typed this frame (UTF-8), in order.
    const std::string& TypedText() const { return _typed; }
    // Pointers down this frame (with those that went up in it).
    const std::vector<Touch>& Touches() const { return _touches; }

    // The object that takes a press at the screen point, or nullptr.
    GameObject* Raycast(Vector2 screenPoint) const;
    // The topmost object under the screen point, handler or not, or nullptr.
    GameObject* RaycastHit(Vector2 screenPoint) const;

    // A raycaster in front of the world: the object it hits, or nullptr to let
    // the pointer through. Asked in the order added.
    using Raycaster = std::function<GameObject*(Vector2 screenPoint)>;
    uint64_t AddRaycaster(Raycaster raycaster);
    void RemoveRaycaster(uint64_t id);

    // Sees every input event before the game does; an event it takes (true)
    // goes no further. Asked in the order added.
    using EventFilter = std::function<bool(const InputEvent&)>;
    uint64_t AddEventFilter(EventFilter filter);
    void RemoveEventFilter(uint64_t id);

    // Pixels a pointer moves before its drag begins.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    // Takes the backend's input (the frame loop calls this).
    void ProcessFrame();

private:
    InputSystem() = default;
    struct Pointer {
        PointerEventData data;
        Handle<GameObject> pressed;
        Handle<GameObject> drag;  // the drag handler's object
    };
    void Dispatch(const InputEvent& event);
    void PointerDown(const InputEvent& event);
    void PointerMove(const InputEvent& event);
    void PointerUp(const InputEvent& event);
    void Scroll(const InputEvent& event);
    // What the cameras drew under the point, topmost first, with the polygon zones in their place.
    GameObject* WorldHit(Vector2 screenPoint) const;
    void SetTouch(int id, Vector2 position, TouchPhase phase);
    bool Accepts(int pointerId) const;
    template <typename Handler, typename Call>
    static void Send(GameObject& object, Call call);

    std::shared_ptr<InputBackend> _backend = std::make_shared<HeadlessInputBackend>();
    bool _multiTouch = true;
    std::set<KeyCode> _down, _up, _held;
    std::string _typed;
    std::vector<Touch> _touches;
    std::map<int, Pointer> _pointers;
    std::vector<std::pair<uint64_t, Raycaster>> _raycasters;
    uint64_t _lastRaycaster = 0;
    std::vector<std::pair<uint64_t, EventFilter>> _filters;
    uint64_t _lastFilter = 0;
    float _dragThreshold = 10;
};

}  // namespace engine::input
