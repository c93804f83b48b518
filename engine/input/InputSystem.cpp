/*
 * Turns the raw events of a frame into key and touch state and into calls on the handlers of game
 * objects. ProcessFrame, hooked to the start of the frame, polls the backend, offers each event to
 * the filters and dispatches what none of them took. A pointer going down picks its press and drag
 * targets by raycast and keeps them in _pointers; its moves and its release go to those targets,
 * wherever the pointer is by then. RaycastHit asks the registered raycasters first, then the
 * rectangles outside canvases, then the drawn world and its polygon zones.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/async/PerEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/PolygonCollider2D.h"
#include "engine/input/RectHitTest.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"

namespace engine::input {
namespace {

template <typename Handler>
bool HasLive(const GameObject& object) {
    for (const auto& c : object.Components())
        if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

bool HasLiveHandler(const GameObject& object) { return HasLive<PointerHandler>(object); }

// The search starts at the hit object itself and climbs, so a plain child, such as a caption on a
// button, hands the event to the nearest ancestor that handles it. A null hit gives null.
template <typename Handler>
GameObject* NearestWith(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->Parent())
        if (HasLive<Handler>(*o)) return o;
    return nullptr;
}

// Drawing order: the path of sibling indices from the scene root.
std::vector<int> DrawPath(const GameObject& object) {
    std::vector<int> path;
    for (const GameObject* o = &object; o; o = o->Parent()) path.push_back(o->SiblingIndex());
    // Root first, the paths compare as vectors in drawing order: {0, 2} < {0, 2, 1} < {0, 3}, so a
    // parent lies below its child and the child below the parent's next sibling.
    std::reverse(path.begin(), path.end());
    return path;
}

bool UnderCanvas(const GameObject& object) {
    // A canvas drives its own rectangle; its tree is the canvases' raycasters' to hit.
    for (const GameObject* o = &object; o; o = o->Parent())
        if (const auto* rect = o->GetComponent<RectTransform>(); rect && rect->DrivenByCanvas()) return true;
    return false;
}

}  // namespace

InputSystem& InputSystem::Current() {
    static PerEngine<InputSystem> bound;
    return bound.Get([] { return std::unique_ptr<InputSystem>(new InputSystem()); },
                     [](InputSystem& system, Engine& engine) {
                         if (auto device = engine.Devices().Get<InputBackend>()) system.SetBackend(std::move(device));
                         // The hook captures the system by reference, so the system has to live as
                         // long as the hook can run.
                         engine.AddFrameHook(FramePhase::BeginFrame, [&system] { system.ProcessFrame(); });
                     });
}

// Null stands for a new headless queue, so _backend is set after this call and ProcessFrame can
// poll it without a check.
void InputSystem::SetBackend(std::shared_ptr<InputBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_shared<HeadlessInputBackend>();
}

// Null while another kind of backend is in use.
HeadlessInputBackend* InputSystem::Headless() const { return dynamic_cast<HeadlessInputBackend*>(_backend.get()); }

void InputSystem::ProcessFrame() {
    // These three hold one frame's input only; _held lasts until the key's release is dispatched.
    _down.clear();
    _up.clear();
    _typed.clear();
    // An ended touch stays readable for the rest of its frame and goes at the start of the next.
    // The others count as stationary unless an event of this frame changes them.
    std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : _touches) t.phase = TouchPhase::Stationary;
    for (const auto& event : _backend->Poll()) {
        const auto filters = _filters;  // a filter may add or remove others
        bool taken = false;
        // Filters are asked in the order they were added, and the first to return true ends it:
        // neither later filters nor Dispatch see the event.
        for (const auto& [id, filter] : filters)
            if (filter(event)) {
                taken = true;
                break;
            }
        if (!taken) Dispatch(event);
    }
}

uint64_t InputSystem::AddEventFilter(EventFilter filter) {
    _filters.emplace_back(++_lastFilter, std::move(filter));
    return _lastFilter;
}

void InputSystem::RemoveEventFilter(uint64_t id) {
    std::erase_if(_filters, [id](const auto& entry) { return entry.first == id; });
}

void InputSystem::Dispatch(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::KeyDown:
            _down.insert(event.key);
            // A key pressed and let go within one frame ends up in both _down and _up but not in
            // _held.
            _held.insert(event.key);
            break;
        case InputEvent::Kind::KeyUp:
            _up.insert(event.key);
            _held.erase(event.key);
            break;
        case InputEvent::Kind::Text: _typed += event.text; break;
        case InputEvent::Kind::PointerDown: PointerDown(event); break;
        case InputEvent::Kind::PointerMove: PointerMove(event); break;
        case InputEvent::Kind::PointerUp: PointerUp(event); break;
        case InputEvent::Kind::Scroll: Scroll(event); break;
    }
}

// Without multi-touch the first pointer down shuts out the others until it is released. The moves
// and the release of a refused pointer are dropped too, as it never enters _pointers.
bool InputSystem::Accepts(int pointerId) const {
    if (_multiTouch || _pointers.contains(pointerId)) return true;
    return _pointers.empty();
}

// Keeps one entry per finger. Ended does replace Began, so a tap within one frame reads as Ended.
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

template <typename Handler, typename Call>
void InputSystem::Send(GameObject& object, Call call) {
    // A snapshot of live handlers: a handler may add, remove or destroy while it runs.
    std::vector<engine::Handle<Component>> handlers;
    for (const auto& c : object.Components())
        if (dynamic_cast<Handler*>(c.get())) handlers.push_back(engine::Handle<Component>(c));
    // Liveness is checked right before each call, since an earlier handler may have destroyed or
    // disabled a later one. Components added meanwhile are not called.
    for (const auto& h : handlers) {
        Component* c = h.Get();
        if (c && c->IsActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
    }
}

void InputSystem::PointerDown(const InputEvent& event) {
    if (!Accepts(event.pointerId)) return;
    SetTouch(event.pointerId, event.position, TouchPhase::Began);
    Pointer& pointer = _pointers[event.pointerId];
    pointer.data = PointerEventData{event.pointerId, event.position, event.position, {}, false};
    GameObject* hit = RaycastHit(event.position);
    GameObject* press = NearestWith<PointerHandler>(hit);
    // Press and drag targets are looked up separately from the same hit: for a button inside a
    // draggable list, the button takes the press and the list the drag.
    GameObject* drag = NearestWith<DragHandler>(hit);
    pointer.pressed = press ? press->GetHandle() : engine::Handle<GameObject>();
    pointer.drag = drag ? drag->GetHandle() : engine::Handle<GameObject>();
    const PointerEventData sent = pointer.data;
    if (press) Send<PointerHandler>(*press, [&](PointerHandler& h) { h.OnPointerDown(sent); });
    // Read through the handle again, because OnPointerDown may have destroyed the object.
    if (GameObject* d = pointer.drag.Get())
        Send<DragHandler>(*d, [&](DragHandler& h) { h.OnInitializePotentialDrag(sent); });
}

void InputSystem::PointerMove(const InputEvent& event) {
    const auto it = _pointers.find(event.pointerId);
    // A pointer that isn't down has no entry, so plain hovering reaches no handler.
    if (it == _pointers.end()) return;
    SetTouch(event.pointerId, event.position, TouchPhase::Moved);
    Pointer& pointer = it->second;
    PointerEventData& data = pointer.data;
    // The delta needs the old position, so it comes before the overwrite.
    data.delta = event.position - data.position;
    data.position = event.position;
    const Vector2 moved = data.position - data.pressPosition;
    // The distance runs from the press position, so slow small moves add up. Squares spare the
    // root: with a threshold of 10, a move of (6, 8) gives 36 + 64 = 100 and begins the drag. The
    // flag then keeps it from beginning twice.
    const bool begins = !data.dragging && pointer.drag.Get() &&
                        moved.x * moved.x + moved.y * moved.y >= _dragThreshold * _dragThreshold;
    if (begins) {
        data.dragging = true;
        const PointerEventData sent = data;
        Send<DragHandler>(*pointer.drag.Get(), [&](DragHandler& h) { h.OnBeginDrag(sent); });
        // A drag of another object takes the press over: it ends without a click.
        if (GameObject* pressed = pointer.pressed.Get(); pressed && pressed != pointer.drag.Get()) {
            // Cleared before the call, so that neither the rest of this move nor the later release
            // reaches the object again.
            pointer.pressed = {};
            Send<PointerHandler>(*pressed, [&](PointerHandler& h) { h.OnPointerUp(sent); });
        }
    }
    const PointerEventData sent = data;
    // The pressed object hears of moves even below the threshold. A handler that is also a
    // DragHandler is left out, or the drag call below would reach it a second time for the same
    // move.
    if (GameObject* pressed = pointer.pressed.Get())
        Send<PointerHandler>(*pressed, [&](PointerHandler& h) {
            if (!dynamic_cast<DragHandler*>(&h)) h.OnDrag(sent);
        });
    // The move that begins a drag also sends its first OnDrag, right after OnBeginDrag.
    if (sent.dragging)
        if (GameObject* d = pointer.drag.Get()) Send<DragHandler>(*d, [&](DragHandler& h) { h.OnDrag(sent); });
}

void InputSystem::PointerUp(const InputEvent& event) {
    const auto it = _pointers.find(event.pointerId);
    if (it == _pointers.end()) return;
    SetTouch(event.pointerId, event.position, TouchPhase::Ended);
    PointerEventData data = it->second.data;
    data.delta = event.position - data.position;
    data.position = event.position;
    const engine::Handle<GameObject> pressed = it->second.pressed;
    const engine::Handle<GameObject> drag = it->second.drag;
    // Target handles and data are copied out first, as erasing destroys them. The handlers below
    // run with the pointer already gone.
    _pointers.erase(it);
    if (GameObject* object = pressed.Get()) {
        Send<PointerHandler>(*object, [&](PointerHandler& h) { h.OnPointerUp(data); });
        // A click needs the release to land on the object that took the press, or on a child that
        // leaves events to it. The handle is checked again because OnPointerUp may have destroyed
        // the object; without that, a release over nothing would compare null with null and pass.
        if (pressed.Get() && Raycast(data.position) == pressed.Get())
            Send<PointerHandler>(*pressed.Get(), [&](PointerHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging)
        if (GameObject* d = drag.Get()) Send<DragHandler>(*d, [&](DragHandler& h) { h.OnEndDrag(data); });
}

void InputSystem::Scroll(const InputEvent& event) {
    // The wheel needs no pressed pointer: the target is found anew under each event's position.
    GameObject* target = NearestWith<ScrollHandler>(RaycastHit(event.position));
    if (!target) return;
    PointerEventData data{event.pointerId, event.position, event.position, {}, false, event.scrollDelta};
    Send<ScrollHandler>(*target, [&](ScrollHandler& h) { h.OnScroll(data); });
}

uint64_t InputSystem::AddRaycaster(Raycaster raycaster) {
    _raycasters.emplace_back(++_lastRaycaster, std::move(raycaster));
    return _lastRaycaster;
}

void InputSystem::RemoveRaycaster(uint64_t id) {
    std::erase_if(_raycasters, [id](const auto& entry) { return entry.first == id; });
}

// Unlike RaycastHit, which may return an object without a handler, this climbs to the one that
// would take the press.
GameObject* InputSystem::Raycast(Vector2 screenPoint) const { return NearestWith<PointerHandler>(RaycastHit(screenPoint)); }

GameObject* InputSystem::RaycastHit(Vector2 screenPoint) const {
    const auto raycasters = _raycasters;  // a raycaster may add or remove others
    // The raycasters' order of registration is their priority: the first hit wins and nothing
    // further is asked.
    for (const auto& [id, raycaster] : raycasters)
        if (GameObject* hit = raycaster(screenPoint)) return hit;
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    GameObject* top = nullptr;
    std::vector<int> topPath;
    // The hit-test targets: the world's list of pointer handlers, each on a rectangle.
    for (PointerHandler* handler : engine->GetWorld().FindObjectsOfType<PointerHandler>()) {
        // The world's list holds the handler interface, so a cast across to Component is needed to
        // reach the object and its state.
        const auto* component = dynamic_cast<const Component*>(handler);
        GameObject* object = component && component->IsActiveAndEnabled() ? component->Object() : nullptr;
        const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
        if (!rect || UnderCanvas(*object) || !RectHitTest::Contains(*rect, screenPoint)) continue;
        auto path = DrawPath(*object);
        // The later path in drawing order wins: {0, 1} lies over {0, 0, 5}, however deep the
        // latter is. Equal paths, as from two handlers on one object, let the later one stand.
        if (!top || path >= topPath) {
            top = object;
            topPath = std::move(path);
        }
    }
    if (top) return top;
    // Below the rectangles: what the cameras drew, topmost first, and the polygon zones.
    return WorldHit(screenPoint);
}

GameObject* InputSystem::WorldHit(Vector2 screenPoint) const {
    const auto takes = [](GameObject& o) { return HasLiveHandler(o) || HasLive<DragHandler>(o); };
    Engine* engine = Engine::TryCurrent();
    std::vector<PolygonCollider2D*> zones;
    if (engine)
        for (PolygonCollider2D* zone : engine->GetWorld().FindObjectsOfType<PolygonCollider2D>())
            if (zone->IsActiveAndEnabled() && !UnderCanvas(*zone->Object()) && takes(*zone->Object())) zones.push_back(zone);
    // With no live zone the render system's own hit test is enough; what follows is needed only to
    // weigh zones against drawings.
    if (zones.empty()) return render::RenderSystem::Current().HitTest(screenPoint, takes);

    const Camera* camera = Camera::Main();
    const auto zoneOf = [&zones](const GameObject* object) -> PolygonCollider2D* {
        for (PolygonCollider2D* zone : zones)
            if (zone->Object() == object) return zone;
        return nullptr;
    };
    // Zones live in world space, so without a main camera no point is inside one.
    const auto inside = [&](const PolygonCollider2D& zone) {
        return camera && zone.OverlapPoint(camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}));
    };
    const auto& frame = render::RenderSystem::Current().LastFrame();
    const auto sorted = frame.Sorted();
    // A drawing belongs to the nearest object at or above it that takes pointers or drags. UI
    // items have no owner here.
    const auto ownerOf = [&takes](const render::DrawItem& item) -> GameObject* {
        if (item.ui) return nullptr;
        for (GameObject* o = item.object.Get(); o; o = o->Parent())
            if (takes(*o)) return o;
        return nullptr;
    };
    // The viewport test keeps a drawing from being hit where its camera doesn't show it; points on
    // the edge count as inside.
    const auto under = [&frame, screenPoint](const render::DrawItem& item) {
        const Rect& viewport = frame.Passes()[item.key.pass].viewport;
        const bool inViewport = screenPoint.x >= viewport.x && screenPoint.x <= viewport.x + viewport.width &&
                                screenPoint.y >= viewport.y && screenPoint.y <= viewport.y + viewport.height;
        return inViewport && render::Contains(item, screenPoint);
    };
    // Inside a zone, what a nearer handler below its object draws under the
    // point is nearer still (a slot on a machine takes its own taps).
    const auto nearest = [&](GameObject* zoned) -> GameObject* {
        // From the topmost drawing down, this looks for an owner that is a descendant of the zoned
        // object and is drawn under the point.
        for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
            GameObject* owner = ownerOf(**it);
            if (!owner || owner == zoned || !under(**it)) continue;
            for (const GameObject* o = owner->Parent(); o; o = o->Parent())
                if (o == zoned) {
                    // A descendant with a zone of its own counts only if the point is inside that
                    // too. Otherwise the break ends just the climb, and the next drawing is tried.
                    const PolygonCollider2D* own = zoneOf(owner);
                    if (!own || inside(*own)) return owner;
                    break;
                }
        }
        return zoned;
    };
    // Zones already decided. Each is tested once, at its topmost drawing, and its lower drawings
    // are passed over.
    std::set<const PolygonCollider2D*> asked;
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        GameObject* owner = ownerOf(**it);
        if (!owner) continue;
        // A zone's object is hit inside its zone only, asked where its topmost drawing stands.
        if (PolygonCollider2D* zone = zoneOf(owner)) {
            if (!asked.insert(zone).second) continue;
            // The polygon alone decides here: the drawing need not lie under the point, and a
            // point on the drawing but outside the polygon misses.
            if (inside(*zone)) return nearest(owner);
            continue;
        }
        // An owner without a zone is hit by the shape of its drawing.
        if (under(**it)) return owner;
    }
    // Zones that draw nothing lie below everything drawn.
    for (PolygonCollider2D* zone : zones)
        if (!asked.contains(zone) && inside(*zone)) return nearest(zone->Object());
    return nullptr;
}

}  // namespace engine::input
