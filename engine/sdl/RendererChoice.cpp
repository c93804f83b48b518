/*
 * Decides which SDL renderer to draw with, and turns renderer modes into names and back.
 * ChooseRenderer tests its cases in order and the first that applies wins, so the OpenGL driver's
 * own name sways the choice only in Auto mode. Nothing here calls SDL: the functions work on what
 * the caller has already found out.
 */
#include "engine/sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>

namespace engine::sdl {
namespace {

bool ContainsNoCase(std::string_view text, std::string_view part) {
    // std::tolower takes unsigned char values or EOF, and a plain char of 0x80 or more may be
    // negative, hence the unsigned parameter.
    const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

std::string Described(const FoundRenderer& found) {
    return found.glRenderer.empty() ? "SDL's " + found.driver + " renderer"
                                    : "the " + found.driver + " renderer on \"" + found.glRenderer + "\"";
}

}  // namespace

std::optional<RendererMode> ParseRendererMode(std::string_view name) {
    for (const auto& [mode, text] : kRendererModeNames)
        if (name == text) return mode;
    return std::nullopt;
}

const char* RendererModeName(RendererMode mode) {
    for (const auto& [each, text] : kRendererModeNames)
        if (each == mode) return text;
    return "auto";
}

bool IsSoftwareRasterizer(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (ContainsNoCase(glRenderer, name)) return true;
    return false;
}

RendererChoice ChooseRenderer(RendererMode mode, const std::optional<FoundRenderer>& found) {
    if (mode == RendererMode::Software) return {true, "asked for"};
    if (!found) return {true, "no accelerated renderer could be made"};
    // Tested before the Accelerated case: asking for acceleration cannot make SDL's own software
    // renderer an accelerated one.
    if (found->softwareFlag || found->driver == "software") return {true, "SDL's renderer here is its software one"};
    if (mode == RendererMode::Accelerated) return {false, "asked for: " + Described(*found)};
    if (IsSoftwareRasterizer(found->glRenderer))
        return {true, Described(*found) + " rasterizes on the processor"};
    return {false, Described(*found)};
}

}  // namespace engine::sdl
