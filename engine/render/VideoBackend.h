#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/render/DrawList.h"

namespace engine::render {

// Where frames go: the desktop window (engine/sdl) or nowhere (headless).
// The render step hands it each frame's draw list once, or, when the list is
// the one it showed last, lets it hold that frame.
class VideoBackend {
public:
    virtual ~VideoBackend() = default;
    // Draws the list in its sort order and shows the frame.
    virtual void Present(const DrawList& list) = 0;
    // A frame whose list is the one presented last: the shown picture stays
    // (a window still paces the frame as a presented one).
    virtual void Hold() {}
    // Whether the shown picture was lost or no longer fits since the last
    // Present (the window was uncovered or resized): the next frame is drawn
    // even when its list did not change.
    virtual bool NeedsRedraw() const { return false; }
    // Writes the last presented frame as a PNG. False (and a logged reason)
    // when there is no picture to write.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    // The textures the backend holds (drawn images and text), for finding leaks.
    virtual size_t TextureCount() const { return 0; }
};

// Draws nothing; keeps the last presented list for tests to read.
class HeadlessVideoBackend : public VideoBackend {
public:
    void Present(const DrawList& list) override {
        _last = list;
        ++_presented;
    }
    void Hold() override { ++_held; }
    bool NeedsRedraw() const override { return _needsRedraw; }
    bool SaveScreenshot(const std::filesystem::path& file) override;

    const DrawList& LastFrame() const { return _last; }
    int64_t FramesPresented() const { return _presented; }
    int64_t FramesHeld() const { return _held; }
    // As a window's loss of its picture would (tests): the next frame presents
    // (the flag stays until the test lowers it).
    void SetNeedsRedraw(bool needs) { _needsRedraw = needs; }

private:
    DrawList _last;
    int64_t _presented = 0;
    int64_t _held = 0;
    bool _needsRedraw = false;
};

}  // namespace engine::render
