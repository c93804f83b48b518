/*
 * Fills the cheat menus of the start, kitchen and archeology scenes. Each constructor builds its
 * whole element tree at once, mostly foldable groups around cheat groups defined elsewhere, and
 * drawing is left to the base group. The kitchen menu also has direct actions, whose callbacks
 * look up the level or the ads controller at the moment of use, because these may be absent. The
 * start and kitchen menus own a colliders visualizer, which they deinit before the base group's
 * own Deinit.
 */
#include "ads/controller/AdvertisementController.h"
#include "debug/cheats/ArcheologyCheatGroups.h"
#include "debug/cheats/CheatElements.h"
#include "debug/cheats/CheatGroups.h"
#include "debug/cheats/EventCheatGroups.h"
#include "debug/cheats/KitchenCheatGroups.h"
#include "debug/cheats/MoneyCheatGroups.h"
#include "debug/cheats/ProgressCheatGroups.h"
#include "debug/cheats/ServiceCheatGroups.h"
#include "debug/cheats/TutorialCheatGroups.h"
#include "debug/gui/FoldableGroupHolder.h"
#include "debug/menus/AllArcheologyCheatsGroup.h"
#include "debug/menus/AllKitchenCheatsGroup.h"
#include "debug/menus/AllMetaCheatsGroup.h"
#include "kitchen/level/manager/LevelProcessManager.h"

namespace Dozered::Room::Cheats {

using Elements::Group;

// The whole list is created when the menu is, folded groups included. DebugHolder::FindButton
// walks children in order, so where two buttons carry the same text the one in the earlier group
// is found.
AllMetaCheatsGroup::AllMetaCheatsGroup() {
    _childElements = {
        Group<LevelCheatsSubGroup>("Level"),
        Group<PrestigeCheatsSubGroup>("Prestige"),
        Group<CascadeEventCheatsSubGroup>("Cascade Event"),
        Group<TournamentCheatsSubGroup>("Tournament"),
        Group<ArcheologyEventCheatsSubGroup>("Archeology Event"),
        Group<CakeSeriesMetaSubGroup>("Cake Series"),
        Group<WinStreakEventMetaSubGroup>("WinStreakEvent"),
        Group<BalanceCheatsSubGroup>("Balance"),
        Group<ConfigsCheatsSubGroup>("Configs"),
        Group<EnergyCheatsSubGroup>("Energy"),
        Group<BoostersCheatsSubGroup>("Boosters"),
        Group<UpgradesCheatsSubGroup>("Upgrades"),
        Group<BrainCloudCheatsGroup>("BrainCloud"),
        Group<TimeCheatsSubGroup>("Time"),
        Group<AbTestCheatsSubGroup>("A/B Tests"),
        Group<LocalesCheatsSubGroup>("Locales"),
        Group<NotificationCheatsSubGroup>("Notifications"),
        Group<TutorialsSubGroup>("Tutorials"),
        Group<CrossPromoCheatsSubGroup>("Cross Promo"),
        Group<CustomAnalyticsCheatsGroup>("Custom Analytics"),
        Group<AdvertisementCheatsSubMenu>("Advertisement"),
        Group<StateCheatsSubMenu>("State"),
        Group<RateWindowCheatGroup>("Rate Window"),
        Group<LogsCheatSubGroup>("Logs"),
        Group<SalesCheatsSubGroup>("Sales"),
        Group<GeolocationCheats>("Country Info"),
        Group<IapCheatsSubGroup>("IAP"),
        Group<AchievementsCheatsSubGroup>("Achievements & Leaderboards"),
        Group<EcpmCheatsSubGroup>("Player Ecpm"),
        Group<WinStreakBalanceMetaSubGroup>("WinStreakBalanceInfo"),
        Group<OfferwallCheatsSubGroup>("Offerwall"),
    };
}

// The visualizer is not among the child elements, so it needs its own call here; the base call
// then handles the groups.
void AllMetaCheatsGroup::Deinit() {
    _collidersVisualizer->Deinit();
    BaseDebugGroup::Deinit();
}

AllKitchenCheatsGroup::AllKitchenCheatsGroup() {
    using Core::Controller::AdvertisementController;
    using Elements::Button;
    using Elements::Controller;
    // The button holds the switch weakly: the menu owns it.
    std::weak_ptr<DebugOptions::CollidersVisualizer> visualizer = _collidersVisualizer;
    // The win buttons capture this as a raw pointer. That holds as long as the buttons live no
    // longer than the menu whose child list owns them.
    _childElements = {
        Button("Win Level", [this] { WinLevel(false); }),
        Button("CalculateRewards -> Win Level", [this] { WinLevel(true); }),
        Group<Kitchen::Cheats::LevelCheatsSubGroup>("level completion cheats"),
        Group<LevelCheatsSubGroup>("Change level cheats"),
        Group<AbTestCheatsSubGroup>("A/B Tests"),
        Button(Elements::TextGetter([]() -> std::optional<std::string> {
                   // Asked again whenever the text is needed, so the label follows the mode and
                   // names what a press will do: with skipping on it reads "Disable ads skipping".
                   // Without a controller it reads "Enable ads skipping".
                   auto* ads = Controller<AdvertisementController>();
                   return ads && ads->SkipAdsTestMode ? "Disable ads skipping" : "Enable ads skipping";
               }),
               [] {
                   // Without a controller the press does nothing.
                   if (auto* ads = Controller<AdvertisementController>()) ads->SwitchSkipAdsMode();
               }),
        Button("Show/Hide tap zones",
               [visualizer] {
                   // The lock yields null once the menu has released the visualizer, and the press
                   // is then ignored.
                   if (auto v = visualizer.lock()) v->ToggleCollidersVisibility();
               }),
        Group<TutorialsSubGroup>("Tutorials"),
        Group<LocalesCheatsSubGroup>("Locales"),
        Group<WinStreakBalanceKitchenSubGroup>("WinStreakBalanceInfo"),
    };
}

// Folding is done even when no level manager is found. The IsExpanded test matters because
// ChangeGroupVisibility is a toggle: a scripted press can reach this button in a folded menu, and
// an unconditional call would open it.
void AllKitchenCheatsGroup::WinLevel(bool calculateRewards) {
    if (auto level = Elements::SceneManager<Manager::LevelProcessManager>()) {
        // Progress is filled before completion starts, so the level is finished with its target
        // already met.
        level->DebugMaxProgress(calculateRewards);
        level->StartCompleteLevel(false);
    }
    // The whole menu folds, so the win flow shows without the overlay.
    if (auto* root = RootNode(); root && root->IsExpanded()) root->ChangeGroupVisibility();
}

void AllKitchenCheatsGroup::Deinit() {
    _collidersVisualizer->Deinit();
    BaseDebugGroup::Deinit();
}

// The event's group is added without a foldable wrapper, so its content has no title button to
// open first; the time group has one.
AllArcheologyCheatsGroup::AllArcheologyCheatsGroup() {
    _childElements = {
        std::make_shared<ArcheologyEventCheatsSubGroup>(),
        Group<TimeCheatsSubGroup>("Time"),
    };
}

}  // namespace Dozered::Room::Cheats
