#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/VideoBackend.h"

namespace engine {
class GameObject;
}

namespace engine::render {

// The render step of the running engine (made and hooked in on first use,
// and by every renderer): each frame it rebuilds the draw list, one pass per
// active camera in depth order with the renderers its culling mask shows, in
// hierarchy order; then the overlay sources (screen-space canvases) add their
// passes; then the video backend presents the list, unless it is the list
// presented last and the backend still shows that picture: then the frame is
// held (nothing drawn, nothing presented). The backend is the engine's (its
// settings), else a headless one.
class RenderSystem {
public:
    static RenderSystem& Current();
    // The running engine's render step when it was made, else nullptr (makes none).
    static RenderSystem* Peek();

    // The engine's backend; once that engine is gone, a headless one.
    VideoBackend& Video() const;
    // The backend when it is headless, else nullptr.
    HeadlessVideoBackend* Headless() const { return dynamic_cast<HeadlessVideoBackend*>(&Video()); }
    // The list the latest render step built (what was presented).
    const DrawList& LastFrame() const { return _list; }

    // Screen-space canvases: called each frame after the cameras, in the order
    // added; each begins its own Overlay pass(es).
    using OverlaySource = std::function<void(DrawList&)>;
    uint64_t AddOverlaySource(OverlaySource source);
    void RemoveOverlaySource(uint64_t id);

    // The topmost object of the last frame under the screen point, in drawing
    // order, that `accept` takes (walking from each item's object up to its
    // ancestors); nullptr when none.
    // Items drawn by canvases are passed by.
    GameObject* HitTest(Vector2 screenPoint, const std::function<bool(GameObject&)>& accept) const;
    // The topmost item of the last frame under the screen point (its pass's
    // viewport, box, rotation and clip counted) that `accept` takes.
    const DrawItem* TopItem(Vector2 screenPoint, const std::function<bool(const DrawItem&)>& accept) const;

    // Builds and presents (or holds) this frame (the frame loop calls this).
    void RenderFrame();
    // Frames presented, and frames held because nothing visible changed.
    int64_t FramesPresented() const { return _presented; }
    int64_t FramesHeld() const { return _held; }

private:
    explicit RenderSystem(std::shared_ptr<VideoBackend> video);
    // The engine owns its backend: a render step kept after its engine (until
    // the next engine asks for one) must not keep that engine's window, and
    // the display connection under it, open.
    mutable std::weak_ptr<VideoBackend> _video;
    // The headless backend made for an engine without one, or after the engine went.
    mutable std::shared_ptr<VideoBackend> _ownVideo;
    DrawList _list;
    DrawList _shown;  // the list the backend shows (the one before _list)
    int64_t _presented = 0;
    int64_t _held = 0;
    std::vector<std::pair<uint64_t, OverlaySource>> _overlays;
    uint64_t _lastOverlayId = 0;
};

}  // namespace engine::render
