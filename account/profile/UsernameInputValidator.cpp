/*
 * Filters typed characters one at a time, inserting an accepted one into the text itself and
 * moving the caret. Positions and lengths are in UTF-16 units while the fonts are asked by code
 * point, so surrogate pairs are split and joined here.
 */
#include "account/profile/UsernameInputValidator.h"

#include <algorithm>

#include "engine/ui/text/Font.h"
#include "foundation/util/UnicodeCategory.h"

namespace Dozered::Account::Profile {

using QF::Utils::UnicodeCategory;

bool EngineFontAsset::HasCharacter(char32_t c, bool, bool) { return _font && _font->HasGlyph({}, c); }

char32_t UsernameInputValidator::Validate(std::u16string& text, int& pos, char32_t ch) {
    // Without a main font there is nothing to judge by: the character goes back unfiltered and the
    // text stays untouched.
    if (!mainFontAsset) return ch;
    pos = std::clamp(pos, 0, static_cast<int>(text.size()));
    if (text.size() > MaxLengthBeforeInsert) return U'\0';
    if (ch == U' ' && !text.empty() && pos > 0 && text[static_cast<size_t>(pos) - 1] == u' ') return U'\0';
    bool accept = false;
    if (UnicodeCategory::IsDecimalDigit(ch)) {
        accept = true;
    } else if (UnicodeCategory::IsNonSpacingMark(ch)) {
        // A mark is judged by the character it would attach to, so one at the very start is
        // refused.
        const char32_t before = BeforeCaret(text, pos);
        accept = before != 0 && mainFontAsset->HasCharacter(before, true, true);
    } else {
        accept = mainFontAsset->HasCharacter(ch, true, true) &&
                 !(cjkFontAsset && cjkFontAsset->HasCharacter(ch, false, false));
    }
    if (accept) InsertChar(text, pos, ch);
    // Zero is returned after an insertion as well, because the text and caret are already up to
    // date.
    return U'\0';
}

void UsernameInputValidator::InsertChar(std::u16string& text, int& pos, char32_t ch) {
    pos = std::clamp(pos, 0, static_cast<int>(text.size()));
    std::u16string units;
    // U+1F600 leaves 0xF600 after the subtraction, giving the units D83D and DE00.
    if (ch >= 0x10000) {
        units += static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10));
        units += static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF));
    } else {
        units += static_cast<char16_t>(ch);
    }
    text.insert(static_cast<size_t>(pos), units);
    // One place right: a character outside the basic plane takes two units.
    pos += static_cast<int>(units.size());
}

char32_t UsernameInputValidator::BeforeCaret(const std::u16string& text, int pos) {
    if (pos <= 0) return 0;
    const char16_t last = text[static_cast<size_t>(pos) - 1];
    // Joins a pair back into one code point: D83D DE00 gives U+1F600. A lone surrogate is returned
    // as it is.
    if (last >= 0xDC00 && last <= 0xDFFF && pos >= 2) {
        const char16_t high = text[static_cast<size_t>(pos) - 2];
        if (high >= 0xD800 && high <= 0xDBFF)
            return 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (last - 0xDC00);
    }
    return last;
}

}  // namespace Dozered::Account::Profile
