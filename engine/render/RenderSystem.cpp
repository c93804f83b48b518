#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <iostream>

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
PerEngine<RenderSystem>& Bound() {
    static PerEngine<RenderSystem> bound;
    return bound;
}
}  // namespace

RenderSystem* RenderSystem::Peek() { return Bound().Peek(); }

RenderSystem& RenderSystem::Current() {
    return Bound().Get(
        [] {
            const Engine* engine = Engine::TryCurrent();
            std::shared_ptr<VideoBackend> video = engine ? engine->Devices().video : nullptr;
            if (!video) video = std::make_shared<HeadlessVideoBackend>();
            return std::unique_ptr<RenderSystem>(new RenderSystem(std::move(video)));
        },
        [](RenderSystem& system, Engine& engine) {
            engine.AddFrameHook(FramePhase::Render, [&system] { system.RenderFrame(); });
        });
}

uint64_t RenderSystem::AddOverlaySource(OverlaySource source) {
    _overlays.emplace_back(++_lastOverlayId, std::move(source));
    return _lastOverlayId;
}

void RenderSystem::RemoveOverlaySource(uint64_t id) {
    std::erase_if(_overlays, [id](const auto& entry) { return entry.first == id; });
}

void RenderSystem::RenderFrame() {
    _list.Clear();
    Engine* engine = Engine::TryCurrent();
    if (engine) {
        World& world = engine->GetWorld();
        std::vector<Camera*> cameras;
        for (Camera* camera : world.FindObjectsOfType<Camera>())
            if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
        std::stable_sort(cameras.begin(), cameras.end(),
                         [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
        const std::vector<Renderer*> renderers = world.FindObjectsOfType<Renderer>();
        for (Camera* camera : cameras) {
            _list.BeginPass(RenderPass{RenderPass::Kind::Camera, camera->Depth(), 0, camera->PixelRect(),
                                       camera->ClearFlags(), camera->BackgroundColor(), camera->Name()});
            RenderContext context(_list, *camera);
            for (Renderer* renderer : renderers) {
                if (!renderer->IsActiveAndEnabled() || !camera->Shows(renderer->Object()->Layer())) continue;
                renderer->Submit(context);
            }
        }
    }
    const auto overlays = _overlays;  // a source may add or remove others
    for (const auto& [id, source] : overlays) source(_list);
    _video->Present(_list);
}

const DrawItem* RenderSystem::TopItem(Vector2 point, const std::function<bool(const DrawItem&)>& accept) const {
    const auto sorted = _list.Sorted();
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        const DrawItem& item = **it;
        const Rect& viewport = _list.Passes()[item.key.pass].viewport;
        const bool inViewport = point.x >= viewport.x && point.x <= viewport.x + viewport.width &&
                                point.y >= viewport.y && point.y <= viewport.y + viewport.height;
        if (inViewport && Contains(item, point) && accept(item)) return &item;
    }
    return nullptr;
}

GameObject* RenderSystem::HitTest(Vector2 point, const std::function<bool(GameObject&)>& accept) const {
    GameObject* found = nullptr;
    TopItem(point, [&](const DrawItem& item) {
        if (item.ui) return false;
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
