#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "foundation/util/CompositeFormat.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

namespace Dozered::Common::UI {
class BaseWindow;
}

namespace Dozered::Common::UI::Parts {

// The window's own object made a full-screen window of the window layer that
// fades in and out; returns that object.
engine::GameObject& PrepareWindow(BaseWindow& window);

// Dark text on the light cards.
inline constexpr engine::Color Ink{0.27f, 0.18f, 0.16f, 1};

// The built-in look of the windows whose templates bring no layout of their
// own: flat panels, labels and buttons on the window canvas's layer,
// placed by anchors within their parent.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                          engine::Vector2 anchorMax);
engine::ui::Image& Panel(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                         engine::Vector2 anchorMax, engine::Color color);
engine::ui::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                        engine::Vector2 anchorMax, float fontSize, const std::string& text = {},
                        engine::Color color = Ink);
// The panels drawn from the common windows' nine-slice pictures once they are loaded; the colour
// is the stand-in drawn while a picture is missing (its name then logged once).
// A window's card: the wooden frame round a cream face.
engine::ui::Image& Card(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                        engine::Vector2 anchorMax, engine::Color color);
// A card's title band.
engine::ui::Image& TitleBar(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax, engine::Color color);
// A light panel inside a card: a row, a slot, a box.
engine::ui::Image& Inset(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                         engine::Vector2 anchorMax, engine::Color color);
// A progress bar's track.
engine::ui::Image& BarBack(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                           engine::Vector2 anchorMax, engine::Color color);
// The image drawn from the nine-slice picture once it is loaded, its corners at the window canvas's
// scale, in the tint (white draws the picture as it is).
void Dress(engine::ui::Image& image, const char* picture, float border,
           engine::Color tint = engine::Color::White());
// A button drawn from the button picture nearest its colour, with a centred caption and a click.
Utils::ComponentWrappers::ButtonWrapper& Button(engine::GameObject& parent, const std::string& name,
                                                engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                                engine::Color color, const std::string& caption);
// The round close button with its cross (an "X" caption on a red panel as its stand-in).
Utils::ComponentWrappers::ButtonWrapper& CloseButton(engine::GameObject& parent, const std::string& name,
                                                     engine::Vector2 anchorMin, engine::Vector2 anchorMax);
// The text of a localization id, or the id itself when no translation has it.
std::string Translate(const std::string& id);
// The format filled with the arguments; a format whose placeholders don't fit
// them (a translation beyond its arguments, a stray brace) reads as it is.
std::string FormatOrRaw(const std::string& format, const std::vector<QF::Utils::FormatArg>& args);
// The translated text of the id, filled with the arguments as FormatOrRaw fills it.
std::string TranslateFormat(const std::string& id, const std::vector<QF::Utils::FormatArg>& args);

}  // namespace Dozered::Common::UI::Parts
