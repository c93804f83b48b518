/*
 * Draws a dark overlay with elliptical holes over chosen targets. A target's screen point is
 * turned into the local units of the canvas scaler and kept in HoleScreens. UpdateHoleMaterial
 * then converts each entry into texture tiling and offset, and PopulateDrawItems turns those back
 * into ellipses and fills the space around them with quads. HoleScreens is the source and _params
 * is derived from it, so a change to the list shows only after UpdateHoleMaterial has run.
 */
#include "tutorial/view/HoleScreenView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "foundation/logging/Log.h"
#include "util/camera/DefaultCamera.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Common::HoleScreen {

namespace {

// Where a target shows on the screen: through its canvas when it sits in one,
// else through the scene's world camera (its marked one, else the main one).
std::optional<engine::Vector2> ScreenPointOf(const engine::Transform& target) {
    const engine::GameObject* object = &target.Object();
    // Both are required: a RectTransform outside a canvas is treated like a scene object and goes
    // through the camera.
    if (object && object->GetComponent<engine::RectTransform>() &&
        object->GetComponentInParent<engine::ui::Canvas>()) {
        const auto* rect = object->GetComponent<engine::RectTransform>();
        const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*rect);
        return engine::Vector2{box.x + box.width / 2, box.y + box.height / 2};
    }
    const engine::Camera* camera = nullptr;
    // The main camera also steps in when the marker exists but has no camera. With neither there
    // is no point to give, and the hole falls back to a default state.
    if (auto* marker = ::Dozered::Utils::DefaultCamera::Instance()) camera = marker->Camera();
    if (!camera) camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    const engine::Vector3 p = camera->WorldToScreenPoint(target.Position());
    return engine::Vector2{p.x, p.y};
}

}  // namespace

// With the raycast target off, the overlay graphic itself takes no pointer hits.
HoleScreenView::HoleScreenView() { SetRaycastTarget(false); }

// Filled on first use with MaxHolesCount names. The position of a name is also its index in
// _params, so the two must keep the same order and length.
const std::vector<std::string>& HoleScreenView::TextureNames() {
    if (_textures.empty()) {
        _textures.emplace_back(MainTextureName);
        for (int i = 1; i < MaxHolesCount; ++i) _textures.push_back("_Texture_" + std::to_string(i));
    }
    return _textures;
}

const HoleScreenView::TextureParams& HoleScreenView::GetTextureParams(const std::string& name) const {
    static const TextureParams none;
    // Searches the list as it stands and does not fill it, so before TextureNames has run every
    // name gives the shared default. The reference into _params shows later updates too.
    for (size_t i = 0; i < _textures.size(); ++i)
        if (_textures[i] == name) return _params[i];
    return none;
}

const engine::RectTransform* HoleScreenView::ScalerRect() const {
    // The search starts at this object itself and goes up, so the nearest scaler wins. Hole
    // positions are local to its rectangle.
    for (const engine::GameObject* o = Object(); o; o = o->Parent())
        if (o->GetComponent<engine::ui::CanvasScaler>()) return o->GetComponent<engine::RectTransform>();
    return nullptr;
}

engine::Vector2 HoleScreenView::ImageSize() const {
    const auto* rect = GetRectTransform();
    if (!rect) return {0, 0};
    const engine::Rect r = rect->GetRect();
    return {r.width, r.height};
}

float HoleScreenView::ImageAspect() const {
    const engine::Vector2 size = ImageSize();
    // An image without height counts as square, which avoids a division by zero.
    return size.y > 0 ? size.x / size.y : 1.0f;
}

float HoleScreenView::CanvasScale() const { return Object() ? GetTransform().LossyScale().x : 1.0f; }

float HoleScreenView::CurrentWidth() const {
    const auto* scaler = ScalerRect();
    return scaler ? scaler->GetRect().width : 0.0f;
}

HoleScreenState HoleScreenView::CreateHoleScreenState(const engine::Transform* target, engine::Vector2 holeScale,
                                                      engine::Vector2 offset) const {
    if (!target) return {};
    const auto screen = ScreenPointOf(*target);
    const auto* scaler = ScalerRect();
    if (!screen || !scaler) return {};
    const auto local = engine::ui::CanvasSystem::ScreenToLocal(*scaler, *screen);
    if (!local) return {};
    // The offset is added after the conversion, so it is in the scaler's local units and not in
    // screen pixels.
    return {HoleAnchor::Center, holeScale, *local + offset};
}

