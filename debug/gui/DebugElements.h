#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "debug/gui/DebugGuiUtils.h"
#include "debug/gui/IDebugElement.h"

// The ready-made elements of the developer menus.
namespace Modules::Cheats::DebugGUI::Elements {

using Action = std::function<void()>;
using TextAction = std::function<void(const std::string&)>;

// A button across the width, 0.75 rows high.
class DebugButton : public IDebugElement {
public:
    DebugButton(std::string text, Action action, VisibilityGetter isVisible = {});
    DebugButton(TextGetter text, Action action, VisibilityGetter isVisible = {});
    bool IsVisible() const override { return _isVisible ? _isVisible() : true; }
    void Apply() override;
    void Deinit() override {}
    // The text the button shows now.
    std::string Text() const;
    // What a press does (scripted runs).
    void Press() const {
        if (_action) _action();
    }

private:
    std::optional<std::string> _buttonText;
    Action _action;
    TextGetter _textGetter;
    VisibilityGetter _isVisible;
};

// A read-only text line.
class DebugTextField : public IDebugElement {
public:
    explicit DebugTextField(std::string text, VisibilityGetter isVisible = {});
    explicit DebugTextField(TextGetter text, VisibilityGetter isVisible = {});
    bool IsVisible() const override { return _isVisible ? _isVisible() : true; }
    void Apply() override;
    void Deinit() override {}

private:
    std::optional<std::string> _text;
    TextGetter _textGetter;
    VisibilityGetter _isVisible;
};

// An editable one-line field and a button that hands its text to the action;
// the field keeps what was typed.
class DebugTextFieldWithButton : public IDebugElement {
public:
    DebugTextFieldWithButton(std::string buttonText, TextAction action, std::string initialText = {},
                             VisibilityGetter isVisible = {});
    bool IsVisible() const override { return _isVisible ? _isVisible() : true; }
    void Apply() override;
    void Deinit() override {}
    const std::string& FieldValue() const { return _fieldValue; }

private:
    std::string _buttonText;
    std::string _fieldValue;
    TextAction _action;
    VisibilityGetter _isVisible;
};

// A grid of items, one chosen; choosing another runs the action with it.
class DebugSelectionGrid : public IDebugElement {
public:
    DebugSelectionGrid(std::vector<std::string> allItems, const std::string& selectedItem, int itemsInRow,
                       TextAction onSelectionChanged);
    bool IsVisible() const override { return true; }
    void Apply() override;
    void Deinit() override {}
    int SelectedItemIndex() const { return _selectedItemIndex; }

private:
    std::vector<std::string> _allItems;
    int _itemsInRow;
    TextAction _onSelectionChangedAction;
    int _selectedItemIndex = -1;
};

// A row of buttons, with an optional text in the middle.
class DebugHorizontalButtons : public IDebugElement {
public:
    using Buttons = std::vector<std::pair<std::string, Action>>;
    DebugHorizontalButtons(Buttons buttons, TextGetter centerText, VisibilityGetter isVisible = {});
    DebugHorizontalButtons(VisibilityGetter isVisible, Buttons buttons);
    bool IsVisible() const override { return _isVisible ? _isVisible() : true; }
    void Apply() override;
    void Deinit() override {}

private:
    void DrawButton(const std::pair<std::string, Action>& button) const;
    Buttons _buttons;
    TextGetter _centerTextGetter;
    VisibilityGetter _isVisible;
};

// Two aligned columns of names and values in a box.
class DebugAlignedList : public IDebugElement {
public:
    using Items = std::vector<std::pair<std::string, std::string>>;
    using ItemsGetter = std::function<std::optional<Items>()>;
    DebugAlignedList(ItemsGetter items, TextAnchor nameAlignment, TextAnchor valueAlignment,
                     VisibilityGetter isVisible = {});
    bool IsVisible() const override { return _isVisible ? _isVisible() : true; }
    void Apply() override;
    // Drops the shared styles, so the next list to draw builds them again.
    void Deinit() override;

    // The styles every aligned list shares, once built (tests).
    static bool StylesInitialized();
    static const engine::gui::GuiStyle& NameLabelStyle();

private:
    void InitStyles() const;
    ItemsGetter _itemsGetter;
    TextAnchor _nameAlignment;
    TextAnchor _valueAlignment;
    VisibilityGetter _isVisible;
};

}  // namespace Modules::Cheats::DebugGUI::Elements
