/*
 * Fills a pool of icons with the current sales and keeps them ordered, timed and clickable.
 * SaleIconGroup::Init frees the pool and hands icons to the visible regular sales; afterwards sale
 * events add and free them. An icon is free exactly when its SaleName is empty, which is how the
 * group finds the next one to use. A filled icon refreshes its countdown in Update and frees
 * itself when the time is up, without waiting for SaleEnded.
 */
#include "meta/hud/SaleIconGroup.h"

#include <algorithm>
#include <limits>

#include "config/controller/DefsController.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/PurchasesConfig.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "shop/controller/PurchasesController.h"
#include "shop/manager/ShopManagers.h"
#include "shop/offers/SaleArt.h"
#include "shop/offers/SaleEvents.h"
#include "ui/windows/WindowParts.h"
#include "util/localization/TimeDeltaExtensions.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Meta::Hud {

using Core::State::GameState;
using QF::Events::EventManager;

namespace {

Core::Controller::PurchasesController* Purchases() {
    return GameState::TryGet<Core::Controller::PurchasesController>();
}

constexpr const char* SaleTitleFormat = "Windows.SaleWindow.Titles.";

// Chooses which event adds an icon: SaleShown when true, SaleStarted when false. Without a game
// state or feature settings the answer is false.
bool ManualSaleViewTrigger() {
    auto* state = GameState::Instance();
    const auto features = state ? state->Require<Core::Controller::DefsController>().FeaturesInfo() : nullptr;
    return features && features->UseManualSaleViewTrigger;
}

}  // namespace

// ---- one icon ---------------------------------------------------------------------

void SaleIcon::Init(const std::string& saleName) {
    // Set before the rest because UpdateTimer returns early on an icon without a name.
    SaleName = saleName;
    auto* purchases = Purchases();
    const auto resources = purchases ? purchases->GetSaleResources(saleName) : nullptr;
    // Covers a missing controller as well as a sale without resources, so purchases is non-null in
    // the calls below. Deinit clears the name just set and the icon is free again.
    if (!resources) {
        Deinit();
        return;
    }
    // The sale's time left, "Ends in …", as the sale's window writes it; a sale without an end has no timer.
    if (auto* timer = Timer.Get(); timer && timer->Object()) timer->Object()->SetActive(purchases->IsFiniteSale(saleName));
    UpdateTimer();
    if (auto* back = Back.Get(); back && resources->Icon) {
        back->SetSprite(resources->Icon);
        back->SetEnabled(true);
    }
    // The sale's title as its window writes it, never the sale's own name.
    if (auto* title = Title.Get()) {
        const auto info = purchases->GetSaleInfo(saleName);
        const auto view = info ? purchases->GetViewForPurchase(info.get()) : nullptr;
        title->SetText(view ? Common::UI::Parts::Translate(SaleTitleFormat + view->Title) : std::string());
    }
    if (auto* button = Button.Get()) {
        // Icons are used for one sale after another. Without this, listeners from earlier sales
        // would pile up and one click would ask for the window several times.
        button->RemoveAllListeners();
        const auto self = HandleAs<SaleIcon>();
        // SaleName is read at the click, so the window is that of the sale the icon holds then.
        button->AddListener([self] {
            auto* icon = self.Get();
            auto manager = GameState::TryGetManager<Manager::PurchaseManager>(false);
            if (icon && manager) manager->TryShowSaleWindow(icon->SaleName);
        });
    }
    if (Object()) Object()->SetActive(true);
}

void SaleIcon::Deinit() {
    SaleName.clear();
    if (Object()) Object()->SetActive(false);
}

// Judged by the time left alone; exactly zero already counts as over.
bool SaleIcon::IsActive() const {
    auto* purchases = Purchases();
    return purchases && IsInited() && purchases->GetLeftSaleTime(SaleName) > QF::Utils::TimeSpan::zero();
}

void SaleIcon::Update() {
    if (!IsInited()) return;
    if (!IsActive()) {
        Deinit();
        return;
    }
    UpdateTimer();
}

void SaleIcon::UpdateTimer() {
    auto* timer = Timer.Get();
    auto* purchases = Purchases();
    if (!timer || !purchases || !IsInited()) return;
    const auto left = purchases->GetLeftSaleTime(SaleName);
    if (left <= QF::Utils::TimeSpan::zero()) return;
    timer->SetText(Common::UI::Parts::TranslateFormat(
        TimerTextId, {QF::Localization::Utils::TimeDeltaExtensions::GetOfferTimeString(left)}));
}

