/*
 * Ties the player's saved language to the shared translation system. The saved state holds the
 * choice, the system holds the language in use and its texts, and the configurations supply the
 * table for it. Both loading and switching set the system's language before they refresh, because
 * the refresh asks the system which table to fetch. The translate methods pass straight on to the
 * system.
 */
#include "util/controller/LocaleController.h"

#include <nlohmann/json.hpp>

#include "config/access/VevovivOrididOdariv.h"
#include "config/model/LocaleConfig.h"
#include "core/context/Configs.h"
#include "core/controller/StateJson.h"
#include "values/DarividIvuDov.h"
#include "core/logging/LogInitializer.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"
#include "foundation/json/JsonExceptions.h"
#include "util/localization/LocaleUtils.h"
#include "util/localization/LocalizationSystem.h"
#include "util/localization/SettingsLanguageChanged.h"

namespace Dozered::Core::Controller {

using QF::Localization::GameLanguageFactory;
using QF::Localization::LocalizationSystem;
using QF::Localization::Utils::LocaleUtils;

namespace State {

void to_json(nlohmann::ordered_json& json, const LocaleControllerState& state) {
    to_json(json, static_cast<const BaseState&>(state));
    json["CurrentLocale"] = GameLanguageFactory::ConvertToString(state.CurrentLocale);
}

void from_json(const nlohmann::ordered_json& json, LocaleControllerState& state) {
    from_json(json, static_cast<BaseState&>(state));
    // Without a readable text the state keeps the language it had, which is Unknown in a fresh
    // one.
    const std::optional<std::string> name = StateJson::ReadText(json, "CurrentLocale");
    if (!name) return;
    // A name no language has fails the document, as any other unreadable member does.
    QF::Localization::GameLanguage language{};
    // The second test refuses a value that converts to nothing but its own number: if "99" parsed
    // to 99 and converted back to "99", it would name no language. The throw comes before
    // CurrentLocale is written.
    if (!GameLanguageFactory::TryParse(*name, language, language, true) ||
        GameLanguageFactory::ConvertToString(language) == std::to_string(static_cast<int>(language)))
        throw QF::Utils::Serializers::JsonSerializationException("\"CurrentLocale\" names no language: " + *name);
    state.CurrentLocale = language;
}

}  // namespace State

LocaleController::LocaleController(Core::State::GameState& owner, AbTestController& abtest)
    : BaseStateController(owner), _localizationSystem(&LocalizationSystem::Instance()) {
    // The id swap checks this weak pointer before it touches ab, a raw pointer. That is enough
    // only as long as the A/B controller lives at least as long as this one.
    std::weak_ptr<bool> alive = _alive;
    AbTestController* ab = &abtest;
    _localizationSystem->Initialize(QF::Localization::LocalizationSystemExternalDependencies(
        Logging::LogInitializer::LogCallback(DarividIvuDov::Locale), Logging::LogInitializer::LogExceptionCallback(),
        [alive, ab](const std::string& id) { return alive.expired() ? id : ab->TryOverrideLocaleId(id); }));
}

void LocaleController::PostLoad() {
    BaseStateController::PostLoad();
    _localizationSystem->SetCurrentLocale(_state->CurrentLocale);
    // The check here also skips the base class's refresh, which TryRefreshConfig runs before its
    // own check.
    if (::Dozered::Context::Configs::Current().EnableLocales) TryRefreshConfig();
}

void LocaleController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    if (!::Dozered::Context::Configs::Current().EnableLocales) return;
    Configs::VevovivOrididOdariv* configs = Configs::VevovivOrididOdariv::Current();
    const auto config =
        configs ? configs->GetLatest<Config::LocaleConfig>(_localizationSystem->CurrentLocaleString()) : nullptr;
    // Without a readable table for the language the one in use stays.
    if (!config || !config->WithinLimits()) return;
    // The pointer aims at the Translations member but shares ownership of the whole configuration,
    // so the table is not copied and stays alive while the system holds it.
    _localizationSystem->UpdateLocaleTranslations(
        std::shared_ptr<const LocalizationSystem::Translations>(config, &config->Translations));
}

// Applies the same test as TryRefreshConfig, but to the language as passed, without FixLanguage.
// No configurations at all counts as no table.
bool LocaleController::HasTranslations(GameLanguage language) const {
    if (!::Dozered::Context::Configs::Current().EnableLocales) return true;
    Configs::VevovivOrididOdariv* configs = Configs::VevovivOrididOdariv::Current();
    const auto config = configs ? configs->GetLatest<Config::LocaleConfig>(GameLanguageFactory::ConvertToString(language)) : nullptr;
    return config && config->WithinLimits();
}

LocaleController::GameLanguage LocaleController::CurrentLocale() const { return _localizationSystem->CurrentLocale(); }

// The order matters: the table is refreshed before the event fires, so listeners that translate at
// once get the new language's texts if it has a table. The previous language comes from the saved
// state, not from the system, so on a first choice it is Unknown. Choosing the same language again
// still fires and saves.
void LocaleController::SetCurrentLocale(GameLanguage language) {
    const GameLanguage previous = _state->CurrentLocale;
    const GameLanguage fixed = LocaleUtils::FixLanguage(language);
    _state->CurrentLocale = fixed;
    _localizationSystem->SetCurrentLocale(fixed);
    TryRefreshConfig();
    QF::Events::EventManager::Fire(QF::Localization::Events::SettingsLanguageChanged{fixed, previous});
    Owner().Save(false);
}

std::string LocaleController::Translate(const std::string& id) const { return _localizationSystem->Translate(id); }

std::string LocaleController::TranslateWithFallback(const std::string& id, const std::string& fallbackId) const {
    // If neither id has a text, the result is whatever Translate gives for the fallback id.
    return _localizationSystem->Translate(_localizationSystem->CanTranslate(id) ? id : fallbackId);
}

std::string LocaleController::TranslateWithFallback(const std::vector<std::string>& ids) const {
    return _localizationSystem->TranslateWithFallback(ids);
}

bool LocaleController::CanTranslate(const std::string& id) const { return _localizationSystem->CanTranslate(id); }

std::string LocaleController::TranslateFormat(const std::string& id,
                                              const std::vector<QF::Utils::FormatArg>& args) const {
    return _localizationSystem->TranslateFormat(id, args);
}

}  // namespace Dozered::Core::Controller
