/*
 * Formats the value of a dial segment as a percent, a coin amount or a plain multiplier, and shows
 * it in the one label view that suits the visual type. SetValue hides the candidate views, picks a
 * view and its text, then shows it. The percent format is shared with the separate percent label.
 */
#include "kitchen/windows/accuracy/AccuracyGameTextContainer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "foundation/util/CompositeFormat.h"
#include "util/extensions/BigNumberParser.h"

namespace Dozered::Kitchen::Windows {

namespace {

int32_t ToInt(double value) {
    // Converting an out-of-range double to an integer is undefined in C++, so values are clamped
    // first. NaN and both infinities give 0, not a limit. The cast drops fractions, so callers
    // round beforehand.
    if (!std::isfinite(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace

void AccuracyGameTextView::Show(const std::string& text) {
    if (auto* label = MultiplierText.Get()) label->SetText(text);
    if (Object()) Object()->SetActive(true);
}

void AccuracyGameTextView::Hide() {
    if (Object()) Object()->SetActive(false);
}

std::string AccuracyGameTextContainer::PercentText(float multiplier) {
    // Only the part above 1 is shown: 1.125 gives 12.5, rounded up to "+13%".
    const float percent = (multiplier - 1.0f) * 100.0f;
    return "+" + std::to_string(ToInt(std::ceil(static_cast<double>(percent)))) + "%";
}

std::string AccuracyGameTextContainer::CoinText(float coins) {
    // With the default rounding mode, halves go to the even number, so 2.5 coins become 2.
    return "+" + Utils::Texts::BigNumberParser::ToBigNumberString(ToInt(std::nearbyint(coins)), 1000);
}

std::string AccuracyGameTextContainer::MultiplierText(float multiplier) { return QF::Utils::ToInvariantString(multiplier); }

void AccuracyGameTextContainer::SetValue(float value, AccuracyGameVisualType visualType, bool allMultipliersWhole) {
    // Hiding the views first keeps a label of an earlier type from staying beside the new one.
    for (auto* view : {CoinNumberView.Get(), MultiplierWholeNumberView.Get(), MultiplierPointNumberView.Get(), PercentView.Get()})
        if (view) view->Hide();
    AccuracyGameTextView* shown = nullptr;
    std::string text;
    switch (visualType) {
        case AccuracyGameVisualType::Percent:
            shown = PercentView.Get();
            text = PercentText(value);
            break;
        case AccuracyGameVisualType::Coin:
            shown = CoinNumberView.Get();
            text = CoinText(value);
            break;
        default:
            // The flag describes the whole dial, so a 2 beside a 1.5 also uses the decimal view.
            shown = allMultipliersWhole ? MultiplierWholeNumberView.Get() : MultiplierPointNumberView.Get();
            text = MultiplierText(value);
            break;
    }
    if (shown) shown->Show(text);
}

void AccuracyGamePercentView::SetValue(float multiplierValue) {
    if (auto* label = MultiplierText.Get()) label->SetText(AccuracyGameTextContainer::PercentText(multiplierValue));
}

}  // namespace Dozered::Kitchen::Windows
