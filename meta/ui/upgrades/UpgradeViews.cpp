/*
 * Fills one row of the upgrades list from an upgrade record. A row first closes its four variants,
 * then asks the upgrade manager for the record's status and opens the variant that fits, which
 * hands the record on to its own parts. Records are held as plain pointers, so they must outlive
 * the rows that show them. The manager and the game state are looked up again at each use and may
 * be missing; a view then hides or leaves out what it can't fill. Picture loads and ads answer
 * later, through a handle that is checked before use.
 */
#include "meta/ui/upgrades/UpgradeViews.h"

#include <cmath>

#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/render/StandIn.h"
#include "foundation/logging/Log.h"
#include "foundation/util/CompositeFormat.h"
#include "meta/ui/upgrades/UpgradesLook.h"
#include "meta/upgrades/MetaArtBundles.h"
#include "ui/common/art/UiArt.h"
#include "progress/controller/ProgressController.h"
#include "upgrades/controller/UpgradesController.h"
#include "upgrades/manager/UpgradeManager.h"
#include "upgrades/manager/UpgradesUtils.h"
#include "util/controller/LocaleController.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Meta::UI {
namespace {

using Core::State::GameState;
using Manager::UpgradeManager;
using Manager::UpgradeStatus;
constexpr const char* NoManager = "Can't init upgrade view - upgrade manager not found";

// The result can be null, so each caller tests it before use.
std::shared_ptr<UpgradeManager> Upgrades() { return GameState::TryGetManager<UpgradeManager>(false); }

// Works on the object that carries the component; an unset handle is skipped. Plain objects need
// the overload below, as they are themselves what gets switched.
template <typename T>
void ShowPart(const engine::Handle<T>& part, bool shown) {
    if (auto* found = part.Get()) Look::Show(found->Object(), shown);
}
void ShowPart(const engine::Handle<engine::GameObject>& part, bool shown) { Look::Show(part.Get(), shown); }

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (auto* found = text.Get()) found->SetText(value);
}

// Falls back to a default level id when the state or its progress controller is missing.
Common::LevelId ProgressLevel() {
    auto* state = GameState::Instance();
    auto* progress = state ? state->Get<Core::Controller::ProgressController>() : nullptr;
    return progress ? progress->MaxProgressLevel() : Common::LevelId();
}

// The cast cuts a fraction off and doesn't round: 2.9 becomes 2.
int WholeSeconds(const QF::Utils::TimeDelta& time) { return static_cast<int>(time.Sec()); }

// (new × 100) / old − 100 in integers.
int PercentRise(int oldPrice, int newPrice) {
    // The product is taken in 64 bits, as a large price times 100 can overflow an int. The old
    // price must not be 0, which both callers check first. From 30 to 40: 4000 / 30 = 133, less
    // 100 gives 33.
    return static_cast<int>(static_cast<int64_t>(newPrice) * 100 / oldPrice - 100);
}

}  // namespace

// These names are also parts of ids: Speed is looked up as the picture "Upgrade_Speed" and the
// text "Windows.UpgradeWindow.Speed", so renaming one here breaks both lookups.
const char* UpgradeTypeName(UpgradeType type) {
    switch (type) {
        case UpgradeType::Portions: return "Portions";
        case UpgradeType::Speed: return "Speed";
        case UpgradeType::Cost: return "Cost";
        case UpgradeType::CostPercent: return "CostPercent";
        default: return "None";
    }
}

std::string Translate(const std::string& id) {
    auto* state = GameState::Instance();
    return state ? state->Require<Core::Controller::LocaleController>().Translate(id) : id;
}

// ---- counter and transition

std::optional<std::string> UpgradeCounterView::TextFor(UpgradeType type, int value) {
    // Portions 3 gives "x3" and CostPercent 33 gives "+33%". Only the Speed format comes from the
    // translations, since its unit depends on the language.
    switch (type) {
        case UpgradeType::Portions: return QF::Utils::Format(PortionsTextFormat, value);
        case UpgradeType::Speed: return QF::Utils::Format(Translate(TimeTextFormatId), value);
        case UpgradeType::Cost: return std::to_string(value);
        case UpgradeType::CostPercent: return QF::Utils::Format(CostPercentFormat, value);
        default: return std::nullopt;
    }
}

