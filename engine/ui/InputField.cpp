/*
 * Keeps one line of text as UTF-16 code units and edits it at a caret, converting to and from
 * UTF-8 where text enters or leaves. While focused, Update looks first for a press elsewhere, then
 * takes typed characters, then the editing keys, then refreshes the display, and handles Return
 * last. The caret is an index between units, from 0 to the text's length, and the editing keys
 * treat a surrogate pair as one character so that they do not split it.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Utf8.h"

namespace engine::ui {

namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

std::u16string ToUnits(const std::string& utf8) {
    std::u16string units;
    size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t c = text::DecodeUtf8(utf8, pos);
        if (c >= 0x10000) {
            // Code points above the 16-bit range become two units: U+1F600 leaves 0xF600 after the
            // subtraction, which gives 0xD83D and 0xDE00.
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
    }
    return units;
}

std::string ToUtf8(const std::u16string& units) {
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (IsHigh(units[i]) && i + 1 < units.size() && IsLow(units[i + 1])) {
            c = 0x10000 + ((static_cast<char32_t>(units[i]) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (IsHigh(units[i]) || IsLow(units[i])) {
            // Half a pair has no UTF-8 form, so the replacement character takes its place.
            c = 0xFFFD;
        }
        text::AppendUtf8(out, c);
    }
    return out;
}

}  // namespace

std::string InputField::GetText() const { return ToUtf8(_text); }

void InputField::SetText(const std::string& text) {
    _text = ToUnits(text);
    _caret = static_cast<int>(_text.size());
    Refresh();
}

void InputField::ActivateInputField() {
    // A click on a field already being edited neither moves the caret nor calls the listeners
    // again.
    if (_focused) return;
    _focused = true;
    _selectedThisFrame = true;
    _caret = static_cast<int>(_text.size());
    Refresh();
    // The loop runs over a copy, so a listener may add or remove listeners while it is called.
    const auto listeners = _onSelect;
    for (const auto& listener : listeners) listener();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Focus is dropped before the listeners run, so one that calls this method again returns at
    // the check above instead of recursing.
    _focused = false;
    Refresh();
    const auto listeners = _onEndEdit;
    // Taken once, so all listeners get the same text even if one of them calls SetText.
    const std::string text = GetText();
    for (const auto& listener : listeners) listener(text);
}

void InputField::TypeCharacter(char32_t c) {
    if (c == 0 || c == U'\n' || c == U'\r' || c == U'\t') return;
    _caret = std::clamp(_caret, 0, static_cast<int>(_text.size()));
    // The validator works on the text and caret themselves. It may insert on its own and return 0,
    // which skips the insertion below.
    if (Validator) c = Validator->Validate(_text, _caret, c);
    if (c != 0) {
        const std::u16string units = ToUnits([&] {
            std::string one;
            text::AppendUtf8(one, c);
            return one;
        }());
        _text.insert(static_cast<size_t>(_caret), units);
        _caret += static_cast<int>(units.size());
    }
    // The validator may have shortened the text or moved the caret, so the range is restored
    // before the display is refreshed.
    _caret = std::clamp(_caret, 0, static_cast<int>(_text.size()));
    Refresh();
}

// Like Delete, leaves the refresh to Update, which does it after all keys are handled.
void InputField::Backspace() {
    if (_caret <= 0) return;
    int from = _caret - 1;
    // With the caret behind a surrogate pair both units go, since one alone would be no character.
    if (from > 0 && IsLow(_text[from]) && IsHigh(_text[from - 1])) --from;
    _text.erase(static_cast<size_t>(from), static_cast<size_t>(_caret - from));
    _caret = from;
}

void InputField::Delete() {
    if (_caret >= static_cast<int>(_text.size())) return;
    int to = _caret + 1;
    if (to < static_cast<int>(_text.size()) && IsHigh(_text[_caret]) && IsLow(_text[to])) ++to;
    _text.erase(static_cast<size_t>(_caret), static_cast<size_t>(to - _caret));
}

void InputField::OnPointerClick(const input::PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) ActivateInputField();
}

void InputField::Update() {
    // Cleared before the focus check, so the flag shields just the first update after selection,
    // when the selecting press may still be reported as begun.
    const bool selectedNow = _selectedThisFrame;
    _selectedThisFrame = false;
    if (!_focused) return;
    auto& input = input::InputSystem::Current();
    // A press anywhere else ends the editing, as a tap beside a phone's field does.
    if (!selectedNow)
        for (const auto& touch : input.Touches())
            if (touch.phase == input::TouchPhase::Began && input.Raycast(touch.position) != Object()) {
                // Ends before the typed text is read, so characters arriving together with the
                // outside press are not inserted.
                DeactivateInputField();
                return;
            }
    const std::string& typed = input.TypedText();
    size_t pos = 0;
    while (pos < typed.size()) TypeCharacter(text::DecodeUtf8(typed, pos));
    const int length = static_cast<int>(_text.size());
    if (input.GetKeyDown(input::KeyCode::Backspace)) Backspace();
    if (input.GetKeyDown(input::KeyCode::Delete)) Delete();
    if (input.GetKeyDown(input::KeyCode::Left) && _caret > 0) _caret -= (_caret > 1 && IsLow(_text[_caret - 1])) ? 2 : 1;
    if (input.GetKeyDown(input::KeyCode::Right) && _caret < length)
        _caret += (_caret + 1 < length && IsHigh(_text[_caret])) ? 2 : 1;
    if (input.GetKeyDown(input::KeyCode::Home)) _caret = 0;
    if (input.GetKeyDown(input::KeyCode::End)) _caret = static_cast<int>(_text.size());
    Refresh();
    // Comes last so that characters typed in the same update are part of the text the listeners
    // receive.
    if (input.GetKeyDown(input::KeyCode::Return)) DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Drops the focus without calling the end-edit listeners, unlike DeactivateInputField.
    _focused = false;
}

void InputField::Refresh() {
    if (auto* text = TextComponent.Get()) {
        if (_focused) {
            // The caret mark goes into a copy, so it never reaches GetText: "ab" with the caret at
            // 1 shows as "a|b".
            std::u16string shown = _text;
            shown.insert(static_cast<size_t>(std::clamp(_caret, 0, static_cast<int>(shown.size()))), u"|");
            text->SetText(ToUtf8(shown));
        } else {
            text->SetText(ToUtf8(_text));
        }
    }
    // The placeholder also hides while an empty field is being edited.
    if (auto* placeholder = Placeholder.Get()) placeholder->SetEnabled(_text.empty() && !_focused);
}

}  // namespace engine::ui
