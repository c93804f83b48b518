/*
 * Converts row and column measures to pixels and forwards layout and control calls to the backend
 * of the current GUI system. The scope classes open a layout block in their constructor and close
 * it in their destructor, so nested scopes must be local variables that end in reverse order of
 * their creation. Button and label styles live in slots shared by the whole process and are handed
 * out by reference. Layout sizes are worked out from the screen on each call, while the cached
 * font sizes stay as first built until ResetForTests clears them.
 */
#include "debug/gui/DebugGuiUtils.h"

#include <cmath>
#include <optional>

#include "engine/device/Screen.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/ImGuiBackend.h"

namespace Modules::Cheats::DebugGUI {

namespace {

// Empty until first asked for. The style getters return references into these slots, so a
// reference must not be kept across ResetForTests.
std::optional<engine::gui::GuiStyle> _buttonStyle, _boldButtonStyle, _labelStyle, _boldLabelStyle;
bool _scrollbarStylesSet = false;

// One row in pixels: a screen 1080 high gives 45.
float Row() { return static_cast<float>(engine::Screen::Height()) / 24.0f; }

// The skin's button look at a font size cut from that share of a row.
engine::gui::GuiStyle SkinButton(float rowShare, bool bold) {
    engine::gui::GuiStyle style;
    style.kind = engine::gui::GuiStyle::Kind::Button;
    // The cast drops the fraction: height 1080 with a share of 0.5 gives 22.5, so the font size is
    // 22.
    style.fontSize = static_cast<int>(static_cast<float>(engine::Screen::Height()) * rowShare / 24.0f);
    style.bold = bold;
    return style;
}

// The share and weight count just on the call that fills the slot; later calls return the stored
// style whatever they pass. Each slot therefore has to be used with one fixed pair of values.
const engine::gui::GuiStyle& Cached(std::optional<engine::gui::GuiStyle>& slot, float rowShare, bool bold) {
    if (!slot) slot = SkinButton(rowShare, bold);
    return *slot;
}

}  // namespace

float DebugGuiUtils::RelativeHeight(float rows) { return static_cast<float>(engine::Screen::Height()) * rows / 24.0f; }

// The factor is 1/32: on a screen 1920 wide a column is 60 pixels, so 1.5 columns give 90.
float DebugGuiUtils::RelativeWidth(float columns) {
    return static_cast<float>(engine::Screen::Width()) * columns * 0.03125f;
}

// Looked up again on each call, so no backend pointer is held here between passes.
engine::gui::GuiBackend& DebugGuiUtils::Gui() { return engine::gui::GuiSystem::Current().Backend(); }

DebugGuiUtils::AreaScope::AreaScope(float x, float y, float width, float height) {
    Gui().BeginArea(engine::Rect{RelativeWidth(x), RelativeHeight(y), RelativeWidth(width), RelativeHeight(height)});
}
DebugGuiUtils::AreaScope::~AreaScope() { Gui().EndArea(); }

DebugGuiUtils::ScrollViewScope::ScrollViewScope(engine::Vector2 scrollPosition, bool alwaysShowHorizontal,
                                                bool alwaysShowVertical) {
    // Comes before the view is opened, so the first scroll view already gets the wide bar.
    EnsureScrollbarStyles();
    // The backend hands back the position after this pass's input. The caller has to store it and
    // pass it in on the next pass, or the view does not keep its scroll.
    _scrollPosition = Gui().BeginScrollView(scrollPosition, alwaysShowHorizontal, alwaysShowVertical);
}
DebugGuiUtils::ScrollViewScope::~ScrollViewScope() { Gui().EndScrollView(); }

DebugGuiUtils::VerticalScope::VerticalScope(float width) {
    engine::gui::GuiOptions options;
    // A width of about 0 leaves the option unset, instead of asking for a group 0 pixels wide.
    if (std::fabs(width) > 0.0001f) options.width = RelativeWidth(width);
    Gui().BeginVertical(nullptr, options);
}
DebugGuiUtils::VerticalScope::~VerticalScope() { Gui().EndVertical(); }

DebugGuiUtils::HorizontalScope::HorizontalScope() { Gui().BeginHorizontal(); }
DebugGuiUtils::HorizontalScope::~HorizontalScope() { Gui().EndHorizontal(); }

void DebugGuiUtils::BeginHorizontal() { Gui().BeginHorizontal(); }
void DebugGuiUtils::EndHorizontal() { Gui().EndHorizontal(); }
void DebugGuiUtils::FlexibleSpace() { Gui().FlexibleSpace(); }
void DebugGuiUtils::Space(float pixels) { Gui().Space(pixels); }

bool DebugGuiUtils::Button(const std::string& text, bool bold, bool stretchWidth, float heightRows) {
    engine::gui::GuiOptions options;
    options.height = RelativeHeight(heightRows);
    options.expandWidth = stretchWidth;
    return Gui().Button(text, GetButtonStyle(bold), options);
}

bool DebugGuiUtils::ButtonExtendable(const std::string& text, bool bold) {
    engine::gui::GuiOptions options;
    options.expandWidth = true;
    options.expandHeight = true;
    return Gui().Button(text, GetButtonStyle(bold), options);
}

void DebugGuiUtils::Label(const std::string& text, bool bold) {
    engine::gui::GuiOptions options;
    options.height = RelativeHeight(1);
    options.expandHeight = true;
    Gui().Label(text, bold ? BoldLabelStyle() : LabelStyle(), options);
}

// Unlike Label, this sets no height of its own and stretches in width.
void DebugGuiUtils::LabelExtendable(const std::string& text, bool bold) {
    engine::gui::GuiOptions options;
    options.expandWidth = true;
    options.expandHeight = false;
    Gui().Label(text, bold ? BoldLabelStyle() : LabelStyle(), options);
}

int DebugGuiUtils::SelectionGrid(int selected, const std::vector<std::string>& items, int itemsInRow) {
    // A count of 0 or less is taken as 1 here, since the next line divides by it.
    const int perRow = itemsInRow > 0 ? itemsInRow : 1;
    // Rounds up, so a part-filled last row gets its full height: 7 items at 3 per row give (7 + 2)
    // / 3 = 3 rows. An empty list gives 0 rows.
    const int rows = (static_cast<int>(items.size()) + perRow - 1) / perRow;
    engine::gui::GuiOptions options;
    options.height = RelativeHeight(static_cast<float>(rows));
    options.expandWidth = true;
    return Gui().SelectionGrid(selected, items, itemsInRow, ButtonStyle(), options);
}

engine::gui::GuiStyle DebugGuiUtils::TextFieldStyle() {
    engine::gui::GuiStyle style;
    style.kind = engine::gui::GuiStyle::Kind::TextArea;
    SetAnchor(style, TextAnchor::MiddleCenter);
    // Rounded, not cut as in SkinButton: a screen 648 high has rows of 27 pixels, and 18.9 becomes
    // 19. The style is built on each call, so it follows the screen size.
    style.fontSize = static_cast<int>(std::nearbyint(Row() * 0.7f));
    return style;
}

std::pair<std::string, bool> DebugGuiUtils::TextFieldWithButton(const std::string& fieldText,
                                                                 const std::string& buttonText, bool boldButton) {
    // Lives until the function returns, which keeps the field and the button in the same row.
    HorizontalScope row;
    engine::gui::GuiOptions field;
    field.height = RelativeHeight(1);
    field.expandWidth = true;
    std::string text = Gui().TextField(fieldText, TextFieldStyle(), field);
    // Drawn after the field, so the text returned with a press already holds this pass's edits.
    const bool pressed = Button(buttonText, boldButton, false, 1);
    return {std::move(text), pressed};
}

void DebugGuiUtils::EnsureScrollbarStyles() {
    if (_scrollbarStylesSet) return;
    // Set whatever the backend is, so the cast is tried once. Another backend type gives null and
    // is left as it is; for ImGui the bar keeps the width computed at this moment.
    _scrollbarStylesSet = true;
    if (auto* imgui = dynamic_cast<engine::gui::ImGuiBackend*>(&Gui())) imgui->SetScrollbarWidth(VerticalScrollbarWidth());
}

const engine::gui::GuiStyle& DebugGuiUtils::ButtonStyle() { return Cached(_buttonStyle, 0.4f, false); }
const engine::gui::GuiStyle& DebugGuiUtils::BoldButtonStyle() { return Cached(_boldButtonStyle, 0.5f, true); }
// Labels go through SkinButton too, so they share the button look and differ in font size: a
// screen 1200 high gives 15 for this style and 20 for the bold one.
const engine::gui::GuiStyle& DebugGuiUtils::LabelStyle() { return Cached(_labelStyle, 0.3f, false); }
const engine::gui::GuiStyle& DebugGuiUtils::BoldLabelStyle() { return Cached(_boldLabelStyle, 0.4f, true); }

void DebugGuiUtils::SetAnchor(GuiStyle& style, TextAnchor anchor) {
    using H = engine::render::HorizontalAlign;
    using V = engine::render::VerticalAlign;
    // Relies on TextAnchor listing its values row by row, left to right: MiddleRight is 5, 5 / 3 =
    // 1 picks Middle and 5 % 3 = 2 picks Right. Reordering the enum would break both lines.
    const int i = static_cast<int>(anchor);
    style.vAlign = i / 3 == 0 ? V::Top : i / 3 == 1 ? V::Middle : V::Bottom;
    style.align = i % 3 == 0 ? H::Left : i % 3 == 1 ? H::Center : H::Right;
}

void DebugGuiUtils::ResetForTests() {
    _buttonStyle.reset();
    _boldButtonStyle.reset();
    _labelStyle.reset();
    _boldLabelStyle.reset();
    _scrollbarStylesSet = false;
}

}  // namespace Modules::Cheats::DebugGUI