HoleScreenState HoleScreenView::PlaceHole(const engine::Transform* target, engine::Vector2 holeScale,
                                          engine::Vector2 offset, bool ignoreCanvasScale) const {
    if (ignoreCanvasScale) {
        // Dividing by the scale cancels the canvas's own scaling. At scale 2, a hole scale of 3
        // becomes 1.5 and an offset of 40 becomes 20. A zero scale counts as 1 to keep the
        // division defined.
        const float scale = CanvasScale() != 0 ? CanvasScale() : 1.0f;
        holeScale = holeScale * (1.0f / scale);
        offset = offset * (1.0f / scale);
    }
    return CreateHoleScreenState(target, holeScale, offset);
}

HoleScreenState HoleScreenView::SetupHole(const engine::Transform* target, engine::Vector2 holeScale,
                                          engine::Vector2 offset, bool ignoreCanvasScale) {
    const HoleScreenState state = PlaceHole(target, holeScale, offset, ignoreCanvasScale);
    // The state is stored even when no position was found, so each call adds one entry. PlaceHole
    // computes the same state without storing it.
    HoleScreens.push_back(state);
    UpdateHoleMaterial();
    return state;
}

void HoleScreenView::ClearHoles() {
    HoleScreens.clear();
    UpdateHoleMaterial();
}

void HoleScreenView::SetupBackground(bool enableDarkBackground) {
    SetColor(enableDarkBackground ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 0});
}

engine::Vector2 HoleScreenView::GetOffset(const HoleScreenState& hole) const {
    // The part of the screen width outside the safe area. It shifts only a left-anchored hole in
    // LandscapeLeft or a right-anchored one in LandscapeRight, each towards the middle.
    const float unsafe = static_cast<float>(engine::Screen::Width()) - engine::Screen::SafeArea().width;
    const auto orientation = engine::Screen::Orientation();
    float x = hole.AnchoredPosition.x;
    if (hole.Anchor == HoleAnchor::Left) {
        // Converts a distance from the edge into one from the centre. With a width of 1920, a
        // left-anchored 100 becomes -860 and a right-anchored -100 becomes 860.
        x = hole.AnchoredPosition.x - CurrentWidth() / 2;
        if (orientation == engine::ScreenOrientation::LandscapeLeft) x += unsafe;
    } else if (hole.Anchor == HoleAnchor::Right) {
        x = hole.AnchoredPosition.x + CurrentWidth() / 2;
        if (orientation == engine::ScreenOrientation::LandscapeRight) x -= unsafe;
    }
    return {x, hole.AnchoredPosition.y};
}

engine::Vector2 HoleScreenView::GetHoleScale(engine::Vector2 scale, float aspect) {
    // Dividing by the aspect ties the size to the image's height: at scale 1 a hole is 0.085 of
    // the height across, however wide the image is.
    const float k = 0.085f / aspect;
    const float hx = k * std::max(scale.x, std::numeric_limits<float>::denorm_min());
    const float tolerance = std::max(1e-6f * std::fabs(scale.y), 8 * std::numeric_limits<float>::denorm_min());
    // The tolerance is so small that this amounts to a test for zero: a y scale of 0 means "same
    // as x" and gives a round hole.
    const float hy = std::fabs(scale.y) < tolerance ? hx : k * scale.y;
    return {hx, hy};
}

void HoleScreenView::SetTextureParams(const std::string& name, engine::Vector2 scale, engine::Vector2 offset,
                                      float aspect, engine::Vector2 size) {
    const auto& names = TextureNames();
    const auto it = std::find(names.begin(), names.end(), name);
    // An unknown name or an empty image leaves the slot untouched. UpdateHoleMaterial has reset
    // the slots beforehand, so no older hole remains there.
    if (it == names.end() || size.x <= 0 || size.y <= 0) return;
    const engine::Vector2 h = GetHoleScale(scale, aspect);
    // Tiling is the inverse of the hole's share of the image. With aspect 2 and scale (2, 0), both
    // h values are 0.085, so the hole takes 0.085 of the width and 0.17 of the height, which is
    // the same length: a circle.
    const float sx = 1 / h.x;
    const float sy = 1 / (h.y * aspect);
    _params[static_cast<size_t>(it - names.begin())] = {
        {sx, sy}, {0.5f - sx / 2 - (offset.x / size.x) * sx, 0.5f - sy / 2 - (offset.y / size.y) * sy}};
}

void HoleScreenView::ResetTextureParams() { _params.fill(TextureParams{}); }

