/*
 * Lays out the canvas trees, turns them into draw items and finds what a pointer hits. Each layout
 * first drives the root's rectangle and transform from the screen or camera, then goes down the
 * tree, so children see their parent's new size. Drawing starts at each canvas that draws itself,
 * gathers the clip, alpha and raycast state from above it, and carries that state down in a Walk.
 * Raycasts read the items drawn earlier, so they depend on a submit having happened, and they
 * check the live objects again before accepting a hit.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "engine/async/PerEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RaycastFilter.h"

namespace engine::ui {
namespace {

Rect ScreenArea() { return Rect{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

// No value means unclipped, so the first mask's box is taken whole. Boxes that don't meet give an
// empty box, not an absent one: x 0..10 against 20..30 gives a width of max(0, 10 - 20) = 0, and
// the content stays clipped.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Needs all four corners, because under a turned or mirrored map any of them can be the outermost.
Rect BoxAround(const ScreenMap& map, const Rect& local) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector2 c : {Vector2{local.x, local.y}, Vector2{local.x + local.width, local.y}, Vector2{local.x, local.y + local.height},
                      Vector2{local.x + local.width, local.y + local.height}}) {
        const Vector2 p = map(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// The world-to-screen step of the canvas an object is under.
Vector2 WorldToScreen(const Canvas* root, Vector3 world) {
    if (root) {
        // A world canvas is seen through the main camera, a camera canvas through its own. With
        // neither, world x and y are taken as screen pixels, which fits overlays because DriveRoot
        // places them in pixels.
        if (const Camera* camera = root->GetRenderMode() == RenderMode::WorldSpace ? Camera::Main() : root->RenderCamera()) {
            const Vector3 s = camera->WorldToScreenPoint(world);
            return {s.x, s.y};
        }
    }
    return {world.x, world.y};
}

// What a component is to the layout and draw walks, found once per concrete
// type: a cast of every component in every frame was most of a frame's time.
enum Kind : uint8_t {
    // Separate bits, so a type that is several of these at once keeps every one of them.
    IsRect = 1,
    IsGraphic = 2,
    IsFitter = 4,
    IsLayoutGroup = 8,
    IsCanvasGroup = 16,
    IsMask = 32,
    IsCanvas = 64,
};

uint8_t KindOf(const Component& component) {
    // One table per thread needs no lock. The key is the type's address; were a type to have two
    // addresses, it would only be looked at twice.
    thread_local std::unordered_map<const std::type_info*, uint8_t> kinds;
    const std::type_info* type = &typeid(component);
    const auto found = kinds.find(type);
    if (found != kinds.end()) return found->second;
    uint8_t kind = 0;
    if (dynamic_cast<const RectTransform*>(&component)) kind |= IsRect;
    if (dynamic_cast<const Graphic*>(&component)) kind |= IsGraphic;
    if (dynamic_cast<const ContentSizeFitter*>(&component)) kind |= IsFitter;
    if (dynamic_cast<const LayoutGroup*>(&component)) kind |= IsLayoutGroup;
    if (dynamic_cast<const CanvasGroup*>(&component)) kind |= IsCanvasGroup;
    if (dynamic_cast<const RectMask2D*>(&component)) kind |= IsMask;
    if (dynamic_cast<const Canvas*>(&component)) kind |= IsCanvas;
    kinds.emplace(type, kind);
    return kind;
}

// Starts at the object itself and keeps overwriting the result, so the topmost enabled canvas
// wins; null when there is none.
Canvas* RootOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const GameObject* o = &object; o; o = o->Parent())
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->Enabled()) root = canvas;
    return root;
}

}  // namespace

// What the tree walk carries down: the groups' alpha and raycast blocking,
// the masks' clip, and the draw target.
struct CanvasSystem::Walk {
    render::DrawList* list = nullptr;
    render::SortKey key;
    float alpha = 1;
    bool raycasts = true;
    // In screen pixels; no value means nothing clips.
    std::optional<Rect> clip;
    float referencePixelsPerUnit = 100;
    const Canvas* root = nullptr;
};

CanvasSystem& CanvasSystem::Current() {
    static PerEngine<CanvasSystem> bound;
    // The constructor is private, so make_unique can't reach it. The callbacks below hold the
    // system by reference, so it must live as long as they can be called.
    return bound.Get([] { return std::unique_ptr<CanvasSystem>(new CanvasSystem()); },
                     [](CanvasSystem& system, Engine& engine) {
                         engine.AddFrameHook(FramePhase::LateUpdate, [&system] { system.UpdateLayout(); });
                         system._overlaySource = render::RenderSystem::Current().AddOverlaySource(
                             [&system](render::DrawList& list) { system.SubmitOverlays(list); });
                         system._raycaster = input::InputSystem::Current().AddRaycaster(
                             [&system](Vector2 point) { return system.Raycast(point); });
                     });
}

void CanvasSystem::UpdateLayout() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    for (Canvas* canvas : engine->GetWorld().FindObjectsOfType<Canvas>()) {
        // Nested canvases are skipped here because the walk from their root reaches them. The root
        // is driven before its tree is laid out, since the rectangles below depend on its size.
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        DriveRoot(*canvas);
        LayoutTree(*canvas->Object());
    }
}

void CanvasSystem::DriveRoot(Canvas& canvas) {
    GameObject& object = *canvas.Object();
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) rect = &object.AddComponent<RectTransform>();
    // Returns before the scaler is looked at, so a world canvas keeps whatever scale factor it was
    // last given.
    if (canvas.GetRenderMode() == RenderMode::WorldSpace) {
        // Placed by its transform in the world, whatever the screen's size.
        rect->SetDrivenByCanvas(false);
        rect->SetInWorld(true);
        return;
    }
    rect->SetInWorld(false);
    const Camera* camera = canvas.RenderCamera();
    const Rect pixels = camera ? camera->PixelRect() : ScreenArea();
    if (const auto* scaler = object.GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
        canvas.SetScaleFactor(scaler->ScaleFor({pixels.width, pixels.height}));
        canvas.SetReferencePixelsPerUnit(scaler->ReferencePixelsPerUnit());
    }
    // Read only after the scaler has had its chance to set it. The setter keeps it above zero, so
    // the divisions below hold.
    const float scale = canvas.ScaleFactor();
    rect->SetDrivenByCanvas(true);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0.5f, 0.5f});
    // At scale 2 a 1920x1080 screen gives a rectangle of 960x540 reference pixels; the transform's
    // scale of 2 then stretches it back over the whole screen.
    rect->SetSizeDelta({pixels.width / scale, pixels.height / scale});
    Transform& transform = object.GetTransform();
    transform.SetLocalRotationZ(0);
    if (camera) {
        // Fills the camera's view: a reference pixel is the scale's share of a view pixel.
        const float unitsPerPixel = pixels.height > 0 ? 2 * camera->OrthographicSize() / pixels.height : 1;
        const Vector3 eye = camera->GetTransform().Position();
        // With an orthographic size of 5 and a view 1000 pixels high, a pixel is 2 * 5 / 1000 =
        // 0.01 units. At scale 2 the rectangle is 500 high and scaled by 0.02, which gives the 10
        // units the view spans.
        transform.SetLocalScale({scale * unitsPerPixel, scale * unitsPerPixel, 1});
        transform.SetPosition({eye.x, eye.y, eye.z + canvas.PlaneDistance()});
    } else {
        transform.SetLocalScale({scale, scale, 1});
        // The pivot was set to the centre above, so the position is the middle of the screen and
        // not its corner.
        transform.SetPosition({pixels.x + pixels.width / 2, pixels.y + pixels.height / 2, 0});
    }
}

// Checks the ancestors once, here. Below this point LayoutActive only has to test each child's own
// flag, because its parent is already known to be active.
void CanvasSystem::LayoutTree(GameObject& object) {
    if (object.ActiveInHierarchy()) LayoutActive(object);
}

void CanvasSystem::LayoutActive(GameObject& object) {
    // One look at each component: the layout runs over every rectangle each frame.
    RectTransform* rect = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutGroup* group = nullptr;
    for (const auto& c : object.Components()) {
        Component* component = c.get();
        if (component->IsDestroyRequested()) continue;
        const uint8_t kind = KindOf(*component);
        if (kind & IsRect) {
            if (!rect) rect = static_cast<RectTransform*>(component);
        } else if (kind & IsGraphic) {
            continue;
        } else if (kind & IsFitter) {
            if (auto* f = static_cast<ContentSizeFitter*>(component); !fitter && f->Enabled()) fitter = f;
        } else if (kind & IsLayoutGroup) {
            if (auto* g = static_cast<LayoutGroup*>(component); !group && g->Enabled()) group = g;
        }
    }
    if (rect) {
        // The order matters: the rectangle first, then the fitter that may resize it, then the
        // group that arranges the children, and last the children themselves, so each step works
        // from what the earlier ones set.
        rect->Apply();
        if (fitter) {
            fitter->SetLayoutHorizontal();
            fitter->SetLayoutVertical();
        }
        if (group) {
            group->SetLayoutHorizontal();
            group->SetLayoutVertical();
        }
    }
    for (const auto& child : object.Children())
        if (child->ActiveSelf()) LayoutActive(*child);
}

ScreenMap CanvasSystem::MapOf(const GameObject& object) { return MapThrough(RootOf(object), object); }

ScreenMap CanvasSystem::MapThrough(const Canvas* root, const GameObject& object) {
    const Transform& t = object.GetTransform();
    // Three mapped points describe the whole map: the origin and one unit step along each axis.
    // For an overlay object at (100, 50) with scale 2 the steps are (2, 0) and (0, 2), so local
    // (3, 4) lands on (106, 58).
    const Vector2 o = WorldToScreen(root, t.TransformPoint({0, 0, 0}));
    return ScreenMap{o, WorldToScreen(root, t.TransformPoint({1, 0, 0})) - o, WorldToScreen(root, t.TransformPoint({0, 1, 0})) - o};
}

std::optional<Vector2> CanvasSystem::ScreenToLocal(const RectTransform& rect, Vector2 screen) {
    if (!rect.Object()) return std::nullopt;
    const ScreenMap map = MapOf(*rect.Object());
    // Inverts the two axes as a 2x2 matrix. The determinant is near zero when the object is
    // flattened on the screen, for example by a zero scale, and then no single local point
    // answers. With steps (2, 0) and (0, 2), an offset of (6, 8) gives 12 / 4 = 3 and 16 / 4 = 4.
    const float det = map.axisX.x * map.axisY.y - map.axisX.y * map.axisY.x;
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const Vector2 d = screen - map.origin;
    return Vector2{(d.x * map.axisY.y - d.y * map.axisY.x) / det, (map.axisX.x * d.y - map.axisX.y * d.x) / det};
}

Rect CanvasSystem::ScreenRect(const RectTransform& rect) {
    if (!rect.Object()) return {};
    return BoxAround(MapOf(*rect.Object()), rect.GetRect());
}

void CanvasSystem::SubmitOverlays(render::DrawList& list) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    for (Canvas* canvas : engine->GetWorld().FindObjectsOfType<Canvas>()) {
        // A nested canvas that overrides sorting gets a pass of its own here, placed by its own
        // sorting order, while its root decides whether it is an overlay.
        if (!canvas->IsActiveAndEnabled() || !canvas->DrawsItself() || !canvas->IsOverlay()) continue;
        list.BeginPass(render::RenderPass{render::RenderPass::Kind::Overlay, static_cast<float>(canvas->SortingOrder()), 0,
                                          ScreenArea(), render::ClearFlags::Nothing, Color::Black(), canvas->Name()});
        // The pass already carries the sorting order, so the items get a default key.
        Emit(*canvas, list, render::SortKey{});
    }
}

void CanvasSystem::SubmitForCamera(Canvas& canvas, render::RenderContext& context) {
    // The overlay test is the reverse of the one in SubmitOverlays, so a canvas is not drawn by
    // both routes.
    if (!canvas.IsActiveAndEnabled() || !canvas.DrawsItself() || canvas.IsOverlay()) return;
    const Canvas* root = canvas.RootCanvas();
    // A camera canvas answers only to its root's camera; a world canvas goes on for whichever
    // camera is asking.
    if (root->GetRenderMode() == RenderMode::ScreenSpaceCamera && root->RenderCamera() != &context.GetCamera()) return;
    render::SortKey key = context.ItemFor(canvas).key;
    Emit(canvas, context.List(), key);
}

void CanvasSystem::Emit(Canvas& canvas, render::DrawList& list, render::SortKey key) {
    GameObject& start = *canvas.Object();
    if (!start.ActiveInHierarchy()) return;
    Walk walk;
    walk.list = &list;
    walk.key = key;
    // The root, not this canvas, sets the mapping to the screen and the pixels per unit, even for
    // a nested canvas.
    walk.root = canvas.RootCanvas();
    walk.referencePixelsPerUnit = walk.root->ReferencePixelsPerUnit();
    // What the groups and masks above a nested canvas give it.
    for (GameObject* o = start.Parent(); o; o = o->Parent()) {
        if (auto* mask = o->GetComponent<RectMask2D>(); mask && mask->Enabled())
            if (auto* rect = o->GetComponent<RectTransform>()) walk.clip = Intersect(walk.clip, ScreenRect(*rect));
    }
    // Starts at the parent because EmitTree applies the start object's own groups. Starting at the
    // object would count them twice: an alpha of 0.5 would come out as 0.25.
    if (start.Parent()) {
        walk.alpha = CanvasGroup::AlphaAt(*start.Parent());
        walk.raycasts = CanvasGroup::AllowsRaycasts(*start.Parent());
    }
    EmitTree(start, walk, true);
}

// Looks at the components twice: first to collect groups, masks and nested canvases, then to draw,
// so the result doesn't hang on whether a group was added before or after a graphic. Changes go
// into a copy of the walk, which reaches the children but not the siblings.
void CanvasSystem::EmitTree(GameObject& object, Walk& walk, bool isStart) {
    // One look at each component: the walk runs over every graphic each frame.
    Walk here = walk;
    const RectTransform* rect = nullptr;
    bool masks = false, hasGraphics = false;
    for (const auto& c : object.Components()) {
        const Component* component = c.get();
        if (component->IsDestroyRequested() || !component->Enabled()) continue;
        const uint8_t kind = KindOf(*component);
        if (kind & IsRect) {
            if (!rect) rect = static_cast<const RectTransform*>(component);
        } else if (kind & IsGraphic) {
            hasGraphics = true;
        } else if (kind & IsCanvasGroup) {
            const auto* group = static_cast<const CanvasGroup*>(component);
            // Under a carried alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 when it ignores its
            // parents.
            here.alpha = group->IgnoreParentGroups() ? group->Alpha() : here.alpha * group->Alpha();
            here.raycasts = group->IgnoreParentGroups() ? group->BlocksRaycasts() : here.raycasts && group->BlocksRaycasts();
        } else if (kind & IsMask) {
            masks = true;
        } else if (kind & IsCanvas) {
            // Leaves before anything is drawn, so the whole subtree is left to that canvas's own
            // Emit. The start is exempt, or an overriding canvas would end its own walk. A
            // disabled canvas was skipped above, so its subtree is drawn as part of this one.
            if (!isStart && static_cast<const Canvas*>(component)->OverrideSorting()) return;  // it draws itself
        }
    }
    std::optional<ScreenMap> map;
    if (hasGraphics && rect) {
        map = MapThrough(walk.root, object);
        const Rect local = rect->GetRect();
        for (const auto& c : object.Components()) {
            if (!(KindOf(*c) & IsGraphic)) continue;
            const auto* graphic = static_cast<const Graphic*>(c.get());
            if (!graphic->Enabled() || graphic->IsDestroyRequested()) continue;
            // The clip here doesn't yet include this object's own mask, so a mask cuts its
            // children and not the graphics beside it. The object's own groups do count.
            GraphicContext context(*walk.list, walk.key, here.clip, *map, here.alpha, here.raycasts, walk.referencePixelsPerUnit);
            graphic->PopulateDrawItems(context, local);
        }
    }
    // The clip is an upright box, so a turned mask clips to the box around its corners.
    if (masks && rect) {
        if (!map) map = MapThrough(walk.root, object);
        here.clip = Intersect(here.clip, BoxAround(*map, rect->GetRect()));
    }
    for (const auto& child : object.Children())
        if (child->ActiveSelf()) EmitTree(*child, here, false);
}

GameObject* CanvasSystem::Raycast(Vector2 point) const {
    const render::DrawItem* top = render::RenderSystem::Current().TopItem(
        point, [point](const render::DrawItem& item) {
            const GameObject* object = item.object.Get();
            // The item tells how things stood when it was drawn; the object may since have gone,
            // been deactivated or had its groups changed, so those are checked again now.
            if (!(item.ui && item.raycastTarget && object && object->ActiveInHierarchy() &&
                  CanvasGroup::AllowsRaycasts(*object)))
                return false;
            // One refusing filter, on the object or on an ancestor, rules the item out.
            for (const GameObject* o = object; o; o = o->Parent())
                for (const RaycastFilter* filter : o->GetComponents<RaycastFilter>())
                    if (!filter->IsRaycastLocationValid(point)) return false;
            return true;
        });
    return top ? top->object.Get() : nullptr;
}

}  // namespace engine::ui