// ---- the group --------------------------------------------------------------------

void SaleIconGroup::Init(Meta::MetaStarterBase&) {
    for (const auto& icon : SaleIcons)
        if (auto* i = icon.Get()) i->Deinit();
    if (auto* purchases = Purchases())
        for (const std::string& name : purchases->VisibleRegularSales()) InitNewSaleIcon(name);
    // Needed here as well: InitNewSaleIcon sorts just after placing an icon, and there may be no
    // visible sale.
    SortOtherItems();
    // A repeated Init refills the icons but keeps the first one's callbacks and subscriptions.
    if (_subscribed) return;
    _subscribed = true;
    _onStarted = QF::Events::Action<Events::SaleStarted>([this](const Events::SaleStarted& e) {
        if (!ManualSaleViewTrigger()) InitNewSaleIcon(e.SaleName);
    });
    _onShown = QF::Events::Action<Events::SaleShown>([this](const Events::SaleShown& e) {
        if (ManualSaleViewTrigger()) InitNewSaleIcon(e.SaleName);
    });
    _onEnded = QF::Events::Action<Events::SaleEnded>([this](const Events::SaleEnded& e) {
        for (const auto& icon : SaleIcons)
            if (auto* i = icon.Get(); i && i->SaleName == e.SaleName) i->Deinit();
    });
    EventManager::Subscribe<Events::SaleStarted>(this, _onStarted);
    EventManager::Subscribe<Events::SaleShown>(this, _onShown);
    EventManager::Subscribe<Events::SaleEnded>(this, _onEnded);
}

void SaleIconGroup::InitNewSaleIcon(const std::string& saleName) {
    auto* purchases = Purchases();
    // A sale without resources is dropped before it takes an icon, since SaleIcon::Init would free
    // that icon at once.
    if (!purchases || purchases->IsOneTimeOffer(saleName) || !purchases->GetSaleResources(saleName)) return;
    for (const auto& handle : SaleIcons) {
        SaleIcon* icon = handle.Get();
        if (!icon || icon->IsInited()) continue;
        icon->Init(saleName);
        // This sorts SaleIcons while the loop is still walking it, so the loop must end here. It
        // also has to precede SortOtherItems, because it numbers the sale icons from 0 and would
        // otherwise put them ahead of the shop items.
        ReorderActiveIcons();
        SortOtherItems();
        return;
    }
    QF::Utils::Logger::Log::TraceError(DarividIvuDov::Gameplay, "Can't show sale " + saleName + ". Not enough available icons");
}

int32_t SaleIconGroup::GetSlot(const SaleIcon& icon) {
    if (!icon.IsInited()) return std::numeric_limits<int32_t>::max();
    auto* purchases = Purchases();
    const auto info = purchases ? purchases->GetSaleInfo(icon.SaleName) : nullptr;
    return info ? info->Slot : std::numeric_limits<int32_t>::max();
}

void SaleIconGroup::ReorderActiveIcons() {
    // Slots 3, free and 1 become 1, 3, free and take sibling indices 0, 1 and 2. The sort is not
    // stable, so sales sharing a slot may come out in either order.
    std::sort(SaleIcons.begin(), SaleIcons.end(), [](const auto& a, const auto& b) {
        const int32_t sa = a ? GetSlot(*a) : std::numeric_limits<int32_t>::max();
        const int32_t sb = b ? GetSlot(*b) : std::numeric_limits<int32_t>::max();
        return sa < sb;
    });
    int index = 0;
    for (const auto& icon : SaleIcons)
        if (icon && icon->Object()) icon->Object()->SetSiblingIndex(index++);
}

void SaleIconGroup::SortOtherItems() {
    // Each move to index 0 pushes the earlier ones back, so the list runs in reverse of the final
    // order: the shop icon, moved last, ends up first.
    for (const auto* item : {NoAdsIcon.Get(), CrossPromoButton.Get(), ShopIcon.Get()})
        if (item) const_cast<engine::GameObject*>(item)->SetSiblingIndex(0);
}

void SaleIconGroup::OnDestroy() {
    // The callbacks capture a bare this, so they must be unsubscribed before the object goes.
    if (_subscribed) {
        EventManager::Unsubscribe<Events::SaleStarted>(_onStarted);
        EventManager::Unsubscribe<Events::SaleShown>(_onShown);
        EventManager::Unsubscribe<Events::SaleEnded>(_onEnded);
    }
    _subscribed = false;
    BaseMetaComponent::OnDestroy();
}

}  // namespace Dozered::Meta::Hud