void HoleScreenView::UpdateHoleMaterial() {
    const engine::Color c = GetColor();
    // Only the alpha is replaced, so the alpha chosen in SetupBackground lasts until the next call
    // of this method, while its red, green and blue stay.
    SetColor({c.r, c.g, c.b, CustomAlpha});
    if (HoleScreens.empty()) {
        ResetTextureParams();
        return;
    }
    // Clearing first matters when the list has become shorter: slots past the new end would
    // otherwise keep their old holes.
    ResetTextureParams();
    for (size_t j = 0; j < HoleScreens.size(); ++j) {
        // There is one texture slot per name, so holes beyond the limit are logged and dropped
        // while the earlier ones stay in place.
        if (j == MaxHolesCount) {
            QF::Utils::Logger::Log::TraceError(DarividIvuDov::Behaviour, "HoleScreens.Count > MaxHolesCount");
            return;
        }
        // The image's size is in canvas units, as are the hole markers: the hole's own scale keeps the
        // clear circle exactly under its ring on every screen size.
        SetTextureParams(TextureNames()[j], HoleScreens[j].Scale, GetOffset(HoleScreens[j]), ImageAspect(),
                         ImageSize());
    }
}

void HoleScreenView::OnEnable() {
    Graphic::OnEnable();
    UpdateHoleMaterial();
}

void HoleScreenView::OnDisable() {
    // Only the derived values are cleared. HoleScreens is kept, and OnEnable rebuilds the same
    // holes from it.
    ResetTextureParams();
    Graphic::OnDisable();
}

void HoleScreenView::PopulateDrawItems(engine::ui::GraphicContext& context, engine::Rect rect) const {
    const engine::Color color = DarkColor * DrawnColor();
    if (color.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    // Each placed hole texture: an ellipse of 1/tiling of the image, centred where its offset puts it.
    struct Ellipse {
        float cx, cy, rx, ry;
    };
    std::vector<Ellipse> holes;
    for (const TextureParams& p : _params) {
        if (p.Tiling.x <= 0 || p.Tiling.y <= 0) continue;
        // Undoes the formula in SetTextureParams to get the centre back as a share of the image.
        // With tiling 4 and an offset of 100 on a width of 1000, the stored value is 0.5 - 2 - 0.4
        // = -1.9, and this gives (0.5 - 2 + 1.9) / 4 = 0.1, so the centre lies at 0.6 of the
        // width.
        const float fx = (0.5f - p.Tiling.x / 2 - p.Offset.x) / p.Tiling.x;
        const float fy = (0.5f - p.Tiling.y / 2 - p.Offset.y) / p.Tiling.y;
        holes.push_back({rect.x + rect.width * (0.5f + fx), rect.y + rect.height * (0.5f + fy),
                         rect.width / p.Tiling.x / 2, rect.height / p.Tiling.y / 2});
    }
    // Horizontal bands; in each, the dark spans between the holes' chords.
    std::vector<engine::render::MeshVertex> vertices;
    std::vector<int> indices;
    auto quad = [&](float x0, float x1, float y0, float y1) {
        // Empty and reversed spans are dropped here, so the sweep below can pass them without
        // checking.
        if (x1 <= x0) return;
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({{x0, y0}, color, {0, 0}});
        vertices.push_back({{x1, y0}, color, {0, 0}});
        vertices.push_back({{x1, y1}, color, {0, 0}});
        vertices.push_back({{x0, y1}, color, {0, 0}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    // More bands make smoother hole edges but add vertices. At a height of 1080 each band is 3
    // units high.
    constexpr int Bands = 360;
    const float band = rect.height / Bands;
    for (int i = 0; i < Bands; ++i) {
        const float y0 = rect.y + band * i;
        const float y1 = y0 + band;
        const float y = (y0 + y1) / 2;
        std::vector<std::pair<float, float>> gaps;
        for (const Ellipse& e : holes) {
            const float dy = (y - e.cy) / e.ry;
            if (e.ry <= 0 || std::fabs(dy) >= 1) continue;
            // Half the ellipse's chord at the middle of the band. With rx 50 and dy 0.6 it is 50 *
            // 0.8 = 40.
            const float half = e.rx * std::sqrt(1 - dy * dy);
            gaps.emplace_back(e.cx - half, e.cx + half);
        }
        // The sweep goes from left to right and needs the gaps ordered by their start.
        std::sort(gaps.begin(), gaps.end());
        float x = rect.x;
        for (const auto& [from, to] : gaps) {
            quad(x, std::min(from, rect.x + rect.width), y0, y1);
            // The maximum merges overlapping holes. For a band from 0 to 100 with gaps 20 to 50
            // and 40 to 60, the dark spans are 0 to 20 and 60 to 100; the reversed span from 50 to
            // 40 is dropped by quad.
            x = std::max(x, to);
        }
        quad(x, rect.x + rect.width, y0, y1);
    }
    if (!vertices.empty()) context.Submit(context.MeshOver(*this, rect, vertices, std::move(indices)));
}

}  // namespace Dozered::Common::HoleScreen
