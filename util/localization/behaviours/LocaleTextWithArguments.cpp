/*
 * Keeps the parsed arguments beside the id, so a language change can format the new translation
 * without the caller passing them again.
 */
#include "util/localization/behaviours/LocaleTextWithArguments.h"

#include "util/localization/LocalizationSystem.h"

namespace QF::Localization::Behaviours {

void LocaleTextWithArguments::SetLocalizationArguments(const std::vector<QF::Utils::FormatArg>& args) {
    _localizationArguments = Utils::LocaleUtils::ParseLocalizationArguments(args);
    UpdateText();
}

void LocaleTextWithArguments::UpdateText() {
    // An empty list counts as no arguments, so passing one brings the not-set text back.
    if (!HasArguments()) {
        ShowNotSet();
        return;
    }
    ShowText(LocalizationSystem::Instance().TranslateFormat(
        Id, Utils::LocaleUtils::ToFormatArguments(*_localizationArguments)));
}

}  // namespace QF::Localization::Behaviours