// Takes the first sprite entry for the type; with no such entry both icons keep their former look.
void UpgradeCounterView::Init(UpgradeType type, int value) {
    for (const auto& image : Sprites) {
        if (image.Upgrade != type) continue;
        // The template's picture, else the common windows' drawing of the kind of change, else its colour.
        auto picture = image.Icon ? image.Icon : Common::UI::UiArt::Find(std::string("Upgrade_") + UpgradeTypeName(type));
        for (auto* icon : {LeftUpgradeIcon.Get(), RightUpgradeIcon.Get()})
            if (icon) {
                icon->SetSprite(picture);
                // White leaves the picture's own colours alone; the entry's colour is used only to
                // fill an image that has no picture.
                icon->SetColor(picture ? engine::Color{1, 1, 1, 1} : image.Colour);
                icon->SetPreserveAspect(true);
            }
        break;
    }
    // Both icons are dressed above, but only the left one is shown, in line with IsLeftIconUsed.
    ShowPart(LeftUpgradeIcon, true);
    ShowPart(RightUpgradeIcon, false);
    if (const auto text = TextFor(type, value)) SetText(MultiplierText, *text);
}

// Picks a single change to show, the first that applies: a group's price rise, then portions, then
// price or time. An upgrade whose next level raises both portions and price shows the portions
// alone. Without a current and a next level there is nothing to compare.
std::optional<UpgradeTransition::Values> UpgradeTransition::Compute(const UpgradeInfo& record) {
    auto upgrades = Upgrades();
    if (!upgrades) return std::nullopt;
    const auto* current = upgrades->GetCurrentUpgradeLevelInfo(&record);
    const auto* next = upgrades->GetNextUpgradeLevelInfo(&record);
    if (!current || !next) return std::nullopt;
    // Either source is enough to make the record a group. A group shows a rise counted from 0:
    // prices 20 and 25 give the values 0 and 25, shown as "+0%" and "+25%".
    if (::Dozered::Upgrades::UpgradesUtils::HasGroupWithName(record.Name, ProgressLevel()) || upgrades->GetGroupByName(record.Name)) {
        // PercentRise divides by this price.
        if (current->FoodPrice == 0) return std::nullopt;
        return Values{UpgradeType::CostPercent, 0, PercentRise(current->FoodPrice, next->FoodPrice)};
    }
    if (current->Portions < next->Portions) return Values{UpgradeType::Portions, current->Portions, next->Portions};
    // An equal or longer time means the level isn't about speed, so the price is shown; the last
    // line is reached only when the next time is strictly shorter.
    if (!(next->DozeredTime < current->DozeredTime)) return Values{UpgradeType::Cost, current->FoodPrice, next->FoodPrice};
    return Values{UpgradeType::Speed, WholeSeconds(current->DozeredTime), WholeSeconds(next->DozeredTime)};
}

void UpgradeTransition::Init(const UpgradeInfo* record) {
    // A row with no change to show (a group without a price yet) shows no empty counters.
    const auto values = record ? Compute(*record) : std::nullopt;
    if (!values) {
        Hide();
        return;
    }
    // The same view is filled again for other records, so an earlier Hide has to be undone.
    Show();
    if (auto* view = OldUpgradeView.Get()) view->Init(values->type, values->oldValue);
    if (auto* view = NewUpgradeView.Get()) view->Init(values->type, values->newValue);
    SetText(UpgradeTypeText, Translate(QF::Utils::Format(UpgradeNameIdFormat, UpgradeTypeName(values->type))));
}

// ---- stars and icon

void UpgradeStarView::Init(bool isActive, bool isLocked) {
    // The available look stands for neither flag being set. The other two parts follow their own
    // flag alone.
    ShowPart(LockedUpgrade, isLocked);
    ShowPart(ActiveUpgrade, isActive);
    ShowPart(AvailableUpgrade, !isActive && !isLocked);
    Show();
}

void UpgradeStarView::Deinit() { Hide(); }

