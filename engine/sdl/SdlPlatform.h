#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Backends.h"
#include "engine/io/InputLimits.h"
#include "engine/render/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/RendererChoice.h"

namespace engine::sdl {

struct WindowSettings {
    std::string title = "Hearthmere";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    // Frames per second when the display does not pace presents (no vsync).
    int frameRateCap = 60;
    // Keep a copy of every presented frame, so that a screenshot can be written.
    bool keepLastFrame = false;
    // Auto: the accelerated renderer, unless its OpenGL draws on the processor
    // (a virtual display's, a machine without a graphics card) or there is none.
    RendererMode renderer = RendererMode::Auto;
};

// The desktop backends: one SDL2 window with the renderer the settings ask
// for (ChooseRenderer), its mouse, touch and keys as input and its
// window events as application notifications. nullopt, with the reason in
// `error`, when no window can be opened (no display).
std::optional<Backends> OpenWindow(const WindowSettings& settings, std::string* error);

// The pixel size of an encoded image (PNG, JPEG) once decoded, or nullopt
// with the decoder's reason. Every decode here reads the size from the
// header first and refuses a picture larger than kMaxImageSide a side, or one
// whose header gives no size, without decoding it.
std::optional<std::pair<int, int>> DecodedImageSize(const std::vector<uint8_t>& bytes, std::string* error);

// A decoded image, each pixel 0xRRGGBBAA, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
std::optional<Image> DecodeRgba(const std::vector<uint8_t>& bytes);

// Decodes a PNG or JPEG into the texture, which takes the image's size.
// False (and the texture unchanged) when the bytes are no such image or it is
// larger than kMaxImageSide pixels a side.
constexpr int kMaxImageSide = InputLimits::MaxImageSide;
bool LoadImage(render::Texture2D& texture, const std::vector<uint8_t>& bytes);

// A PNG file of that size in one colour (the project's own simple art, tests).
std::vector<uint8_t> EncodePng(int width, int height, Color color);

}  // namespace engine::sdl
