#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace Dozered::Common::UI {

// A coin amount written into a text format, grouped in threes or as a short big number.
class CurrencyText : public engine::Component {
public:
    bool BigNumberText = false;
    int MinBigNumber = 10000;

    void SetText(const std::string& textFormat, int currencyAmount);
    // The amount as the grouped digit patterns write it: 0 gives an empty text.
    static std::string GroupedAmount(int amount);

protected:
    void Awake() override { FindText(); }

private:
    engine::ui::Text* FindText();
    engine::Handle<engine::ui::Text> _text;
};

}  // namespace Dozered::Common::UI
