/*
 * Turns graphics into draw items in screen space and runs their tint fades. CanvasSystem builds a
 * GraphicContext for each graphic it draws, with the clip, group alpha and map of that place in
 * the tree. Pictures and meshes both start from ItemOver, which fills in the shared parts, and
 * then add their own. Fades are separate: a CrossFade call stores a start and a target, and Update
 * moves the tint between them.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"

namespace engine::ui {
namespace {

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

GraphicContext::GraphicContext(render::DrawList& list, render::SortKey key, std::optional<Rect> clip, ScreenMap map,
                               float groupAlpha, bool raycasts, float referencePixelsPerUnit)
    : _list(list), _key(key), _clip(clip), _map(map), _groupAlpha(groupAlpha), _raycasts(raycasts),
      _referencePixelsPerUnit(referencePixelsPerUnit) {
    // The turn of the object's horizontal axis on the screen.
    _rotation = (map.axisX.x == 0 && map.axisX.y == 0) ? 0 : std::atan2(map.axisX.y, map.axisX.x) * 180.0f / std::numbers::pi_v<float>;
}

// The screen length of one local unit along the vertical axis, so it holds for turned objects too.
float GraphicContext::PixelsPerUnit() const { return Length(_map.axisY); }

render::DrawItem GraphicContext::PictureOver(const Graphic& graphic, Rect local, const std::shared_ptr<const Sprite>& sprite) const {
    const float w = static_cast<float>(sprite->Width()), h = static_cast<float>(sprite->Height());
    // The smaller ratio keeps the picture's proportions and fits it inside. A 100x50 sprite in a
    // 200x200 box gets min(2, 4) = 2, so it is drawn 200x100 with 50 left free above and below.
    const float scale = std::min(local.width / w, local.height / h);
    const Rect box{local.x + (local.width - w * scale) / 2, local.y + (local.height - h * scale) / 2, w * scale, h * scale};
    render::DrawItem item = ItemOver(graphic, box);
    item.kind = render::DrawItem::Kind::Quad;
    item.sprite = sprite;
    item.source = Rect{0, 0, w, h};
    return item;
}

render::DrawItem GraphicContext::ItemOver(const Graphic& graphic, Rect local) const {
    render::DrawItem item;
    item.key = _key;
    item.clip = _clip;
    item.color = Shade(graphic.DrawnColor());
    item.ui = true;
    item.raycastTarget = _raycasts && graphic.RaycastTarget();
    if (GameObject* object = graphic.Object()) {
        item.object = object->GetHandle();
        item.name = object->Name();
    }
    // The box unturned about the object's origin: the draw list turns it back.
    const Vector2 pivot = _map.origin;
    // Turning the corners back first keeps the box tight. A 100x20 box turned by 90 degrees covers
    // 20x100 on the screen; turned back it measures 100x20 again, and the item carries the 90
    // degrees separately.
    const float radians = -_rotation * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector2 corner : {Vector2{local.x, local.y}, Vector2{local.x + local.width, local.y},
                           Vector2{local.x, local.y + local.height}, Vector2{local.x + local.width, local.y + local.height}}) {
        const Vector2 s = _map(corner) - pivot;
        const Vector2 p{pivot.x + s.x * cs - s.y * sn, pivot.y + s.x * sn + s.y * cs};
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    item.rect = Rect{x0, y0, x1 - x0, y1 - y0};
    item.rotation = _rotation;
    item.pivot = pivot;
    // A mirrored space flips the picture upside down (turned, that is every mirror).
    item.flipY = _map.axisX.x * _map.axisY.y - _map.axisX.y * _map.axisY.x < 0;
    return item;
}

render::DrawItem GraphicContext::MeshOver(const Graphic& graphic, Rect local, const std::vector<render::MeshVertex>& vertices,
                                          std::vector<int> indices) const {
    render::DrawItem item = ItemOver(graphic, local);
    item.kind = render::DrawItem::Kind::Mesh;
    item.vertices.reserve(vertices.size());
    // Vertices keep their order, so the caller's indices still point at the right ones.
    for (const auto& v : vertices) item.vertices.push_back(render::MeshVertex{_map(v.position), Shade(v.color), v.uv});
    item.indices = std::move(indices);
    return item;
}

void Graphic::Awake() { CanvasSystem::Current(); }

RectTransform* Graphic::GetRectTransform() const { return Object() ? Object()->GetComponent<RectTransform>() : nullptr; }

// Gives the nearest enabled canvas, starting at the object itself, unlike Canvas::RootCanvas,
// which gives the topmost.
Canvas* Graphic::GetCanvas() const {
    for (GameObject* o = Object(); o; o = o->Parent())
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->Enabled()) return canvas;
    return nullptr;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) target.a = _tint.a;
    // Besides taking effect at once, this keeps a zero duration out of the division in Update.
    if (duration <= 0) {
        _tint = target;
        _fade.reset();
        return;
    }
    // Starts from the tint as it is now, so a new fade replaces a running one without a jump.
    _fade = Fade{_tint, target, duration, 0, ignoreTimeScale};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(_tint.WithAlpha(alpha), duration, ignoreTimeScale, true);
}

void Graphic::Update() {
    if (!_fade) return;
    const Engine* engine = Engine::TryCurrent();
    // Without an engine no time passes and the fade holds where it is.
    const float dt = engine ? (_fade->unscaled ? engine->Time().unscaledDeltaTime : engine->Time().deltaTime) : 0;
    _fade->elapsed += dt;
    // A long frame can overshoot: 0.6 elapsed of 0.5 gives 1.2, which is held at 1, so the tint
    // stops at the target and the fade is dropped.
    const float t = std::clamp(_fade->elapsed / _fade->duration, 0.0f, 1.0f);
    _tint = Lerp(_fade->from, _fade->to, t);
    if (t >= 1) _fade.reset();
}

}  // namespace engine::ui
