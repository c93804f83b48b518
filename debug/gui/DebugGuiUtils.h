#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/gui/GuiBackend.h"

namespace Modules::Cheats::DebugGUI {

// Where a text sits in its box.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Layout and style helpers of the developer menus. Sizes follow the screen:
// a row is the screen height / 24, a column the screen width / 32, both read
// each time they are asked for; the styles are built once, on first use.
class DebugGuiUtils {
public:
    using GuiStyle = engine::gui::GuiStyle;

    static float RelativeHeight(float rows);
    static float RelativeWidth(float columns);

    // A fixed screen area: x and width in columns, y and height in rows.
    class AreaScope {
    public:
        AreaScope(float x, float y, float width, float height);
        ~AreaScope();
        AreaScope(const AreaScope&) = delete;
        AreaScope& operator=(const AreaScope&) = delete;
    };
    // A scroll view at that position (pixels); ScrollPosition is where it is after this pass.
    class ScrollViewScope {
    public:
        ScrollViewScope(engine::Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical);
        ~ScrollViewScope();
        ScrollViewScope(const ScrollViewScope&) = delete;
        ScrollViewScope& operator=(const ScrollViewScope&) = delete;
        engine::Vector2 ScrollPosition() const { return _scrollPosition; }

    private:
        engine::Vector2 _scrollPosition;
    };
    // A vertical group of that width in columns; about 0 gives one without a width.
    class VerticalScope {
    public:
        explicit VerticalScope(float width = 0);
        ~VerticalScope();
        VerticalScope(const VerticalScope&) = delete;
        VerticalScope& operator=(const VerticalScope&) = delete;
    };
    class HorizontalScope {
    public:
        HorizontalScope();
        ~HorizontalScope();
        HorizontalScope(const HorizontalScope&) = delete;
        HorizontalScope& operator=(const HorizontalScope&) = delete;
    };

    static void BeginHorizontal();
    static void EndHorizontal();
    static void FlexibleSpace();
    static void Space(float pixels);

    // True on the pass in which it is pressed.
    static bool Button(const std::string& text, bool bold, bool stretchWidth, float heightRows);
    static bool ButtonExtendable(const std::string& text, bool bold);
    static const GuiStyle& GetButtonStyle(bool bold) { return bold ? BoldButtonStyle() : ButtonStyle(); }
    static void Label(const std::string& text, bool bold);
    static void LabelExtendable(const std::string& text, bool bold);
    static int SelectionGrid(int selected, const std::vector<std::string>& items, int itemsInRow);
    // (new field text, pressed)
    static std::pair<std::string, bool> TextFieldWithButton(const std::string& fieldText, const std::string& buttonText,
                                                            bool boldButton);
    static void EnsureScrollbarStyles();

    static const GuiStyle& ButtonStyle();
    static const GuiStyle& BoldButtonStyle();
    static const GuiStyle& LabelStyle();
    static const GuiStyle& BoldLabelStyle();
    // The one-line field of TextFieldWithButton.
    static GuiStyle TextFieldStyle();
    // Scroll-bar sizes in pixels: horizontal bar and thumb height, vertical bar and thumb width.
    static float HorizontalScrollbarHeight() { return RelativeHeight(1); }
    static float VerticalScrollbarWidth() { return RelativeWidth(2); }
    static float VerticalScrollbarThumbWidth() { return RelativeWidth(1.5f); }

    static void SetAnchor(GuiStyle& style, TextAnchor anchor);
    // The GUI of the current pass.
    static engine::gui::GuiBackend& Gui();
    // Forgets the built styles and the scroll-bar flag (tests on other screen sizes).
    static void ResetForTests();
};

}  // namespace Modules::Cheats::DebugGUI
