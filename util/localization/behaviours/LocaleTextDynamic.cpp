/*
 * Switches one label between a translated id, an id with arguments and raw text. The setters
 * replace the whole stored state and then call UpdateText, which chooses the source from that
 * state, also after a language change.
 */
#include "util/localization/behaviours/LocaleTextDynamic.h"

#include "util/localization/LocalizationSystem.h"

namespace QF::Localization::Behaviours {

void LocaleTextDynamic::SetText(const std::string& id) { InitLocalized(id, {}); }

void LocaleTextDynamic::SetTextFormat(const std::string& id, const std::vector<QF::Utils::FormatArg>& args) {
    InitLocalized(id, args);
}

void LocaleTextDynamic::InitLocalized(const std::string& id, const std::vector<QF::Utils::FormatArg>& args) {
    // Raw text comes first in UpdateText, so a leftover one would hide the new id.
    _curRawText.reset();
    _curLocaleId = id;
    _curArgs = Utils::LocaleUtils::ParseLocalizationArguments(args);
    _isInit = true;
    UpdateText();
}

void LocaleTextDynamic::SetTextRaw(const std::optional<std::string>& text) {
    if (!text) {
        if (const auto& log = LocalizationSystem::Instance().LogCallback())
            log(QF::Utils::Logger::LogType::Error, "Can't set Raw Text. The input text is null");
        // Returning before any field is touched keeps the earlier text and its state.
        return;
    }
    _curRawText = text;
    _curLocaleId.clear();
    _curArgs.reset();
    _isInit = true;
    UpdateText();
}

void LocaleTextDynamic::Deinit() {
    _curLocaleId.clear();
    _curArgs.reset();
    _curRawText.reset();
    _isInit = false;
}

void LocaleTextDynamic::SetTextColor(const engine::Color& color) {
    // Uses LabelComponent directly, so a missing label is skipped without the error that rendering
    // logs.
    if (auto* label = LabelComponent()) label->SetColor(color);
}

void LocaleTextDynamic::UpdateText() {
    if (!_isInit) {
        ShowNotSet();
        return;
    }
    const LocalizationSystem& system = LocalizationSystem::Instance();
    // An empty argument list counts as none and falls through to the plain Translate.
    if (_curRawText) ShowText(*_curRawText);
    else if (HasArgs()) ShowText(system.TranslateFormat(_curLocaleId, Utils::LocaleUtils::ToFormatArguments(*_curArgs)));
    else ShowText(system.Translate(_curLocaleId));
}

}  // namespace QF::Localization::Behaviours
