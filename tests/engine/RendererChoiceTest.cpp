/*
 * Tests the decision between an accelerated renderer and SDL's software one, and the reading of
 * the mode's name. The choice depends only on the mode and on a description of the renderer found,
 * so a table of made-up descriptions covers it without opening a window or needing a driver. Each
 * row is checked for the outcome and for a telling part of the logged reason.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/sdl/RendererChoice.h"

namespace {

using engine::sdl::ChooseRenderer;
using engine::sdl::FoundRenderer;
using engine::sdl::RendererMode;

struct Case {
    const char* name;
    RendererMode mode;
    std::optional<FoundRenderer> found;  // the accelerated renderer SDL made, if any
    bool software;                       // SDL's software renderer is chosen
    // Matched as a case-sensitive substring, so the rest of the wording is free to change.
    const char* reasonHas;               // a part of the reason the log gives
};

// These stand above kCases because it copies them while it is initialised, and objects in one file
// are initialised in the order they are written.
const FoundRenderer kLlvmpipe{"opengl", false, "llvmpipe (LLVM 15.0.6, 256 bits)"};
const FoundRenderer kSoftpipe{"opengl", false, "softpipe"};
const FoundRenderer kSwrast{"opengles2", false, "Mesa swrast"};
const FoundRenderer kGdi{"opengl", false, "GDI Generic Software Rasterizer"};
// Mentions LLVM just as the llvmpipe text does, although it is hardware; a match on that word
// alone would wrongly send it to software.
const FoundRenderer kHardware{"opengl", false, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)"};
const FoundRenderer kFlaggedSoftware{"software", true, ""};
const FoundRenderer kUnnamedGl{"opengl", false, ""};

// Auto goes to software when nothing was made, when the flag is set or when the driver's text
// names a software rasterizer. Accelerated ignores that text but still ends in software in the
// other two situations, as there is nothing accelerated to use.
const Case kCases[] = {
    {"auto on llvmpipe", RendererMode::Auto, kLlvmpipe, true, "llvmpipe"},
    {"auto on softpipe", RendererMode::Auto, kSoftpipe, true, "rasterizes on the processor"},
    {"auto on swrast (GLES)", RendererMode::Auto, kSwrast, true, "swrast"},
    {"auto on a Software Rasterizer", RendererMode::Auto, kGdi, true, "Software Rasterizer"},
    {"auto on a graphics card", RendererMode::Auto, kHardware, false, "Radeon"},
    {"auto where SDL already made its software one", RendererMode::Auto, kFlaggedSoftware, true, "software one"},
    {"auto where none could be made", RendererMode::Auto, std::nullopt, true, "no accelerated renderer"},
    {"auto on an OpenGL that names no renderer", RendererMode::Auto, kUnnamedGl, false, "opengl"},
    {"software on a graphics card", RendererMode::Software, kHardware, true, "asked for"},
    {"software with nothing made", RendererMode::Software, std::nullopt, true, "asked for"},
    {"accelerated on llvmpipe", RendererMode::Accelerated, kLlvmpipe, false, "asked for"},
    {"accelerated on a graphics card", RendererMode::Accelerated, kHardware, false, "asked for"},
    {"accelerated where none could be made", RendererMode::Accelerated, std::nullopt, true, "no accelerated renderer"},
    {"accelerated where SDL made its software one", RendererMode::Accelerated, kFlaggedSoftware, true, "software one"},
};

TEST(RendererChoiceTest, TheDriversOwnWordsAndTheModeChooseTheRenderer) {
    for (const Case& c : kCases) {
        const auto choice = ChooseRenderer(c.mode, c.found);
        EXPECT_EQ(choice.software, c.software) << c.name;
        EXPECT_NE(choice.reason.find(c.reasonHas), std::string::npos) << c.name << ": " << choice.reason;
    }
}

TEST(RendererChoiceTest, ModesReadBackByTheirNamesAndNothingElse) {
    // Walks the table of names itself, so a mode added there is tested in both directions without
    // a change here.
    for (const auto& [mode, name] : engine::sdl::kRendererModeNames) {
        EXPECT_EQ(engine::sdl::ParseRendererMode(name), mode) << name;
        EXPECT_STREQ(engine::sdl::RendererModeName(mode), name);
    }
    // Names must match exactly: a capital letter or a trailing blank is refused, as are renderer
    // names that are not modes.
    for (const char* wrong : {"", "Software", "gl", "opengl", "auto "}) EXPECT_FALSE(engine::sdl::ParseRendererMode(wrong)) << wrong;
}

}  // namespace
