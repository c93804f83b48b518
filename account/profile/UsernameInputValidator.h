#pragma once

#include <memory>
#include <string>

#include "engine/ui/InputField.h"

namespace engine::text {
class Font;
}

namespace Dozered::Account::Profile {

// What the name filter asks of a font.
class IFontAsset {
public:
    virtual ~IFontAsset() = default;
    // searchFallbacks: the font's fallbacks count too; tryAddCharacter: the
    // glyph may be added to a dynamic atlas on the way.
    virtual bool HasCharacter(char32_t c, bool searchFallbacks, bool tryAddCharacter) = 0;
};

// A label font of the engine as the filter sees it (it has no fallbacks of its own).
class EngineFontAsset : public IFontAsset {
public:
    explicit EngineFontAsset(std::shared_ptr<engine::text::Font> font) : _font(std::move(font)) {}
    bool HasCharacter(char32_t c, bool searchFallbacks, bool tryAddCharacter) override;

private:
    std::shared_ptr<engine::text::Font> _font;
};

// The filter of every character typed into a name field: at most 25 UTF-16
// units (the check runs before the insertion), no double spaces, digits
// always, combining marks after a character the font shows, any other
// character only when the main font shows it and the CJK font (when set) has
// it not.
class UsernameInputValidator : public engine::ui::InputValidator {
public:
    static constexpr size_t MaxLengthBeforeInsert = 24;

    std::shared_ptr<IFontAsset> mainFontAsset;
    std::shared_ptr<IFontAsset> cjkFontAsset;

    char32_t Validate(std::u16string& text, int& pos, char32_t ch) override;
    static void InsertChar(std::u16string& text, int& pos, char32_t ch);

private:
    // The code point that ends just before the caret, or none.
    static char32_t BeforeCaret(const std::u16string& text, int pos);
};

}  // namespace Dozered::Account::Profile
