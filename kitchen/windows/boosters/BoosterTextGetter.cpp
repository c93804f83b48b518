/*
 * Builds booster texts by putting the type's name into a localization id and filling the
 * translation with numbers from the booster parameters. GetDescription picks the route for each
 * type: some go through GetText, which checks the configuration row and the lock first, and the
 * rest are translated directly whether or not the booster is unlocked. Where parameters are
 * missing, names fall back to plain translation and descriptions to a value of 0.
 */
#include "kitchen/windows/boosters/BoosterTextGetter.h"

#include <cmath>
#include <vector>

#include "config/model/GameplayConfig.h"
#include "core/state/GameState.h"
#include "economy/controller/BoostersController.h"
#include "foundation/util/EnumDescription.h"
#include "progress/common/GameStateAccess.h"
#include "util/localization/LocalizationSystem.h"

namespace Dozered::Kitchen::Windows {

namespace {

using QF::Utils::FormatArg;

// The pattern must contain "{0}": find would otherwise return npos and replace would throw
// std::out_of_range.
std::string Id(const char* pattern, BoosterTextGetter::BoosterType type) {
    std::string id(pattern);
    id.replace(id.find("{0}"), 3, std::string(QF::Utils::Enums::MemberName(type)));
    return id;
}

std::string Plain(const std::string& id) {
    auto& localization = QF::Localization::LocalizationSystem::Instance();
    return localization.CanTranslate(id) ? localization.Translate(id) : id;
}

std::string Formatted(const std::string& id, std::vector<FormatArg> args, const std::string& fallback = {}) {
    auto& localization = QF::Localization::LocalizationSystem::Instance();
    // An id without a translation gives the fallback, or the id itself when the fallback is empty.
    return localization.CanTranslate(id) ? localization.TranslateFormat(id, args) : (fallback.empty() ? id : fallback);
}

}  // namespace

std::string BoosterTextGetter::GetName(BoosterType type) {
    const std::string id = Id("Windows.ShopWindow.Boosters.{0}.Name", type);
    const auto params = Progress::BoosterParams();
    // Only these two names carry a number, the seconds or the visitors that the booster adds;
    // without their parameters they drop to the plain translation below.
    if (type == BoosterType::AdditionalTime && params && params->AdditionalTime)
        return Formatted(id, {params->AdditionalTime->TimeForMoneyBooster.Sec()});
    if (type == BoosterType::AdditionalVisitors && params && params->AdditionalVisitors)
        return Formatted(id, {params->AdditionalVisitors->VisitorsForMoneyBooster});
    return Plain(id);
}

std::string BoosterTextGetter::GetDescription(BoosterType type) {
    const auto params = Progress::BoosterParams();
    switch (type) {
        case BoosterType::KingsFeast:
            // Turns a multiplier into a percentage gain: a PriceIncrease of 1.25 gives (1.25 - 1)
            // * 100 = 25.
            return GetText(type, params && params->KingsFeast ? (params->KingsFeast->PriceIncrease - 1) * 100 : 0);
        case BoosterType::NonStickShield:
        case BoosterType::KitchenKnight:
            return GetText(type, 0);
        case BoosterType::OrlaneLevel:
            // Here the percentage is a reduction: a TimeSpeedMultiplier of 0.75 gives (1 - 0.75) *
            // 100 = 25. It is passed on as a fraction, without the rounding down that GetText
            // does.
            return Formatted(Id("Windows.ShopWindow.Boosters.{0}.Description", type),
                             {params && params->OrlaneLevel ? (1 - params->OrlaneLevel->TimeSpeedMultiplier) * 100 : 0.0f});
        default:
            return Plain(Id("Windows.ShopWindow.Boosters.{0}.Description", type));
    }
}

std::string BoosterTextGetter::GetText(BoosterType type, float value) {
    auto* state = Core::State::GameState::Instance();
    const auto* row = state ? state->Require<Core::Controller::BoostersController>().GetBoosterInfo(type) : nullptr;
    if (!row) return "no booster info";
    // The lock is checked after the row because the unlock text needs the row's OpenLevel; an
    // OpenLevel of 4 is shown as level 5.
    if (!state->Require<Core::Controller::BoostersController>().IsBoosterUnlocked(type))
        return GetUnlockText(row->OpenLevel + 1);
    // Rounded down; a value that is no number describes nothing.
    const int32_t whole = std::isfinite(value) ? static_cast<int32_t>(std::floor(value)) : 0;
    return GetBoosterDescription(type, whole);
}

std::string BoosterTextGetter::GetBoosterDescription(BoosterType type, int32_t value) {
    const std::string id = Id("Windows.StartLevelWindow.{0}.Description", type);
    auto& localization = QF::Localization::LocalizationSystem::Instance();
    // A missing translation gives an empty text here, not the id as in Plain and Formatted.
    return localization.CanTranslate(id) ? localization.TranslateFormat(id, {value}) : std::string();
}

// Shows the level as passed; GetText has already added the one.
std::string BoosterTextGetter::GetUnlockText(int32_t level) {
    return Formatted("Windows.StartLevelWindow.BoosterClosed", {level});
}

std::string BoosterTextGetter::GetShortUnlockLevelText(int32_t levelIndex) {
    return Formatted("UI.Common.shortUnlockLvl", {levelIndex});
}

}  // namespace Dozered::Kitchen::Windows