void IconBlock::Init(const UpgradeInfo* record) {
    _record = record;
    if (!record) return;
    // The stand-in until a picture arrives: the upgrade's colour and name.
    if (auto* icon = MachineIcon.Get()) {
        const auto colour = engine::render::StandIn::ColorFor(record->Name);
        // Drops the picture of the record shown before, which would otherwise stay up under the
        // new name until the load ends.
        icon->SetSprite(nullptr);
        icon->SetPreserveAspect(false);
        icon->SetColor(UseBWImage ? Look::Grey(colour) : colour);
    }
    // The upgrade's name in the player's language; its id where no translation names it.
    {
        const auto* locale = GameState::TryGet<Core::Controller::LocaleController>();
        const std::string id = QF::Utils::Format(UpgradeTitleIdFormat, record->Name);
        SetText(MachineIconLabel, locale && locale->CanTranslate(id) ? locale->Translate(id) : record->Name);
    }
    // Each Init takes the next number and its load carries it along. If Init runs for A (1) and
    // then for B (2), A's late picture still carries 1, no longer matches and is dropped.
    const int load = ++_loads;
    auto picture = Upgrades::UpgradeSpritesBundlesDownloader::Instance().GetPreviewAsync(record->Name);
    // Everything the coroutine needs is passed as a parameter and so lives in its frame. Captures
    // would belong to the temporary lambda, which is gone once this statement ends, while the load
    // may still be waiting. The handle tells whether the block still exists by then.
    [](engine::Task<std::shared_ptr<const engine::Sprite>> task, engine::Handle<IconBlock> self, int load) -> engine::Task<void> {
        auto sprite = co_await task;
        auto* block = self.Get();
        // A later Init of this block already asked for its own picture.
        if (block && sprite && block->_loads == load) block->ShowPicture(std::move(sprite));
    }(std::move(picture), HandleAs<IconBlock>(), load)
        .Forget();

    const auto level = ProgressLevel();
    auto* state = GameState::Instance();
    const int bought =
        state ? state->Require<Core::Controller::UpgradesController>().GetUpgradeLevel(record->Name, level) : 0;
    // All stars are hidden first, so that a record with fewer levels doesn't keep stars of the one
    // before.
    for (const auto& star : Stars)
        if (auto* view = star.Get()) view->Deinit();
    const auto upgrades = Upgrades();
    // Star i stands for level i + 1 and level 0 has none: 4 levels and 5 stars show 3. The sizes
    // are cast before subtracting, so an empty level list gives -1 and the loop doesn't run, where
    // an unsigned size would wrap round.
    const int shown = std::min(static_cast<int>(Stars.size()), static_cast<int>(record->Levels.size()) - 1);
    for (int i = 0; i < shown; ++i) {
        // Without a manager each star counts as locked. With 2 levels bought, stars 0 and 1 are
        // active.
        const bool locked = !upgrades || !UpgradeManager::IsUpgradeLevelUnlocked(record, i + 1, level);
        if (auto* view = Stars[static_cast<size_t>(i)].Get()) view->Init(i < bought, locked);
    }
}

void IconBlock::ShowPicture(std::shared_ptr<const engine::Sprite> picture) {
    auto* icon = MachineIcon.Get();
    if (!icon) return;
    icon->SetSprite(std::move(picture));
    // The square picture in the row's wider box: undistorted.
    icon->SetPreserveAspect(true);
    icon->SetColor(UseBWImage ? engine::Color{0.6f, 0.6f, 0.6f, 1} : engine::Color{1, 1, 1, 1});
}

// ---- ad button

UpgradeAdButton::Ads& UpgradeAdButton::Ads::Current() {
    // Made at the first call and shared by all ad buttons; the hooks are set through the returned
    // reference.
    static Ads ads;
    return ads;
}

void UpgradeAdButton::Init(std::function<void(bool)> onAdEnded) {
    _onAdEnded = std::move(onAdEnded);
    const auto& ads = Ads::Current();
    // Both hooks are tested before the call, because calling an empty function throws. CanShow is
    // asked only here, so the button keeps this state until the next Init.
    SetActive(ads.CanShow && ads.Show && ads.CanShow());
}

void UpgradeAdButton::Click() {
    const auto& ads = Ads::Current();
    if (!ads.Show || !_onAdEnded) return;
    // The callback is passed as a copy, so the button still has its own for another tap.
    ads.Show(_onAdEnded);
}

// ---- buyable row

std::optional<std::string> ActiveUpgradeView::AdReductionText(int reduction, int price, int needed, int watched) {
    // The percentage appears only while at least two ads remain: with 3 needed it shows after 1
    // watched, but not after 2, when the next ad completes the upgrade. A reduction of 25 on a
    // price of 200 is 12.5, which the default rounding takes to the even 12, giving "-12%".
    if (needed - watched < 2 || reduction == 0 || price == 0) return std::nullopt;
    const float share = static_cast<float>(reduction) * 100.0f / static_cast<float>(price);
    if (!std::isfinite(share)) return std::nullopt;
    return "-" + std::to_string(static_cast<int64_t>(std::nearbyint(share))) + "%";
}

