#include "kitchen/windows/widgets/CurrencyText.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "foundation/util/CompositeFormat.h"
#include "util/extensions/BigNumberParser.h"

namespace Dozered::Common::UI {

engine::ui::Text* CurrencyText::FindText() {
    if (!_text && Object())
        if (auto* text = Object()->GetComponent<engine::ui::Text>()) _text = text->HandleAs<engine::ui::Text>();
    return _text.Get();
}

std::string CurrencyText::GroupedAmount(int amount) {
    // The patterns "###", "### ###" and "### ### ###": optional digits, so
    // zero writes nothing, and a literal space between the groups.
    const int groups = amount > 1000000 ? 3 : (amount > 1000 ? 2 : 1);
    const bool negative = amount < 0;
    std::string digits = amount == 0 ? "" : std::to_string(std::llabs(static_cast<long long>(amount)));
    std::string out;
    const int total = static_cast<int>(digits.size());
    for (int i = 0; i < total; ++i) {
        const int fromEnd = total - i;  // digits left including this one
        out += digits[static_cast<size_t>(i)];
        // A separator after each full group of three, up to the pattern's groups.
        if (fromEnd > 1 && (fromEnd - 1) % 3 == 0 && (fromEnd - 1) / 3 < groups) out += ' ';
    }
    return negative ? "-" + out : out;
}

void CurrencyText::SetText(const std::string& textFormat, int currencyAmount) {
    engine::ui::Text* text = FindText();
    const std::string amount = BigNumberText ? Utils::Texts::BigNumberParser::ToBigNumberString(currencyAmount, MinBigNumber)
                                             : GroupedAmount(currencyAmount);
    std::string value;
    try {
        value = QF::Utils::Format(textFormat, amount);
    } catch (const std::exception&) {
        value = amount;
    }
    if (text) text->SetText(value);
}

}  // namespace Dozered::Common::UI
