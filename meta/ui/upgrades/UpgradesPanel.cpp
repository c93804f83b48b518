/*
 * Runs the list of upgrade rows: sorts the visible records, gives one to each row, scrolls to the
 * first buyable one and follows the events that change the list. InternalInit does this work, both
 * for a fresh opening and again after a purchase or reset. The sorted order is cached, so a
 * purchase refreshes the rows in place while a reset sorts them anew. Subscriptions last from a
 * build until Deinit or OnDestroy.
 */
#include "meta/ui/upgrades/UpgradesPanel.h"

#include <algorithm>
#include <cmath>

#include "core/state/GameState.h"
#include "economy/controller/CurrencyController.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "meta/ui/upgrades/UpgradesLook.h"
#include "upgrades/manager/UpgradeManager.h"

namespace Dozered::Meta::UI {
namespace {

using Core::State::GameState;
using Manager::UpgradeManager;
using Manager::UpgradeStatus;

std::shared_ptr<UpgradeManager> PanelUpgrades() { return GameState::TryGetManager<UpgradeManager>(false); }

}  // namespace

std::vector<const UpgradeInfo*> UpgradesPanel::GetSortedInfos(std::vector<const UpgradeInfo*> list) {
    auto upgrades = PanelUpgrades();
    if (list.size() <= 1 || !upgrades) return list;
    // The groups are joined in the order full, available, locked, other. Full and other keep the
    // order they came in; the middle two are sorted below.
    std::vector<const UpgradeInfo*> full, available, locked, other;
    for (const auto* info : list) {
        switch (upgrades->GetUpgradeStatus(info)) {
            case UpgradeStatus::FullyUpgraded: full.push_back(info); break;
            case UpgradeStatus::Available: available.push_back(info); break;
            case UpgradeStatus::MachineLocked:
            case UpgradeStatus::LevelLocked: locked.push_back(info); break;
            default: other.push_back(info); break;
        }
    }
    std::sort(available.begin(), available.end(), [&](const auto* a, const auto* b) {
        return upgrades->GetRecommendationLevel(a) < upgrades->GetRecommendationLevel(b);
    });
    // A locked record without a next level counts as 0 and so comes before those that wait for a
    // higher level.
    const auto unlock = [&](const UpgradeInfo* info) {
        const auto* next = upgrades->GetNextUpgradeLevelInfo(info);
        return next ? next->UnlockLevel : 0;
    };
    std::sort(locked.begin(), locked.end(), [&](const auto* a, const auto* b) { return unlock(a) < unlock(b); });
    std::vector<const UpgradeInfo*> sorted = std::move(full);
    for (auto* part : {&available, &locked, &other}) sorted.insert(sorted.end(), part->begin(), part->end());
    return sorted;
}

void UpgradesPanel::Init(bool openedManually) {
    // Set first, because InternalInit reads it to decide whether the close button shows.
    _openedManually = openedManually;
    InternalInit(true, true);
}

void UpgradesPanel::InternalInit(bool needToScroll, bool needToResort) {
    // Closes every row, not just those filled below: with 10 rows and 6 records, the last 4 stay
    // hidden.
    for (const auto& row : UpgradeViews)
        if (auto* view = row.Get()) view->DeInit();
    auto upgrades = PanelUpgrades();
    if (!upgrades) return;
    // Without a new sort, a row whose status changed keeps its place in the list.
    if (needToResort) _cached = GetSortedInfos(upgrades->GetVisibleUpgradeInfos());
    if (!_cached) return;
    _infos = *_cached;
    Look::Show(CloseWindowButton.Get(), !_openedManually);
    if (auto* text = CloseWindowButtonText.Get()) text->SetText(Translate(PlayTextId));
    UpdateCoinCounter();
    const size_t shown = std::min(UpgradeViews.size(), _infos.size());
    for (size_t i = 0; i < shown; ++i)
        if (auto* view = UpgradeViews[i].Get()) view->Init(_infos[i]);
    // Comes after the rows are filled, as the search looks at which variant each row has open.
    if (needToScroll) ScrollToFirstAvailableUpgrade();
    Subscribe();
}

void UpgradesPanel::UpdateCoinCounter() {
    // The currency widget, where set, shows the balance itself; the plain text is only the
    // fallback.
    if (auto* counter = CurrencyUI.Get()) {
        counter->ManualInit();
        return;
    }
    auto* text = CoinCounter.Get();
    auto* state = GameState::Instance();
    if (!text || !state) return;
    text->SetText(std::to_string(state->Require<Core::Controller::CurrencyController>().GetCurrencyValue(
        ::Dozered::Common::Enum::CurrencyType::Soft)));
}

void UpgradesPanel::Subscribe() {
    if (_subscribed) return;
    using QF::Events::EventManager;
    // Made once and kept, since Unsubscribe has to pass the same callbacks that were subscribed.
    if (!_onPurchased) MakeCallbacks();
    EventManager::Subscribe<Events::UpgradePurchased>(this, _onPurchased);
    EventManager::Subscribe<Events::UpgradeReset>(this, _onReset);
    EventManager::Subscribe<Events::TutorialStart>(this, _onTutorialStart);
    EventManager::Subscribe<Events::TutorialComplete>(this, _onTutorialComplete);
    EventManager::Subscribe<Events::CurrencyChanged>(this, _onCurrency);
    _subscribed = true;
}

void UpgradesPanel::MakeCallbacks() {
    // The callbacks hold a handle, so an event that arrives after the panel is gone does nothing.
    const auto self = HandleAs<UpgradesPanel>();
    _onPurchased = QF::Events::Action<Events::UpgradePurchased>([self](const Events::UpgradePurchased&) {
        if (auto* panel = self.Get()) {
            // Deinit clears the subscribed flag and InternalInit subscribes again. Both arguments
            // are false to keep the scroll position and row order the player sees while buying.
            panel->Deinit();
            panel->InternalInit(false, false);
        }
    });
    _onReset = QF::Events::Action<Events::UpgradeReset>([self](const Events::UpgradeReset&) {
        if (auto* panel = self.Get()) {
            panel->Deinit();
            panel->InternalInit(true, true);
        }
    });
    _onTutorialStart = QF::Events::Action<Events::TutorialStart>([self](const Events::TutorialStart& start) {
        if (auto* panel = self.Get(); panel && start.TutorialName == ScrollLockingTutorial) panel->SetScrollLocked(true);
    });
    _onTutorialComplete = QF::Events::Action<Events::TutorialComplete>([self](const Events::TutorialComplete& done) {
        if (auto* panel = self.Get(); panel && done.TutorialName == ScrollLockingTutorial) panel->SetScrollLocked(false);
    });
    // The coin counter follows the balance while the panel is built.
    _onCurrency = QF::Events::Action<Events::CurrencyChanged>([self](const Events::CurrencyChanged&) {
        // Skipped when the currency widget is set, as UpdateCoinCounter would start that widget
        // again at each balance change.
        if (auto* panel = self.Get(); panel && !panel->CurrencyUI) panel->UpdateCoinCounter();
    });
}

void UpgradesPanel::Unsubscribe() {
    // Makes a second call harmless, as when OnDestroy follows Deinit.
    if (!_subscribed) return;
    using QF::Events::EventManager;
    EventManager::Unsubscribe<Events::UpgradePurchased>(_onPurchased);
    EventManager::Unsubscribe<Events::UpgradeReset>(_onReset);
    EventManager::Unsubscribe<Events::TutorialStart>(_onTutorialStart);
    EventManager::Unsubscribe<Events::TutorialComplete>(_onTutorialComplete);
    EventManager::Unsubscribe<Events::CurrencyChanged>(_onCurrency);
    _subscribed = false;
}

void UpgradesPanel::Deinit() {
    // The rows stay as they are here; InternalInit closes them when it next runs.
    if (auto* counter = CurrencyUI.Get()) counter->Deinit();
    Unsubscribe();
}

void UpgradesPanel::OnDestroy() {
    // Covers a panel destroyed without a Deinit before it.
    Unsubscribe();
    GameComponent::OnDestroy();
}

void UpgradesPanel::OnShown() {
    auto upgrades = PanelUpgrades();
    if (!upgrades) return;
    // Set before the event is fired, so that listeners already find the window marked as shown.
    upgrades->IsUpgradeWindowShown = true;
    QF::Events::EventManager::Fire(Events::UpgradesPanelShown{});
}

void UpgradesPanel::SetScrollLocked(bool locked) {
    if (auto* scroll = ScrollRect.Get()) scroll->SetVertical(!locked);
}

void UpgradesPanel::ScrollToFirstAvailableUpgrade() {
    int first = -1;
    for (size_t i = 0; i < UpgradeViews.size(); ++i)
        if (const auto* view = UpgradeViews[i].Get(); view && view->IsAvailable()) {
            first = static_cast<int>(i);
            break;
        }
    auto* scroll = ScrollRect.Get();
    // Covers no buyable row (-1) as well as the first two rows, which are reached from the top of
    // the list.
    if (first < 2) {
        if (scroll) scroll->SetVerticalNormalizedPosition(1);
        return;
    }
    // Aims one row higher, so the row above the buyable one is in view too: for row 4 it scrolls
    // to row 3.
    auto* row = UpgradeViews[static_cast<size_t>(first - 1)].Get();
    ScrollToContentElement(scroll, row ? row->Object() : nullptr, ScrollOffset);
}

float UpgradesPanel::ContentElementPosition(float anchoredY, float contentHeight, float viewHeight, float offset) {
    const float range = contentHeight - viewHeight;
    // Content that fits its view has nothing to scroll, so it stays at the top; this also avoids
    // dividing by 0.
    if (!(range > 0)) return 1;
    // 1 is the top and 0 the end. Content 1000 and view 400 leave a range of 600; a row at -300
    // with no offset gives 1 - 300 / 600 = 0.5. A row at -900 would give -0.5, which is clamped to
    // 0.
    const float position = 1 - std::fabs(anchoredY) / range + offset;
    return std::clamp(position, 0.0f, 1.0f);
}

void UpgradesPanel::ScrollToContentElement(engine::ui::ScrollRect* scrollRect, engine::GameObject* element, float offset) {
    if (!scrollRect || !element) return;
    auto* rect = element->GetComponent<engine::RectTransform>();
    auto* content = scrollRect->Content();
    // The visible height is taken from the scroll rect's own object.
    auto* view = scrollRect->Object() ? scrollRect->Object()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !content || !view) return;
    scrollRect->SetVerticalNormalizedPosition(ContentElementPosition(
        rect->AnchoredPosition().y, content->GetRect().height, view->GetRect().height, offset));
}

}  // namespace Dozered::Meta::UI
