/*
 * Builds level titles as text from the game state: the windows configuration picks either a
 * numbered title or a named one, and progress supplies the numbers. Two paths start at
 * GetLevelHeaderText, and each joins a heading with its own index text, which changes form while
 * prestige is running. Nothing is cached, so a title reflects progress at the moment of the call.
 */
#include "kitchen/windows/title/LevelTextFormatter.h"

#include "config/controller/DefsController.h"
#include "config/model/WindowsConfig.h"
#include "core/state/GameState.h"
#include "foundation/util/CompositeFormat.h"
#include "progress/controller/ProgressController.h"
#include "util/controller/LocaleController.h"
#include "util/localization/LocaleUtils.h"

namespace Dozered::Kitchen::Windows {
namespace {

Core::State::GameState* State() { return Core::State::GameState::Instance(); }

// Falls back to plain digits when the number has no Roman form.
std::string Roman(int32_t number) {
    return QF::Localization::Utils::LocaleUtils::ConvertToRoman(number).value_or(std::to_string(number));
}

// Without a game state the id itself comes back untranslated.
std::string TranslateTitle(const std::string& id) {
    auto* state = State();
    return state ? state->Require<Core::Controller::LocaleController>().Translate(id) : id;
}

}  // namespace

// A missing state or configuration counts as the flag being off and gives the numbered title.
std::string LevelTextFormatter::GetLevelHeaderText(bool isOrlaneText) {
    auto* state = State();
    const auto info = state ? state->Require<Core::Controller::DefsController>().StartLevelWindowInfo() : nullptr;
    return info && info->ShowHeaderWithName ? GetNamedHeaderText(isOrlaneText) : GetSimpleHeaderText(isOrlaneText);
}

std::string LevelTextFormatter::GetSimpleHeaderText(bool isOrlaneText) {
    const std::string id = isOrlaneText ? OrlaneLevelNameId : NormalLevelNameId;
    auto* state = State();
    if (!state) return GetSimpleIndexText();
    return state->Require<Core::Controller::LocaleController>().TranslateFormat(id, {GetSimpleIndexText()});
}

// The coming level is the finished count plus one: 12 finished gives "13". In prestige, 4 finished
// gives "5" in round 1 and "III - 5" in round 3.
std::string LevelTextFormatter::GetSimpleIndexText() {
    auto* state = State();
    if (!state) return "1";
    auto& progress = state->Require<Core::Controller::ProgressController>();
    if (progress.IsPrestigeRunning()) {
        const int32_t next = progress.FinishedPrestigeLevelsCount() + 1;
        if (progress.PrestigeRound() != 1) return QF::Utils::Format("{0} - {1}", Roman(progress.PrestigeRound()), next);
        return QF::Utils::Format("{0}", next);
    }
    return QF::Utils::Format("{0}", progress.FinishedLevelsCount() + 1);
}

std::string LevelTextFormatter::GetNamedHeaderText(bool isOrlaneText) {
    auto* state = State();
    const std::string episode =
        state ? state->Require<Core::Controller::ProgressController>().CurrentEpisode() : std::string();
    return TranslateTitle(KitchenNamePrefix + episode) + "\n" + GetNamedIndexText(isOrlaneText);
}

std::string LevelTextFormatter::GetNamedIndexText(bool isOrlaneText) {
    auto* state = State();
    if (!state) return {};
    auto& progress = state->Require<Core::Controller::ProgressController>();
    const std::string episodeProgress = progress.GetCurrentEpisodeProgress();
    if (progress.IsPrestigeRunning()) {
        // The Orlane title takes the place of the prestige title, but the round's numeral still
        // follows it from round 2 on.
        const std::string title = TranslateTitle(isOrlaneText ? OrlaneTitleTextId : PrestigeTitleTextId);
        if (progress.PrestigeRound() != 1) return title + " " + Roman(progress.PrestigeRound()) + " - " + episodeProgress;
        return title + " - " + episodeProgress;
    }
    if (isOrlaneText) return TranslateTitle(OrlaneTitleTextId) + " - " + episodeProgress;
    return episodeProgress;
}

}  // namespace Dozered::Kitchen::Windows