void ActiveUpgradeView::Init(const UpgradeInfo* record) {
    // Set before the buttons are updated, as both update methods and the ad's answer read the
    // record from here.
    _record = record;
    auto upgrades = Upgrades();
    if (!upgrades) {
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::Behaviour, NoManager);
        Hide();
        return;
    }
    ShowPart(RecommendationBadge, upgrades->IsRecommended(record));
    if (auto* transition = Transition.Get()) transition->Init(record);
    if (auto* icon = Icon.Get()) icon->Init(record);
    Show();
    UpdateAdButton();
    UpdateBuyButton();
}

void ActiveUpgradeView::Deinit() {
    // A hidden row must not keep a listener that can still buy its old record.
    if (auto* button = BuyUpgradeButton.Get()) button->RemoveAllListeners();
    Hide();
}

void ActiveUpgradeView::UpdateAdButton() {
    auto* button = AdUpgradeButton.Get();
    // Switched off first, so each early return below leaves it hidden. The button's own Init turns
    // it on again if an ad can be shown.
    if (button) button->SetActive(false);
    auto upgrades = Upgrades();
    if (!button || !upgrades || !_record || !upgrades->CanShowAdUpgradeButton(_record)) return;
    const std::string& name = _record->Name;
    const auto text = AdReductionText(upgrades->GetAdUpgradePriceReduction(name, 1), upgrades->GetUpgradePrice(_record),
                                      upgrades->GetNeededAdCountForUpgrade(name), upgrades->GetWatchedAdCount(name));
    SetText(AdButtonText, text ? *text : Translate("Windows.UpgradesWindow.AdButton"));
    // The ad can end after the row is gone, so the callback holds a handle and not a plain pointer
    // to the view.
    button->Init([self = HandleAs<ActiveUpgradeView>()](bool success) {
        if (auto* view = self.Get()) view->TryBuyAdUpgrade(success);
    });
}

void ActiveUpgradeView::UpdateBuyButton() {
    auto upgrades = Upgrades();
    if (!upgrades || !_record) return;
    SetText(BuyUpgradePriceText, std::to_string(upgrades->GetUpgradePrice(_record)));
    // Replaces the listener instead of adding one: this runs again after each ad, and a second
    // listener would try to buy twice on one tap.
    if (auto* button = BuyUpgradeButton.Get())
        button->RemoveAllAndAddListener([record = _record] {
            // The price is read at the tap: ads watched meanwhile lower it.
            if (auto manager = Upgrades()) manager->TryBuyUpgrade(record, manager->GetUpgradePrice(record), true);
        });
}

void ActiveUpgradeView::TryBuyAdUpgrade(bool success) {
    auto upgrades = Upgrades();
    if (!success || !upgrades || !_record) return;
    const auto* record = _record;
    // Counted before the refresh, so that the ad text and the price below already reflect this ad.
    upgrades->IncrementAdWatchedCount(record->Name);
    UpdateAdButton();
    UpdateBuyButton();
    // The watched ads have paid, hence the price 0. With 3 needed, the first two only refresh the
    // row and the third buys. It comes last because the panel rebuilds its rows on a purchase
    // event.
    if (upgrades->GetWatchedAdCount(record->Name) >= upgrades->GetNeededAdCountForUpgrade(record->Name))
        upgrades->TryBuyUpgrade(record, 0, true);
}

// ---- locked rows

void LockedUpgradeView::Init(const UpgradeInfo* record) {
    // Serves both locked variants of a row, which differ only in the handle they hang on.
    if (auto* transition = Transition.Get()) transition->Init(record);
    if (auto* icon = Icon.Get()) icon->Init(record);
    auto upgrades = Upgrades();
    auto* state = GameState::Instance();
    ShowPart(MachineIconText, upgrades != nullptr);
    if (upgrades && state && record) {
        const auto* next = upgrades->GetNextUpgradeLevelInfo(record);
        const int unlock = next ? next->UnlockLevel : 0;
        // Asks with one more than the stored unlock level: 4 asks for 5. A missing next level
        // counts as 0 and asks for 1.
        const int number =
            state->Require<Core::Controller::ProgressController>().GetGlobalIndexForCurrentEpisodeLevel(unlock + 1);
        SetText(MachineIconText, QF::Utils::Format(Translate(LockedIconTextId), number));
    }
    Show();
}

