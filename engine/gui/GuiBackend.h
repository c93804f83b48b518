#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/input/InputBackend.h"
#include "engine/render/DrawList.h"

namespace engine::gui {

// How a control looks: what it is drawn as, its font size in pixels and the
// text's place in its box. Sizes are whole pixels, as the menus compute them.
struct GuiStyle {
    enum class Kind { Button, Label, TextArea, Box };
    Kind kind = Kind::Button;
    int fontSize = 13;
    bool bold = false;
    render::HorizontalAlign align = render::HorizontalAlign::Center;
    render::VerticalAlign vAlign = render::VerticalAlign::Middle;
    bool wordWrap = true;
    bool clip = false;
    // Space inside the box (left, right, top, bottom) and around it (the same order).
    float padding[4] = {4, 4, 2, 2};
    float margin[4] = {4, 4, 4, 4};
};

// Layout options of one control: a fixed size in pixels, and whether it
// stretches to the room its group gives it.
struct GuiOptions {
    std::optional<float> width;
    std::optional<float> height;
    bool expandWidth = false;
    bool expandHeight = false;
};

// An immediate-mode GUI in the manner of a layout system: each pass issues the
// controls again, in order, inside nested areas and groups; a control's result
// (pressed, the edited text, the chosen item) is what the user did to it since
// the last pass. Screen pixels here count y down from the top-left corner.
class GuiBackend {
public:
    virtual ~GuiBackend() = default;

    // A pass over a screen of that size; the controls follow, then EndPass.
    virtual void BeginPass(int screenWidth, int screenHeight) = 0;
    virtual void EndPass() = 0;
    // What the last pass drew, as items for an overlay pass of the frame.
    virtual void Submit(render::DrawList& list) = 0;
    // One input event of the frame; true when the GUI takes it (the game does
    // not see it): a press on a control, typing into a field.
    virtual bool HandleInput(const input::InputEvent& event) = 0;

    virtual void BeginArea(Rect screenRect) = 0;
    virtual void EndArea() = 0;
    // Returns the scroll position after this pass's scrolling.
    virtual Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical) = 0;
    virtual void EndScrollView() = 0;
    // A vertical group, in `style` when given (a box), of that width when given.
    virtual void BeginVertical(const GuiStyle* style, const GuiOptions& options) = 0;
    virtual void EndVertical() = 0;
    virtual void BeginHorizontal() = 0;
    virtual void EndHorizontal() = 0;
    virtual void FlexibleSpace() = 0;
    virtual void Space(float pixels) = 0;

    virtual bool Button(const std::string& text, const GuiStyle& style, const GuiOptions& options) = 0;
    virtual void Label(const std::string& text, const GuiStyle& style, const GuiOptions& options) = 0;
    // A one-line text field; returns its text after this pass.
    virtual std::string TextField(const std::string& text, const GuiStyle& style, const GuiOptions& options) = 0;
    // A grid of buttons, itemsInRow a row; returns the selected index after this pass.
    virtual int SelectionGrid(int selected, const std::vector<std::string>& items, int itemsInRow,
                              const GuiStyle& style, const GuiOptions& options) = 0;
    // The size the text takes in the style, padding included.
    virtual Vector2 CalcSize(const std::string& text, const GuiStyle& style) = 0;

    // Puts the text on the system clipboard (a headless backend keeps it).
    virtual void SetClipboardText(const std::string& text) = 0;
};

}  // namespace engine::gui
