/*
 * Stores a duration rather than its finished text, so that each update can build the text anew in
 * the current language.
 */
#include "util/localization/behaviours/LocalizedTimeDeltaText.h"

#include "engine/core/GameObject.h"
#include "util/localization/TimeDeltaExtensions.h"

namespace QF::Localization::Behaviours {

void LocalizedTimeDeltaText::SetTimeDelta(QF::Utils::TimeDelta duration) {
    _timeDelta = duration;
    _initialized = true;
    UpdateText();
}

LocalizedTimeDeltaText& LocalizedTimeDeltaText::Of(engine::ui::Text& label) {
    // The label must already sit on an object.
    engine::GameObject& object = *label.Object();
    if (auto* text = object.GetComponent<LocalizedTimeDeltaText>()) return *text;
    return object.AddComponent<LocalizedTimeDeltaText>();
}

void LocalizedTimeDeltaText::UpdateText() {
    // Start also lands here, possibly before a duration is set.
    if (!_initialized) return;
    using Utils::TimePrecision;
    // With two fields, 2 h 30 min 15 s shows only its hours and minutes.
    const std::string text =
        Utils::TimeDeltaExtensions::GetTimeString(_timeDelta, 2, TimePrecision::Seconds, TimePrecision::Month);
    ShowTextOnly(text);
}

}  // namespace QF::Localization::Behaviours
