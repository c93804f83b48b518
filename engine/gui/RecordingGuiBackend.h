#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/gui/GuiBackend.h"

namespace engine::gui {

// One control or group of a recorded pass.
struct GuiCall {
    enum class Kind {
        BeginArea, EndArea, BeginScrollView, EndScrollView, BeginVertical, EndVertical, BeginHorizontal,
        EndHorizontal, FlexibleSpace, Space, Button, Label, TextField, SelectionGrid
    };
    GuiCall(Kind kind, std::string text = {}) : kind(kind), text(std::move(text)) {}
    Kind kind;
    std::string text;                // Button, Label, TextField
    std::vector<std::string> items;  // SelectionGrid
    int selected = -1;               // SelectionGrid: after the pass
    int itemsInRow = 0;
    std::optional<GuiStyle> style;
    GuiOptions options;
    Rect area;        // BeginArea
    float pixels = 0; // Space
    Vector2 scroll;   // BeginScrollView: as given
    bool alwaysShowHorizontal = false, alwaysShowVertical = false;
};

// Draws nothing: keeps each pass's controls in order for tests to read, and
// acts out what a test tells the user to do on the next pass (press a button,
// type into a field, choose a grid item, scroll).
class RecordingGuiBackend : public GuiBackend {
public:
    // The next pass presses the first button with that text (its nth when several).
    void PressButton(std::string text, int occurrence = 0);
    // The next pass gives the nth text field of the pass that text.
    void TypeIntoField(int fieldIndex, std::string text);
    // The next pass chooses the item (text) in the first grid that holds it.
    void ChooseGridItem(std::string item);
    // The next scroll view reports that position.
    void ScrollTo(Vector2 position) { _scroll = position; }

    const std::vector<GuiCall>& LastPass() const { return _last; }
    int Passes() const { return _passes; }
    // The texts of the last pass's buttons and labels, in order.
    std::vector<std::string> Texts() const;
    std::vector<std::string> ButtonTexts() const;
    // The first button, label or field of the last pass with that text, or nullptr.
    const GuiCall* Find(const std::string& text) const;
    // Actions a test asked for that no control of a pass took.
    int UnmatchedActions() const { return static_cast<int>(_presses.size() + _typing.size() + _choices.size()); }

    void BeginPass(int screenWidth, int screenHeight) override;
    void EndPass() override;
    void Submit(render::DrawList&) override {}
    bool HandleInput(const input::InputEvent&) override { return false; }

    void BeginArea(Rect screenRect) override;
    void EndArea() override { Add({GuiCall::Kind::EndArea}); }
    Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical) override;
    void EndScrollView() override { Add({GuiCall::Kind::EndScrollView}); }
    void BeginVertical(const GuiStyle* style, const GuiOptions& options) override;
    void EndVertical() override { Add({GuiCall::Kind::EndVertical}); }
    void BeginHorizontal() override { Add({GuiCall::Kind::BeginHorizontal}); }
    void EndHorizontal() override { Add({GuiCall::Kind::EndHorizontal}); }
    void FlexibleSpace() override { Add({GuiCall::Kind::FlexibleSpace}); }
    void Space(float pixels) override;

    bool Button(const std::string& text, const GuiStyle& style, const GuiOptions& options) override;
    void Label(const std::string& text, const GuiStyle& style, const GuiOptions& options) override;
    std::string TextField(const std::string& text, const GuiStyle& style, const GuiOptions& options) override;
    int SelectionGrid(int selected, const std::vector<std::string>& items, int itemsInRow, const GuiStyle& style,
                      const GuiOptions& options) override;
    Vector2 CalcSize(const std::string& text, const GuiStyle& style) override;
    void SetClipboardText(const std::string& text) override { _clipboard = text; }
    // What was last put on the clipboard.
    const std::string& Clipboard() const { return _clipboard; }

private:
    struct Press {
        std::string text;
        int occurrence;
    };
    struct Typing {
        int field;
        std::string text;
    };
    void Add(GuiCall call) { _current.push_back(std::move(call)); }

    std::vector<GuiCall> _current, _last;
    std::vector<Press> _presses;
    std::vector<Typing> _typing;
    std::vector<std::string> _choices;
    std::optional<Vector2> _scroll;
    std::vector<std::pair<std::string, int>> _buttonsSeen;  // text -> count in this pass
    int _fieldsSeen = 0;
    int _passes = 0;
    std::string _clipboard;
};

}  // namespace engine::gui
