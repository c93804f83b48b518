#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/render/DrawList.h"

namespace engine::render {

// Where frames go: the desktop window (engine/sdl) or nowhere (headless).
// The render step hands it each frame's draw list once.
class VideoBackend {
public:
    virtual ~VideoBackend() = default;
    // Draws the list in its sort order and shows the frame.
    virtual void Present(const DrawList& list) = 0;
    // Writes the last presented frame as a PNG. False (and a logged reason)
    // when there is no picture to write.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    // The textures the backend holds (drawn images and text), for finding leaks.
    virtual size_t TextureCount() const { return 0; }
};

// Draws nothing; keeps the last frame's list for tests to read.
class HeadlessVideoBackend : public VideoBackend {
public:
    void Present(const DrawList& list) override {
        _last = list;
        ++_presented;
    }
    bool SaveScreenshot(const std::filesystem::path& file) override;

    const DrawList& LastFrame() const { return _last; }
    int64_t FramesPresented() const { return _presented; }

private:
    DrawList _last;
    int64_t _presented = 0;
};

}  // namespace engine::render
