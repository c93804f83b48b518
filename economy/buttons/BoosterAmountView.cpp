/*
 * Keeps a booster's count text in step with the booster manager. InitView takes the type, the
 * count and the endless flag; after that, amount events for the same type update the count, and
 * each change redraws the text through the virtual AmountToString. The full variant overrides only
 * that last step, with a localized sentence and optional colours.
 */
#include "economy/buttons/BoosterAmountView.h"

#include <cmath>
#include <cstdio>

#include "core/state/GameState.h"
#include "economy/manager/BoosterManager.h"
#include "foundation/events/EventManager.h"
#include "util/localization/LocalizationSystem.h"

namespace Dozered::Economy::Buttons {

using QF::Events::EventManager;

void BoosterAmountView::Awake() {
    TextWrapper::Awake();
    // The action holds a handle, not a raw pointer, so an event that arrives after the view is
    // gone finds null and does nothing.
    _onAmountChanged = QF::Events::Action<Events::BoosterAmountChanged>(
        [self = HandleAs<BoosterAmountView>()](const Events::BoosterAmountChanged& changed) {
            auto* view = self.Get();
            // The endless flag is taken at InitView only.
            if (view && changed.BoosterType == view->Type) view->SetAmount(changed.BoosterAmount);
        });
    EventManager::Subscribe<Events::BoosterAmountChanged>(this, _onAmountChanged);
}

void BoosterAmountView::OnDestroy() {
    EventManager::Unsubscribe<Events::BoosterAmountChanged>(_onAmountChanged);
    TextWrapper::OnDestroy();
}

void BoosterAmountView::InitView(BoosterType boosterType) {
    const auto boosters = Core::State::GameState::TryGetManager<Manager::BoosterManager>(false);
    _endless = boosters && boosters->IsEndlessBooster(boosterType);
    _amount = boosters ? boosters->GetBoosterAmount(boosterType) : 0;
    Type = boosterType;
    Redraw();
}

void BoosterAmountView::SetAmount(int32_t amount) {
    _amount = amount;
    Redraw();
}

void BoosterAmountView::Redraw() { SetupText(AmountToString(_amount)); }

std::string BoosterAmountView::AmountToString(int32_t amount) const {
    if (_endless) return EndlessText;
    // 99 gives "x99", 100 gives "x99+".
    return amount < 100 ? "x" + std::to_string(amount) : std::string("x99+");
}

namespace {
std::string Hex(engine::Color color) {
    const auto channel = [](float v) {
        // NaN and infinity become 0 and the rest is clamped to 0..1, so each channel fits two hex
        // digits: 0.5 gives 127.5, rounded to 128, written as 80.
        const float clamped = std::isfinite(v) ? (v < 0 ? 0 : (v > 1 ? 1 : v)) : 0;
        return static_cast<unsigned>(std::lround(clamped * 255));
    };
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
    return text;
}
}  // namespace

std::string FullBoosterAmountView::AmountToString(int32_t amount) const {
    auto& locale = QF::Localization::LocalizationSystem::Instance();
    if (!UseAmountColor) return locale.TranslateFormat(BoosterAmountId, {amount});
    const std::string a = Hex(AmountColor), t = Hex(TextColor);
    // After the number the text colour is set again, so the words that follow it in the
    // translation don't take the number's colour.
    const std::string inner = "<color=#" + a + ">" + std::to_string(amount) + "<color=#" + t + ">";
    return "<color=#" + t + ">" + locale.TranslateFormat(BoosterAmountId, {inner});
}

}  // namespace Dozered::Economy::Buttons
