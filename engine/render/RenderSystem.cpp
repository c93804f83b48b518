/*
 * Builds a draw list each frame and presents it only when it differs from the frame before or the
 * backend asks for a redraw. RenderFrame, hooked into the engine's Render phase by Current, swaps
 * the two lists, fills one from cameras, renderers and overlay sources, then compares it with the
 * other. Hit tests read that same list afterwards, so they answer for the last frame built, not
 * for objects moved since. The backend is held weakly, and a headless one takes its place when it
 * is missing or gone.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <tuple>

#include "engine/async/PerEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine::render {

bool HeadlessVideoBackend::SaveScreenshot(const std::filesystem::path& file) {
    std::cerr << "No screenshot written to " << file.string() << ": the run is headless\n";
    return false;
}

namespace {

// Whether two lists draw the same picture: the same passes and items, field
// by field (pictures and images by identity, an image with its revision).
bool SameKey(const SortKey& a, const SortKey& b) {
    return std::tie(a.pass, a.layer, a.order, a.group, a.innerLayer, a.innerOrder, a.submission) ==
           std::tie(b.pass, b.layer, b.order, b.group, b.innerLayer, b.innerOrder, b.submission);
}

bool SameVertices(const std::vector<MeshVertex>& a, const std::vector<MeshVertex>& b) {
    // The four-iterator form of std::equal compares lengths too, so a mesh that gained or lost
    // vertices counts as different and neither list is read past its end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const MeshVertex& x, const MeshVertex& y) {
        return x.position == y.position && x.color == y.color && x.uv == y.uv;
    });
}

bool SameItem(const DrawItem& a, const DrawItem& b) {
    // The vertices are compared last, so their walk runs only for items that match in everything
    // else.
    return a.kind == b.kind && SameKey(a.key, b.key) && a.rect == b.rect && a.rotation == b.rotation &&
           a.pivot == b.pivot && a.color == b.color && a.clip == b.clip && a.sprite == b.sprite &&
           a.source == b.source && a.flipX == b.flipX && a.flipY == b.flipY &&
           std::equal(std::begin(a.border), std::end(a.border), std::begin(b.border)) &&
           a.borderScale == b.borderScale && a.fill == b.fill && a.fillOrigin == b.fillOrigin &&
           a.cornerRadius == b.cornerRadius && a.outlineWidth == b.outlineWidth && a.outlineColor == b.outlineColor &&
           a.text == b.text && a.fontSize == b.fontSize && a.hAlign == b.hAlign && a.vAlign == b.vAlign &&
           a.wrap == b.wrap && a.indices == b.indices && a.texture == b.texture &&
           a.textureRevision == b.textureRevision && a.object == b.object && a.name == b.name && a.ui == b.ui &&
           a.raycastTarget == b.raycastTarget && SameVertices(a.vertices, b.vertices);
}

bool SamePass(const RenderPass& a, const RenderPass& b) {
    return a.kind == b.kind && a.depth == b.depth && a.sequence == b.sequence && a.viewport == b.viewport &&
           a.clear == b.clear && a.clearColor == b.clearColor && a.name == b.name;
}

bool SamePicture(const DrawList& a, const DrawList& b) {
    // Items are matched position by position: the same items listed in another order count as a
    // change, which costs one extra present but never leaves an old picture up.
    return std::equal(a.Passes().begin(), a.Passes().end(), b.Passes().begin(), b.Passes().end(), SamePass) &&
           std::equal(a.Items().begin(), a.Items().end(), b.Items().begin(), b.Items().end(), SameItem);
}

// A field added to these records must be compared above.
static_assert(sizeof(SortKey) == 40 && sizeof(MeshVertex) == 32 && sizeof(RenderPass) == 80 && sizeof(DrawItem) == 376,
              "compare the new field in SameKey, SameVertices, SameItem or SamePass");

PerEngine<RenderSystem>& Bound() {
    // Built on the first call, so code that runs during static initialisation can already use it.
    static PerEngine<RenderSystem> bound;
    return bound;
}
}  // namespace

RenderSystem* RenderSystem::Peek() { return Bound().Peek(); }

RenderSystem::RenderSystem(std::shared_ptr<VideoBackend> video) {
    // _video is only a weak reference, so a backend made here needs _ownVideo as its owner or it
    // would be gone when the constructor returns.
    if (!video) video = _ownVideo = std::make_shared<HeadlessVideoBackend>();
    _video = video;
}

VideoBackend& RenderSystem::Video() const {
    // The engine holds its backend for as long as it runs, so the reference outlives this lock.
    if (auto video = _video.lock()) return *video;
    // Kept in _ownVideo, so later calls lock this same backend instead of making another.
    _ownVideo = std::make_shared<HeadlessVideoBackend>();
    _video = _ownVideo;
    return *_ownVideo;
}

RenderSystem& RenderSystem::Current() {
    return Bound().Get(
        [] {
            const Engine* engine = Engine::TryCurrent();
            return std::unique_ptr<RenderSystem>(
                new RenderSystem(engine ? engine->Devices().Get<VideoBackend>() : nullptr));
        },
        [](RenderSystem& system, Engine& engine) {
            // The hook holds the system by reference, so the system must live as long as the hook
            // can run.
            engine.AddFrameHook(FramePhase::Render, [&system] { system.RenderFrame(); });
        });
}

uint64_t RenderSystem::AddOverlaySource(OverlaySource source) {
    // Ids count up from 1 and are not handed out again after a removal, so an outdated id cannot
    // remove a newer source.
    _overlays.emplace_back(++_lastOverlayId, std::move(source));
    return _lastOverlayId;
}

void RenderSystem::RemoveOverlaySource(uint64_t id) {
    std::erase_if(_overlays, [id](const auto& entry) { return entry.first == id; });
}

void RenderSystem::RenderFrame() {
    // The last frame's list is what the backend shows: it was presented, or
    // it was equal to the one presented.
    std::swap(_list, _shown);
    // After the swap this holds the list of two frames ago, which must go before the new passes
    // are added.
    _list.Clear();
    Engine* engine = Engine::TryCurrent();
    if (engine) {
        World& world = engine->GetWorld();
        std::vector<Camera*> cameras;
        for (Camera* camera : world.FindObjectsOfType<Camera>())
            if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
        // The stable sort keeps cameras of equal depth in the order they were found, so their
        // passes do not trade places between frames. Depths 0, -1, 0 give -1, then the first 0,
        // then the second.
        std::stable_sort(cameras.begin(), cameras.end(),
                         [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
        const std::vector<Renderer*> renderers = world.FindObjectsOfType<Renderer>();
        for (Camera* camera : cameras) {
            _list.BeginPass(RenderPass{RenderPass::Kind::Camera, camera->Depth(), 0, camera->PixelRect(),
                                       camera->ClearFlags(), camera->BackgroundColor(), camera->Name()});
            // A fresh context for each camera starts with no sorting groups, so group numbers are
            // handed out anew in each pass.
            RenderContext context(_list, *camera);
            for (Renderer* renderer : renderers) {
                if (!renderer->IsActiveAndEnabled() || !camera->Shows(renderer->Object()->Layer())) continue;
                renderer->Submit(context);
            }
        }
    }
    // Because the copy is walked, a source removed by another one is still called this frame, and
    // one added now waits for the next.
    const auto overlays = _overlays;  // a source may add or remove others
    for (const auto& [id, source] : overlays) source(_list);
    VideoBackend& video = Video();
    // Before the first present both lists may be empty and so equal; the count check makes sure
    // that the backend gets a first picture. A backend that needs a redraw gets the list even when
    // it is unchanged.
    if (_presented > 0 && SamePicture(_list, _shown) && !video.NeedsRedraw()) {
        ++_held;
        video.Hold();
        return;
    }
    ++_presented;
    video.Present(_list);
}

// Walks the sorted items from the last drawn to the first. The accept function runs only for items
// under the point, and its first yes ends the search. The result points into the frame's list, so
// it should not be kept past the next RenderFrame.
const DrawItem* RenderSystem::TopItem(Vector2 point, const std::function<bool(const DrawItem&)>& accept) const {
    const auto sorted = _list.Sorted();
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        const DrawItem& item = **it;
        const Rect& viewport = _list.Passes()[item.key.pass].viewport;
        // Both edges count as inside: a viewport at x 0 with width 100 takes x 0 and x 100, so a
        // point on a border shared by two viewports belongs to both.
        const bool inViewport = point.x >= viewport.x && point.x <= viewport.x + viewport.width &&
                                point.y >= viewport.y && point.y <= viewport.y + viewport.height;
        if (inViewport && Contains(item, point) && accept(item)) return &item;
    }
    return nullptr;
}

GameObject* RenderSystem::HitTest(Vector2 point, const std::function<bool(GameObject&)>& accept) const {
    GameObject* found = nullptr;
    // The search result itself is ignored: the callback records the accepted object, which may be
    // an ancestor of the one that drew the item.
    TopItem(point, [&](const DrawItem& item) {
        if (item.ui) return false;
        // An item whose handle yields no object skips this loop and is refused, and the search
        // goes on to the items below it.
        for (GameObject* o = item.object.Get(); o; o = o->Parent())
            if (accept(*o)) {
                found = o;
                return true;
            }
        return false;
    });
    return found;
}

}  // namespace engine::render
