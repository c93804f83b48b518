#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine::sdl {

// Which of SDL's renderers the window draws with: the one the machine suits
// (Auto), SDL's own software renderer, or the accelerated one (OpenGL) even
// where its driver rasterizes in software.
enum class RendererMode { Auto, Software, Accelerated };

constexpr std::array<std::pair<RendererMode, const char*>, 3> kRendererModeNames{{
    {RendererMode::Auto, "auto"},
    {RendererMode::Software, "software"},
    {RendererMode::Accelerated, "accelerated"},
}};

std::optional<RendererMode> ParseRendererMode(std::string_view name);
const char* RendererModeName(RendererMode mode);

// What SDL's accelerated renderer says of itself once made.
struct FoundRenderer {
    // SDL's name of its driver: "opengl", "opengles2", "software", ...
    std::string driver;
    // SDL counts it a software renderer (SDL_RENDERER_SOFTWARE).
    bool softwareFlag = false;
    // The OpenGL driver's GL_RENDERER, for an OpenGL one; empty otherwise.
    std::string glRenderer;
};

// Whether an OpenGL driver of that GL_RENDERER draws on the processor
// (Mesa's llvmpipe, softpipe and swrast, Microsoft's GDI "Software Rasterizer").
bool IsSoftwareRasterizer(std::string_view glRenderer);

struct RendererChoice {
    // SDL's software renderer, in place of the accelerated one found.
    bool software = false;
    // Why, in words for the log.
    std::string reason;
};

// The renderer to draw with, from the mode asked for and what the accelerated
// renderer turned out to be (nullopt: none could be made). A software
// OpenGL costs several times the processor time of SDL's software renderer
// for the same frame (its rasterizer threads draw every pixel of every frame
// through the whole pipeline), so Auto takes the software renderer there.
RendererChoice ChooseRenderer(RendererMode mode, const std::optional<FoundRenderer>& found);

}  // namespace engine::sdl
