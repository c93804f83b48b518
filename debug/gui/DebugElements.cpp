/*
 * Draws the ready-made menu elements and handles their input in the same call, so a press or a new
 * choice runs its action in the middle of the drawing pass. Getters are asked again on each pass,
 * so the shown text follows the program's state. Apply doesn't look at IsVisible; the group that
 * holds the element checks it first. The aligned lists share one set of styles, which the first
 * list to draw builds and Deinit marks as stale.
 */
#include "debug/gui/DebugElements.h"

#include <algorithm>
#include <cmath>

#include "engine/device/Screen.h"

namespace Modules::Cheats::DebugGUI::Elements {

namespace {

// The getter's text when it gives one, else the fixed text, else the fallback.
std::string ChooseText(const TextGetter& getter, const std::optional<std::string>& fixed, const char* fallback) {
    // An empty string from the getter still counts as text; only nullopt moves on to the fixed
    // text.
    if (getter)
        if (auto text = getter()) return *text;
    return fixed ? *fixed : fallback;
}

}  // namespace

DebugButton::DebugButton(std::string text, Action action, VisibilityGetter isVisible)
    : _buttonText(std::move(text)), _action(std::move(action)), _isVisible(std::move(isVisible)) {}

// Leaves the fixed text unset, so a getter that gives nullopt shows "no name button".
DebugButton::DebugButton(TextGetter text, Action action, VisibilityGetter isVisible)
    : _action(std::move(action)), _textGetter(std::move(text)), _isVisible(std::move(isVisible)) {}

std::string DebugButton::Text() const { return ChooseText(_textGetter, _buttonText, "no name button"); }

void DebugButton::Apply() {
    if (DebugGuiUtils::Button(Text(), false, true, 0.75f) && _action) _action();
}

DebugTextField::DebugTextField(std::string text, VisibilityGetter isVisible)
    : _text(std::move(text)), _isVisible(std::move(isVisible)) {}

DebugTextField::DebugTextField(TextGetter text, VisibilityGetter isVisible)
    : _textGetter(std::move(text)), _isVisible(std::move(isVisible)) {}

void DebugTextField::Apply() { DebugGuiUtils::LabelExtendable(ChooseText(_textGetter, _text, "no text"), false); }

DebugTextFieldWithButton::DebugTextFieldWithButton(std::string buttonText, TextAction action, std::string initialText,
                                                   VisibilityGetter isVisible)
    : _buttonText(std::move(buttonText)),
      _fieldValue(std::move(initialText)),
      _action(std::move(action)),
      _isVisible(std::move(isVisible)) {}

void DebugTextFieldWithButton::Apply() {
    auto [text, pressed] =
        DebugGuiUtils::TextFieldWithButton(_fieldValue, _buttonText.empty() ? "no name button" : _buttonText, false);
    // Stored before the action runs, so FieldValue already gives the new text inside it. The
    // action gets the local copy.
    _fieldValue = text;
    if (pressed && _action) _action(text);
}

DebugSelectionGrid::DebugSelectionGrid(std::vector<std::string> allItems, const std::string& selectedItem,
                                       int itemsInRow, TextAction onSelectionChanged)
    : _allItems(std::move(allItems)), _itemsInRow(itemsInRow), _onSelectionChangedAction(std::move(onSelectionChanged)) {
    const auto found = std::find(_allItems.begin(), _allItems.end(), selectedItem);
    // With items A, B, C and B selected this gives 1. An unknown item gives -1, no choice, and
    // among duplicates the first one wins.
    _selectedItemIndex = found == _allItems.end() ? -1 : static_cast<int>(found - _allItems.begin());
}

void DebugSelectionGrid::Apply() {
    const int index = DebugGuiUtils::SelectionGrid(_selectedItemIndex, _allItems, _itemsInRow);
    if (index == _selectedItemIndex) return;
    // An index outside the list runs no action, which also keeps the element access in range.
    if (_onSelectionChangedAction && index >= 0 && index < static_cast<int>(_allItems.size()))
        _onSelectionChangedAction(_allItems[static_cast<size_t>(index)]);
    // Set after the action, so SelectedItemIndex still gives the old choice while the action runs.
    _selectedItemIndex = index;
}

DebugHorizontalButtons::DebugHorizontalButtons(Buttons buttons, TextGetter centerText, VisibilityGetter isVisible)
    : _buttons(std::move(buttons)), _centerTextGetter(std::move(centerText)), _isVisible(std::move(isVisible)) {}

// Without a center getter, Apply draws the buttons alone.
DebugHorizontalButtons::DebugHorizontalButtons(VisibilityGetter isVisible, Buttons buttons)
    : _buttons(std::move(buttons)), _isVisible(std::move(isVisible)) {}

void DebugHorizontalButtons::DrawButton(const std::pair<std::string, Action>& button) const {
    if (DebugGuiUtils::Button(button.first, false, true, 1) && button.second) button.second();
}

void DebugHorizontalButtons::Apply() {
    DebugGuiUtils::HorizontalScope row;
    const std::optional<std::string> center = _centerTextGetter ? _centerTextGetter() : std::nullopt;
    if (!center || center->empty()) {
        for (const auto& button : _buttons) DrawButton(button);
        return;
    }
    // A non-empty center can only come from a set getter, so calling it again here is valid. The
    // new answer is the one shown, blank when it is nullopt.
    if (_buttons.empty()) {
        const auto again = _centerTextGetter();
        DebugGuiUtils::Label(again ? *again : std::string(), false);
        return;
    }
    // Rounds down: of 5 buttons, 2 stand before the text and 3 after it, and a lone button stands
    // after it.
    const size_t before = _buttons.size() / 2;
    for (size_t i = 0; i < before; ++i) DrawButton(_buttons[i]);
    DebugGuiUtils::Label(*center, false);
    for (size_t i = before; i < _buttons.size(); ++i) DrawButton(_buttons[i]);
}

namespace {
// Shared by all aligned lists, so they carry the alignments of the list that built them.
engine::gui::GuiStyle _nameLabelStyle, _valueLabelStyle, _arrowLabelStyle, _listBoxStyle;
bool _stylesInitialized = false;
constexpr float kNamePadding = 20;
constexpr float kArrowWidth = 50;
}  // namespace

DebugAlignedList::DebugAlignedList(ItemsGetter items, TextAnchor nameAlignment, TextAnchor valueAlignment,
                                   VisibilityGetter isVisible)
    : _itemsGetter(std::move(items)),
      _nameAlignment(nameAlignment),
      _valueAlignment(valueAlignment),
      _isVisible(std::move(isVisible)) {}

bool DebugAlignedList::StylesInitialized() { return _stylesInitialized; }
const engine::gui::GuiStyle& DebugAlignedList::NameLabelStyle() { return _nameLabelStyle; }

void DebugAlignedList::InitStyles() const {
    using Kind = engine::gui::GuiStyle::Kind;
    // A height of 720 gives 720 / 24 * 0.3 = 9. The height is read only here, so a resized screen
    // changes the font size at the next rebuild.
    const int fontSize = static_cast<int>(std::nearbyint(static_cast<float>(engine::Screen::Height()) / 24.0f * 0.3f));
    auto label = [fontSize](TextAnchor anchor) {
        engine::gui::GuiStyle style;
        style.kind = Kind::Label;
        style.fontSize = fontSize;
        style.wordWrap = false;
        style.clip = true;
        DebugGuiUtils::SetAnchor(style, anchor);
        return style;
    };
    _nameLabelStyle = label(_nameAlignment);
    _valueLabelStyle = label(_valueAlignment);
    _arrowLabelStyle = label(TextAnchor::MiddleCenter);
    // The arrow may draw past its fixed-width cell instead of being cut.
    _arrowLabelStyle.clip = false;
    _listBoxStyle = engine::gui::GuiStyle{};
    _listBoxStyle.kind = Kind::Box;
    for (int i = 0; i < 4; ++i) _listBoxStyle.padding[i] = 5;
    _listBoxStyle.margin[0] = _listBoxStyle.margin[1] = 0;
    _listBoxStyle.margin[2] = _listBoxStyle.margin[3] = 2;
    _stylesInitialized = true;
}

void DebugAlignedList::Apply() {
    if (!_itemsGetter) return;
    const std::optional<Items> items = _itemsGetter();
    if (!items || items->empty()) return;
    // Must come before the measuring below, which uses the name style.
    if (!_stylesInitialized) InitStyles();
    auto& gui = DebugGuiUtils::Gui();
    float nameWidth = 0;
    for (const auto& [name, value] : *items) nameWidth = std::max(nameWidth, gui.CalcSize(name, _nameLabelStyle).x);
    // On a 1280-wide screen, a widest name of 130 gives a column of 150, while one of 700 is held
    // to 640 and its end is clipped.
    nameWidth = std::min(nameWidth + kNamePadding, static_cast<float>(engine::Screen::Width()) / 2.0f);

    // The early returns all come before this call, so it is always matched by EndVertical.
    gui.BeginVertical(&_listBoxStyle, {});
    for (const auto& [name, value] : *items) {
        DebugGuiUtils::HorizontalScope row;
        engine::gui::GuiOptions nameOptions;
        nameOptions.width = nameWidth;
        gui.Label(name, _nameLabelStyle, nameOptions);
        engine::gui::GuiOptions arrowOptions;
        arrowOptions.width = kArrowWidth;
        gui.Label(" -> ", _arrowLabelStyle, arrowOptions);
        engine::gui::GuiOptions valueOptions;
        valueOptions.expandWidth = true;
        gui.Label(value, _valueLabelStyle, valueOptions);
    }
    gui.EndVertical();
}

// Clears the flag for every list, not just this one. The old style values stay readable until the
// next build overwrites them.
void DebugAlignedList::Deinit() { _stylesInitialized = false; }

}  // namespace Modules::Cheats::DebugGUI::Elements
