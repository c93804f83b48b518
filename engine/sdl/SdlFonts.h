#pragma once

#include <memory>
#include <string>

#include "engine/ui/text/FontSource.h"

namespace engine::sdl {

// DejaVu Sans (regular, bold, oblique) through SDL2_ttf, for labels. Needs no
// window or display. nullptr, with the reason in `error`, when the library
// does not start or the font file does not open.
std::shared_ptr<text::FontSource> OpenDejaVuSans(std::string* error);

// The font file of DejaVu Sans (regular or bold) that fontconfig finds; empty
// when the family is not installed.
std::string DejaVuSansFile(bool bold);

}  // namespace engine::sdl
