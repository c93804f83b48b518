#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

// Decides every typed character of an input field: the character the field is
// to insert itself, or U'\0' when the validator inserted it (or refused it).
// Text and caret are in UTF-16 code units, as text fields count them.
class InputValidator {
public:
    virtual ~InputValidator() = default;
    virtual char32_t Validate(std::u16string& text, int& caretPosition, char32_t typed) = 0;
};

// A one-line text field: a click selects it for editing, typed characters go
// through its validator to the caret, Backspace, Delete, Left, Right, Home and
// End edit, and Return or a press anywhere else ends the editing (OnEndEdit
// with the text). The text shows in TextComponent (with a caret while edited),
// the placeholder while the text is empty.
class InputField : public Selectable {
public:
    Handle<Text> TextComponent;
    Handle<Text> Placeholder;

    std::string GetText() const;
    // Sets the text without an end-edit; the caret goes to its end.
    void SetText(const std::string& text);
    const std::u16string& Units() const { return _text; }
    int CaretPosition() const { return _caret; }
    bool IsFocused() const { return _focused; }

    std::shared_ptr<InputValidator> Validator;
    // The text's horizontal scroll while edited; the field resets it when asked.
    float ScrollOffset = 0;

    void AddOnSelect(std::function<void()> listener) { _onSelect.push_back(std::move(listener)); }
    void AddOnEndEdit(std::function<void(const std::string&)> listener) { _onEndEdit.push_back(std::move(listener)); }
    void RemoveAllListeners() {
        _onSelect.clear();
        _onEndEdit.clear();
    }
    void RemoveEndEditListeners() { _onEndEdit.clear(); }

    // Start and end the editing as a click and a press elsewhere do.
    void ActivateInputField();
    void DeactivateInputField();
    // Types one character as the keyboard would.
    void TypeCharacter(char32_t c);

    void OnPointerClick(const input::PointerEventData& event) override;
    void Update() override;
    void OnDisable() override;

    std::shared_ptr<Component> Clone() const override { return std::make_shared<InputField>(*this); }

private:
    void Refresh();
    void Backspace();
    void Delete();

    std::u16string _text;
    int _caret = 0;
    bool _focused = false;
    // The frame the field was selected in: that frame's press is the one that selected it.
    bool _selectedThisFrame = false;
    std::vector<std::function<void()>> _onSelect;
    std::vector<std::function<void(const std::string&)>> _onEndEdit;
};

}  // namespace engine::ui
