/*
 * Builds debug menu groups that change the player's level, coins, energy, boosters and upgrades
 * through the game's own controllers. Each constructor fills the group's element list, and typed
 * text goes through ParseInt, so input that is not a number leaves the game as it was. Most
 * callbacks look their controller up again when pressed and do nothing without one; the upgrades
 * group instead keeps a weak reference to its manager. Level changes made by number also end the
 * active tutorial through TutorialsSubGroup.
 */
#include "debug/cheats/ProgressCheatGroups.h"

#include <algorithm>
#include <memory>

#include "debug/cheats/CheatElements.h"
#include "debug/cheats/TutorialCheatGroups.h"
#include "economy/boosters/BoosterTypeExtensions.h"
#include "economy/controller/BoostersController.h"
#include "economy/controller/CurrencyController.h"
#include "economy/controller/EnergyController.h"
#include "foundation/util/TimeDelta.h"
#include "progress/controller/ProgressController.h"
#include "upgrades/manager/UpgradeManager.h"

namespace Dozered::Room::Cheats {

using namespace Elements;
using Core::Controller::BoostersController;
using Core::Controller::CurrencyController;
using Core::Controller::EnergyController;
using Core::Controller::ProgressController;
using Modules::Cheats::DebugGUI::Elements::DebugSelectionGrid;
using Soft = Common::Enum::CurrencyType;

// ---- Level

LevelCheatsSubGroup::LevelCheatsSubGroup() {
    // The callbacks capture nothing, so they do not depend on this group's address or on a
    // controller that existed when the menu was built.
    _childElements = {
        Line([]() -> std::optional<std::string> { return GetProgressInfo(); }),
        Field("Change level", [](const std::string& text) { TryChangeLevel(text); }),
        Button("Complete all episodes", [] { CompleteAllEpisodes(); }),
        Button("IncreaseLevel",
               [] {
                   if (auto* progress = Controller<ProgressController>()) progress->Cheat_IncreaseLevel();
               }),
        Button("DecreaseLevel",
               [] {
                   if (auto* progress = Controller<ProgressController>()) progress->Cheat_DecreaseLevel();
               }),
    };
    // The highlighted item is built by the same function as the grid's items, so the two strings
    // match exactly. It shows the episode of the menu's build and is empty without a progress
    // controller.
    auto* progress = Controller<ProgressController>();
    const std::string selected = progress ? RestaurantItem(progress->CurrentEpisode()) : std::string();
    _childElements.push_back(std::make_shared<DebugSelectionGrid>(RestaurantItems(), selected, 2, [](const std::string& item) {
        // The grid hands back only the item's text, so the level number is cut out of the first
        // pair of brackets. "Name(41)" gives "41", which TryChangeLevel turns into 40 finished
        // levels. This relies on restaurant names having no "(" of their own; an item without
        // brackets is ignored.
        const auto open = item.find('(');
        const auto close = open == std::string::npos ? std::string::npos : item.find(')', open + 1);
        if (close == std::string::npos) return;
        TryChangeLevel(item.substr(open + 1, close - open - 1));
    }));
}

std::string LevelCheatsSubGroup::RestaurantItem(const std::string& restaurant) {
    auto* progress = Controller<ProgressController>();
    if (!progress) return restaurant;
    // Level indices count from zero and the menu's numbers from one. A restaurant whose first
    // level has index 40 is shown as "Name(41)", and picking it passes 40 back to the controller.
    const int32_t first = progress->GetLevelIndex(Common::LevelId(restaurant, 0, Common::LevelHandlerType::Normal));
    return restaurant + "(" + std::to_string(first + 1) + ")";
}

std::vector<std::string> LevelCheatsSubGroup::RestaurantItems() {
    std::vector<std::string> items;
    if (auto* progress = Controller<ProgressController>())
        for (const std::string& restaurant : progress->RestaurantsList()) items.push_back(RestaurantItem(restaurant));
    return items;
}

void LevelCheatsSubGroup::TryChangeLevel(const std::string& text) {
    // The text is a level number counted from one, while the controller takes a count of finished
    // levels: "1" passes 0 and "25" passes 24.
    const auto level = ParseInt(text);
    auto* progress = Controller<ProgressController>();
    if (!level || !progress) return;
    // The count is clamped by the controller; n - 1 of the lowest number does not overflow.
    progress->Cheat_SetupLevel(*level == INT32_MIN ? *level : *level - 1);
    // The tutorial is skipped after the progress has been set, so whatever the skip triggers sees
    // the new level.
    TutorialsSubGroup::SkipActiveTutorial();
}

void LevelCheatsSubGroup::CompleteAllEpisodes() {
    auto* progress = Controller<ProgressController>();
    if (!progress) return;
    // The total is passed without subtracting one because it is already a count of finished
    // levels. With 300 levels this is the same call as typing 301 into the level field.
    progress->Cheat_SetupLevel(progress->TotalGameLevels());
    TutorialsSubGroup::SkipActiveTutorial();
}

std::string LevelCheatsSubGroup::GetProgressInfo() {
    auto* progress = Controller<ProgressController>();
    if (!progress) return {};
    const auto level = progress->MaxProgressLevel();
    // The name is a reference into the local copy of the level, so that copy has to live until the
    // text is joined.
    const std::string& restaurant = level.KitchenId.KitchenName;
    return "EpisodeName: " + restaurant + "\n" + "EpisodeLevelIndex: " + std::to_string(level.LevelIndex) + "\n" +
           "EpisodeCompletedLevelsCount: " + std::to_string(progress->GetCompletedLevelsCount(restaurant)) + "\n" +
           "TotalLevel: " + std::to_string(progress->FinishedCurrentTypeLevelsCount()) + "\n" +
           "RealTotalLevel: " + std::to_string(progress->GetRealGlobalIndex()) + "\n";
}

// ---- Balance

BalanceCheatsSubGroup::BalanceCheatsSubGroup() {
    // Static storage lets the callbacks use the name without capturing it, and keeps it valid
    // after the constructor has returned.
    static const std::string Source = "cheats";
    _childElements.push_back(Field(
        "set money",
        [](const std::string& text) {
            const auto value = ParseInt(text);
            // A balance below zero is no balance the game can hold: such a number is refused.
            if (auto* currency = Controller<CurrencyController>(); currency && value && *value >= 0)
                currency->SetCurrency(Soft::Soft, *value, Source);
        },
        "0"));
    // The step is captured by value, so each button keeps its own amount once the loop variable is
    // gone. A new entry in Steps adds both a plus and a minus button.
    for (const int step : Steps)
        _childElements.push_back(Button("+" + std::to_string(step), [step] {
            if (auto* currency = Controller<CurrencyController>()) currency->AddCurrency(Soft::Soft, step, Source);
        }));
    for (const int step : Steps)
        _childElements.push_back(Button("-" + std::to_string(step), [step] {
            if (auto* currency = Controller<CurrencyController>()) currency->SpendCurrency(Soft::Soft, step, Source);
        }));
}

// ---- Energy

EnergyCheatsSubGroup::EnergyCheatsSubGroup() {
    auto* energy = Controller<EnergyController>();
    // Read once, for both the field's label and its starting text; without a controller both show
    // 0.
    const std::string current = std::to_string(energy ? energy->EnergyAmount() : 0);
    _childElements = {
        Button("Add Endless Energy +1m",
               [] {
                   if (auto* e = Controller<EnergyController>()) e->AddEndlessEnergy(QF::Utils::TimeDelta::FromMin(1));
               }),
        Button("Complete All Endless Energy",
               [] {
                   if (auto* e = Controller<EnergyController>()) e->CompleteEndlessEnergy();
               }),
        Button("Lose All Energy",
               [] {
                   if (auto* e = Controller<EnergyController>()) e->DecreaseEnergyAmount(e->EnergyAmount());
               }),
        // The count in the button is the one of the menu's build.
        Field("Set Energy Amount. Current " + current, [](const std::string& text) { SetEnergy(text); }, current),
        Line([]() -> std::optional<std::string> {
            auto* e = Controller<EnergyController>();
            return "Max energy " + std::to_string(e ? e->MaxEnergy() : 0);
        }),
    };
}

// The controller offers only relative changes here, so the wanted amount becomes a difference.
// With 5 lives, "2" takes 3 away and "8" adds 3; the same number adds 0.
void EnergyCheatsSubGroup::SetEnergy(const std::string& text) {
    const auto wanted = ParseInt(text);
    auto* energy = Controller<EnergyController>();
    if (!wanted || !energy) return;
    // The subtraction is done in 64 bits because it can leave the 32-bit range. The lowest 32-bit
    // number with 5 lives gives -2147483653; negated, it is capped at 2147483647 before the cast.
    const int64_t difference = static_cast<int64_t>(*wanted) - energy->EnergyAmount();
    if (difference < 0) {
        energy->DecreaseEnergyAmount(static_cast<int32_t>(std::min<int64_t>(-difference, INT32_MAX)));
        return;
    }
    // Past the maximum on purpose: no cap, not a purchase, free.
    energy->AddEnergyAmount(static_cast<int32_t>(std::min<int64_t>(difference, INT32_MAX)), false, false, 0, "");
}

// ---- Boosters

BoostersCheatsSubGroup::BoostersCheatsSubGroup() {
    static const std::string Source = "cheat";
    auto* boosters = Controller<BoostersController>();
    // The list is taken once, at the menu's build. The grid, the endless field and the disable
    // button all work on this copy.
    if (boosters) _boosterTypes = boosters->GetBoosterTypes();
    std::vector<std::string> names;
    // Names are stored in the order of the types, so one index fits both lists.
    for (const BoosterType type : _boosterTypes) names.push_back(Common::BoosterTypeFactoryExtensions::ConvertToString(type));
    // With fewer than two types the first (if any) is the one the add operations use.
    if (!_boosterTypes.empty())
        _selectedBoosterType = _boosterTypes[std::min<size_t>(FirstSelectedItem, _boosterTypes.size() - 1)];
    // The index is checked against the size first. With three types the grid highlights the
    // second; with one type nothing is highlighted, although that type is the selected one.
    const std::string selected =
        _boosterTypes.size() > FirstSelectedItem ? names[FirstSelectedItem] : std::string();
    _childElements = {
        Button("Unlock All Boosters",
               [] {
                   if (auto* b = Controller<BoostersController>()) b->UnlockAllBoosters();
               }),
        std::make_shared<DebugSelectionGrid>(names, selected, ColumnsNumber,
                                             [this](const std::string& name) {
                                                 // The grid reports a name, so the type is found by
                                                 // converting each type again and comparing. A name
                                                 // that matches none keeps the former selection. The
                                                 // callback holds this, so the group must stay at its
                                                 // address while its elements are in use.
                                                 for (const BoosterType type : _boosterTypes)
                                                     if (Common::BoosterTypeFactoryExtensions::ConvertToString(type) == name)
                                                         _selectedBoosterType = type;
                                             }),
        Field("Add Booster (amount)",
              [this](const std::string& text) {
                  const auto amount = ParseInt(text);
                  if (auto* b = Controller<BoostersController>(); b && amount)
                      b->AddBoosters(_selectedBoosterType, *amount, Source);
              }),
        Field("Add Endless Booster (minutes)", [this](const std::string& text) { AddEndlessBooster(text); }),
        Button("Loose All Boosters",
               [] {
                   if (auto* b = Controller<BoostersController>()) b->LooseAllBoosters();
               }),
        Button("Disable Endless Boosters",
               [this] {
                   auto* b = Controller<BoostersController>();
                   if (!b) return;
                   // PostLevel boosters are left out here just as AddEndlessBooster refuses to
                   // start an endless period for them.
                   for (const BoosterType type : _boosterTypes)
                       if (Common::Enum::BoosterTypeExtensions::GetBoosterCategory(type) !=
                           Common::Enum::BoosterCategory::PostLevel)
                           b->CompleteEndlessBooster(type);
               }),
    };
}

// Accepts 1 to 5270400 minutes (10 * 366 * 24 * 60); zero, negative, larger or unreadable input is
// dropped without a message. The empty list is refused as well, since the selected type is then
// only a default value and not one the controller listed.
void BoostersCheatsSubGroup::AddEndlessBooster(const std::string& minutesText) {
    const auto minutes = ParseInt(minutesText);
    auto* boosters = Controller<BoostersController>();
    // Beyond MaxEndlessMinutes the end time would run past what the clock can count.
    if (!boosters || !minutes || *minutes <= 0 || *minutes > MaxEndlessMinutes || _boosterTypes.empty()) return;
    if (Common::Enum::BoosterTypeExtensions::GetBoosterCategory(_selectedBoosterType) ==
        Common::Enum::BoosterCategory::PostLevel)
        return;
    // The minutes are converted to the time span type the game uses, so "90" is passed as a span
    // of an hour and a half.
    boosters->AddEndlessBooster(_selectedBoosterType, std::chrono::duration_cast<QF::Utils::TimeSpan>(std::chrono::minutes(*minutes)),
                                true);
}

// ---- Upgrades

UpgradesCheatsSubGroup::UpgradesCheatsSubGroup() {
    // Bound to the meta scene's manager of the menu's build.
    std::weak_ptr<Manager::UpgradeManager> manager = SceneManager<Manager::UpgradeManager>();
    // The weak reference does not keep the manager alive past its scene. Once it is gone, or if
    // there was none at the build, lock() returns null and the buttons do nothing; while it
    // exists, the locked pointer holds it until the call ends.
    _childElements = {
        Button("Reset Upgrades",
               [manager] {
                   if (auto m = manager.lock()) m->ResetUpgrades();
               }),
        Button("Upgrade Recommended",
               [manager] {
                   if (auto m = manager.lock()) m->UpgradeAllRecommendedOnce();
               }),
        Button("Upgrade All To Max Available",
               [manager] {
                   if (auto m = manager.lock()) m->UpgradeAllToMaxAvailable();
               }),
    };
}

}  // namespace Dozered::Room::Cheats
