#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/async/PerEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/RectHitTest.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"

namespace engine::input {
namespace {

bool HasLiveHandler(const GameObject& object) {
    for (const auto& c : object.Components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

// Drawing order: the path of sibling indices from the scene root.
std::vector<int> DrawPath(const GameObject& object) {
    std::vector<int> path;
    for (const GameObject* o = &object; o; o = o->Parent()) path.push_back(o->SiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

InputSystem& InputSystem::Current() {
    static PerEngine<InputSystem> bound;
    return bound.Get([] { return std::unique_ptr<InputSystem>(new InputSystem()); },
                     [](InputSystem& system, Engine& engine) {
                         if (engine.Devices().input) system.SetBackend(engine.Devices().input);
                         engine.AddFrameHook(FramePhase::BeginFrame, [&system] { system.ProcessFrame(); });
                     });
}

void InputSystem::SetBackend(std::shared_ptr<InputBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_shared<HeadlessInputBackend>();
}

HeadlessInputBackend* InputSystem::Headless() const { return dynamic_cast<HeadlessInputBackend*>(_backend.get()); }

void InputSystem::ProcessFrame() {
    _down.clear();
    _up.clear();
    std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : _touches) t.phase = TouchPhase::Stationary;
    for (const auto& event : _backend->Poll()) Dispatch(event);
}

void InputSystem::Dispatch(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::KeyDown:
            _down.insert(event.key);
            _held.insert(event.key);
            break;
        case InputEvent::Kind::KeyUp:
            _up.insert(event.key);
            _held.erase(event.key);
            break;
        case InputEvent::Kind::PointerDown: PointerDown(event); break;
        case InputEvent::Kind::PointerMove: PointerMove(event); break;
        case InputEvent::Kind::PointerUp: PointerUp(event); break;
    }
}

bool InputSystem::Accepts(int pointerId) const {
    if (_multiTouch || _pointers.contains(pointerId)) return true;
    return _pointers.empty();
}

void InputSystem::SetTouch(int id, Vector2 position, TouchPhase phase) {
    auto it = std::find_if(_touches.begin(), _touches.end(), [id](const Touch& t) { return t.fingerId == id; });
    if (it == _touches.end()) {
        _touches.push_back(Touch{id, position, phase});
        return;
    }
    it->position = position;
    // A pointer that went down this frame stays "began" through its moves.
    if (!(it->phase == TouchPhase::Began && phase == TouchPhase::Moved)) it->phase = phase;
}

template <typename Call>
void InputSystem::Send(GameObject& object, Call call) {
    // A snapshot of live handlers: a handler may add, remove or destroy while it runs.
    std::vector<engine::Handle<Component>> handlers;
    for (const auto& c : object.Components())
        if (dynamic_cast<PointerHandler*>(c.get())) handlers.push_back(engine::Handle<Component>(c));
    for (const auto& h : handlers) {
        Component* c = h.Get();
        if (c && c->IsActiveAndEnabled()) call(*dynamic_cast<PointerHandler*>(c));
    }
}

void InputSystem::PointerDown(const InputEvent& event) {
    if (!Accepts(event.pointerId)) return;
    SetTouch(event.pointerId, event.position, TouchPhase::Began);
    Pointer& pointer = _pointers[event.pointerId];
    pointer.data = PointerEventData{event.pointerId, event.position, event.position, {}};
    GameObject* hit = Raycast(event.position);
    pointer.pressed = hit ? hit->GetHandle() : engine::Handle<GameObject>();
    if (hit) Send(*hit, [&](PointerHandler& h) { h.OnPointerDown(pointer.data); });
}

void InputSystem::PointerMove(const InputEvent& event) {
    const auto it = _pointers.find(event.pointerId);
    if (it == _pointers.end()) return;
    SetTouch(event.pointerId, event.position, TouchPhase::Moved);
    PointerEventData& data = it->second.data;
    data.delta = event.position - data.position;
    data.position = event.position;
    const PointerEventData sent = data;
    if (GameObject* pressed = it->second.pressed.Get())
        Send(*pressed, [&](PointerHandler& h) { h.OnDrag(sent); });
}

void InputSystem::PointerUp(const InputEvent& event) {
    const auto it = _pointers.find(event.pointerId);
    if (it == _pointers.end()) return;
    SetTouch(event.pointerId, event.position, TouchPhase::Ended);
    PointerEventData data = it->second.data;
    data.delta = event.position - data.position;
    data.position = event.position;
    const engine::Handle<GameObject> pressed = it->second.pressed;
    _pointers.erase(it);
    GameObject* object = pressed.Get();
    if (!object) return;
    Send(*object, [&](PointerHandler& h) { h.OnPointerUp(data); });
    if (pressed.Get() && Raycast(data.position) == pressed.Get())
        Send(*pressed.Get(), [&](PointerHandler& h) { h.OnPointerClick(data); });
}

GameObject* InputSystem::Raycast(Vector2 screenPoint) const {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    GameObject* top = nullptr;
    std::vector<int> topPath;
    for (RectTransform* rect : engine->GetWorld().FindObjectsOfType<RectTransform>()) {
        GameObject* object = rect->Object();
        if (!object || !HasLiveHandler(*object) || !RectHitTest::Contains(*rect, screenPoint)) continue;
        auto path = DrawPath(*object);
        if (!top || path >= topPath) {
            top = object;
            topPath = std::move(path);
        }
    }
    if (top) return top;
    // Below the screen-space rectangles: what the cameras drew, topmost first.
    return render::RenderSystem::Current().HitTest(screenPoint, [](GameObject& o) { return HasLiveHandler(o); });
}

}  // namespace engine::input
