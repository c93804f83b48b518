#include "util/localization/behaviours/LocalizedTimeDeltaText.h"

#include "util/localization/TimeDeltaExtensions.h"

namespace QF::Localization::Behaviours {

void LocalizedTimeDeltaText::SetTimeDelta(QF::Utils::TimeDelta duration) {
    _timeDelta = duration;
    _initialized = true;
    UpdateText();
}

void LocalizedTimeDeltaText::UpdateText() {
    if (!_initialized) return;
    using Utils::TimePrecision;
    const std::string text =
        Utils::TimeDeltaExtensions::GetTimeString(_timeDelta, 2, TimePrecision::Seconds, TimePrecision::Month);
    ShowTextOnly(text);
}

}  // namespace QF::Localization::Behaviours
