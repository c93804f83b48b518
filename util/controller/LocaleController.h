#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "config/controller/AbTestController.h"
#include "core/state/BaseStateController.h"
#include "foundation/util/CompositeFormat.h"
#include "util/localization/GameLanguage.h"

namespace QF::Localization {
class LocalizationSystem;
}

namespace Dozered::Core::Controller::State {

// The language the player chose; Unknown until they choose one, so the game
// follows the device's language on every start until then.
class LocaleControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.LocaleControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }

    QF::Localization::GameLanguage CurrentLocale = QF::Localization::GameLanguage::Unknown;
};

// "CurrentLocale" as the language's member name.
void to_json(nlohmann::ordered_json& json, const LocaleControllerState& state);
void from_json(const nlohmann::ordered_json& json, LocaleControllerState& state);

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "locale". The player's language: it sets the translation system up with
// the game's log and the running A/B tests' id swaps, installs the current
// language's translation table and switches language on request. The game's
// usual way to translate from code.
class LocaleController : public Core::State::BaseStateController<Core::Controller::State::LocaleControllerState,
                                                                 Core::Controller::State::BaseState> {
public:
    using GameLanguage = QF::Localization::GameLanguage;

    LocaleController(Core::State::GameState& owner, AbTestController& abtest);

    void PostLoad() override;
    void TryRefreshConfig() override;

    // The language shown (the device's while the player has not chosen).
    GameLanguage CurrentLocale() const;
    // Stores the normalised language, installs its table, announces the switch
    // and asks for a save.
    void SetCurrentLocale(GameLanguage language);

    std::string Translate(const std::string& id) const;
    // The id's text when it has one, else the fallback id's.
    std::string TranslateWithFallback(const std::string& id, const std::string& fallbackId) const;
    std::string TranslateWithFallback(const std::vector<std::string>& ids) const;
    bool CanTranslate(const std::string& id) const;
    // The content holds a readable table of texts for the language (always
    // true where locales are switched off: the built-in texts stand).
    bool HasTranslations(GameLanguage language) const;
    std::string TranslateFormat(const std::string& id, const std::vector<QF::Utils::FormatArg>& args) const;

private:
    QF::Localization::LocalizationSystem* _localizationSystem;
    // Expires with this controller: the translation system outlives every game
    // state, and an id swap left behind by a gone one changes nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Dozered::Core::Controller