void LockedUpgradeView::Deinit() { Hide(); }

// ---- fully upgraded row

std::string MaxOutUpgradeView::GroupCostText(int previousFoodPrice, int lastFoodPrice) {
    // No percentage can be worked out from a price of 0, so a fixed text stands in for the
    // division. From 50 to 60: 6000 / 50 - 100 gives "+20%".
    if (previousFoodPrice == 0) return "+Nan%";
    return QF::Utils::Format("+{0}%", PercentRise(previousFoodPrice, lastFoodPrice));
}

void MaxOutUpgradeView::Init(const UpgradeInfo* record) {
    auto upgrades = Upgrades();
    const auto* last = UpgradeManager::GetMaxUpgradeLevelInfo(record);
    if (!upgrades || !last) {
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::Behaviour, NoManager);
        Hide();
        return;
    }
    if (auto* icon = Icon.Get()) icon->Init(record);
    ShowPart(PortionsLine, last->Portions > 0);
    SetText(PortionsCounter, QF::Utils::Format("x{0}", last->Portions));
    SetText(TimeCounter, std::to_string(WholeSeconds(last->DozeredTime)));
    ShowPart(TimeLine, last->DozeredTime.Sec() > 0);
    // The same test as in UpgradeTransition::Compute; the two must agree, or a group would change
    // from percent to plain price once it is fully upgraded.
    const bool group = ::Dozered::Upgrades::UpgradesUtils::HasGroupWithName(record->Name, ProgressLevel()) ||
                       upgrades->GetGroupByName(record->Name) != nullptr;
    const bool food = upgrades->IsFoodUpgrade(record->Name);
    ShowPart(CostLine, group || food);
    // The group test goes first: a record that is both a group and a food shows its percentage,
    // not its price.
    if (group) {
        // The row before the last: with 4 levels, index 2. A null row counts as price 0, which
        // leads to the fixed text.
        const auto* previous = UpgradeManager::GetUpgradeLevelInfo(record, static_cast<int>(record->Levels.size()) - 2);
        SetText(CostCounter, GroupCostText(previous ? previous->FoodPrice : 0, last->FoodPrice));
    } else if (food) {
        SetText(CostCounter, std::to_string(last->FoodPrice));
    }
    Show();
}

void MaxOutUpgradeView::Deinit() { Hide(); }

// ---- row

void UpgradeView::DeInit() {
    // Closes all four, since the status may have changed since the row was filled and any of them
    // can be open.
    if (auto* view = Active.Get()) view->Deinit();
    if (auto* view = MachineUnavailableView.Get()) view->Deinit();
    if (auto* view = LockedProgressUpgradeView.Get()) view->Deinit();
    if (auto* view = MaxOut.Get()) view->Deinit();
    Hide();
}

void UpgradeView::Init(const UpgradeInfo* record) {
    // Without this, the variant of the former status would stay visible beside the new one.
    DeInit();
    _record = record;
    // Opens the row before the checks, so a missing manager or record leaves it shown but with no
    // variant.
    Show();
    auto upgrades = Upgrades();
    if (!upgrades || !record) return;
    switch (upgrades->GetUpgradeStatus(record)) {
        case UpgradeStatus::FullyUpgraded:
            if (auto* view = MaxOut.Get()) view->Init(record);
            break;
        case UpgradeStatus::Available:
            if (auto* view = Active.Get()) view->Init(record);
            break;
        case UpgradeStatus::MachineLocked:
            if (auto* view = MachineUnavailableView.Get()) view->Init(record);
            break;
        case UpgradeStatus::LevelLocked:
            if (auto* view = LockedProgressUpgradeView.Get()) view->Init(record);
            break;
    }
}

// Answers from what Init opened, without asking the manager again: true only while the buyable
// variant is switched on. The panel uses it to find where to scroll, so rows must be filled first.
bool UpgradeView::IsAvailable() const {
    const auto* view = Active.Get();
    return view && view->Object() && view->Object()->ActiveSelf();
}

}  // namespace Dozered::Meta::UI
