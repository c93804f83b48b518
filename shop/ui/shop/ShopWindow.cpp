/*
 * Fills the shop window's scroll list with offers and keeps it in step with purchases. Init
 * prepares the window, calls ShowItems and subscribes to events; later shop updates, controller
 * readiness and undelayed purchase results call ShowItems again. Each pass puts every cached entry
 * to sleep, then wakes or makes entries in display order through AppendShopItem, so the entry
 * cache and the sibling order are the state the methods share. Section headers are placed
 * afterwards, on the next Update, from whichever entries are then active. DeInit ends the cycle by
 * dropping the subscriptions while keeping the cached entries for reuse.
 */
#include "shop/ui/shop/ShopWindow.h"

#include <algorithm>
#include <limits>

#include "ads/controller/AdvertisementController.h"
#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/GameAnalytics.h"
#include "config/controller/DefsController.h"
#include "core/common/InternetWatcher.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/events/EventManager.h"
#include "meta/hud/CurrencyUI.h"
#include "shop/controller/PurchasesController.h"
#include "shop/manager/ShopManagers.h"
#include "shop/ui/shop/ShopWindowLayout.h"
#include "ui/common/widgets/LoadingAnim.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowHelperHolder.h"
#include "util/sound/SoundHelper.h"
#include "util/ui/ScrollViewWrapper.h"

namespace Dozered::Shop::UI {

using Core::State::GameState;
using QF::Events::EventManager;

namespace {

std::shared_ptr<::Dozered::Manager::PurchaseManager> PurchaseManagerNow() {
    return GameState::TryGetManager<::Dozered::Manager::PurchaseManager>(false);
}

// Without a holder in the scene the answer is false, so callers then treat the shop as not over
// the kitchen.
bool IsShopOverKitchen() {
    auto holder = GameState::TryGetManager<Common::UI::WindowHelperHolder>(false);
    return holder && holder->IsKitchen();
}

// Brings handles of different template types to one pointer type, so they can share a list. The
// same pointer is the key into both _itemsCache and _makers, so it must stay the same for the
// window's lifetime.
template <typename T>
BaseShopItem* Template(const engine::Handle<T>& handle) {
    return handle.Get();
}

void PlayIfValid(const std::shared_ptr<const Common::SoundId>& sound) {
    if (sound && sound->IsValid()) Utils::Sound::SoundHelper::PlaySound(*sound);
}

}  // namespace

void ShopWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

// Reached from both Awake and Init, so Init does not depend on Awake having run first. A set
// ScrollView marks the layout as built and turns later calls into no-ops.
void ShopWindow::Build() {
    if (ScrollView) return;
    ShopWindowLayout::Build(*this);
    if (auto* controller = Controller()) controller->SetCanBeHiddenByPlayer(true);
}

void ShopWindow::Start() {
    if (auto* coins = SoftCurrencyUI.Get()) _cachedCurrencyRewardTypes = coins->SupportedRewardTypes;
}

engine::GameObject* ShopWindow::ScrollContent() const {
    auto* scroll = ScrollView.Get();
    auto* content = scroll ? scroll->Content() : nullptr;
    return content ? content->Object() : nullptr;
}

// A requiredCoinsCount above 0 marks a shop opened because coins were short: it goes into the
// analytics event and OnNeededSoft, and later decides whether the window closes after a purchase.
// Subscribing comes last, when the list and the carousel are already set up.
void ShopWindow::Init(int requiredCoinsCount, const std::string& source) {
    Build();
    _requiredCoinsCount = requiredCoinsCount;
    if (auto* coins = SoftCurrencyUI.Get()) {
        // The list is copied before the assignment below can replace it with an empty one;
        // otherwise there would be nothing to restore when the shop opens over the kitchen.
        if (_cachedCurrencyRewardTypes.empty() && !coins->SupportedRewardTypes.empty())
            _cachedCurrencyRewardTypes = coins->SupportedRewardTypes;
        coins->SupportedRewardTypes = IsShopOverKitchen() ? _cachedCurrencyRewardTypes
                                                       : std::vector<Economy::UI::Flying::RewardAcceptanceInfo>{};
    }
    // The templates serve only as keys and patterns, so they must not show up in the list
    // themselves.
    for (auto* templateItem : {Template(BundleTemplate), Template(SaleTemplate), Template(SaleSoftOnlyTemplate),
                               Template(SoftCurrencyPackTemplate), Template(NoAdsOfferTemplate)})
        if (templateItem) templateItem->Deactivate();
    DeactivateCachedItems();
    if (auto* scroll = ScrollView.Get()) {
        scroll->StopMovement();
        Utils::ScrollViewWrapper::Setup(scroll);
    }
    if (auto manager = PurchaseManagerNow()) manager->RegisterDoublePurchaseStart();
    if (auto* coins = SoftCurrencyUI.Get()) coins->ManualInit();
    ShowItems();
    if (auto* carousel = ShopCarousel.Get()) carousel->Init(LoadingAnim.Get());
    Analytics::GameAnalytics::Instance().LogEvent(Analytics::ShopOpen(_requiredCoinsCount > 0, source));
    PlayIfValid(WindowOpenSound);
    EventManager::Fire(Events::OnNeededSoft{_requiredCoinsCount > 0});
    if (source == ShowShopFromAdSource)
        if (auto* ads = GameState::TryGet<Core::Controller::AdvertisementController>()) ads->TryLogAdShopOpening();
    Subscribe();
}

// Rebuilds the whole list rather than patching it, so it can be called at any time. The order of
// the append calls is the order on screen: no-ads offer, sales, bundles, then coin packs. Bundles
// and packs without view info are left out, while the no-ads offer is appended even with a null
// view.
void ShopWindow::ShowItems() {
    _appearAnim.Stop();
    _appearAnim.Clear();
    auto* carousel = ShopCarousel.Get();
    // The carousel is added before any entry, so it leads the appear animation, matching its place
    // at the top of the list.
    if (carousel && carousel->Object()->ActiveSelf()) _appearAnim.Add(carousel->AnimHolder);
    DeactivateCachedItems();

    auto noAds = GameState::TryGetManager<::Dozered::Manager::NoAdsOfferManager>(false);
    auto* purchases = ShopUiParts::Purchases();
    if (noAds && noAds->IsNoAdsOfferAvailableOnMeta())
        if (auto offer = noAds->GetCurrentNoAdsInfo())
            AppendShopItem(offer, purchases ? purchases->GetViewForPurchase(offer.get()) : nullptr,
                           Template(NoAdsOfferTemplate));
    SetupSales();
    if (auto manager = PurchaseManagerNow()) {
        for (const auto& bundle : manager->GetAllBundles(true))
            if (auto view = purchases ? purchases->GetViewForPurchase(bundle.get()) : nullptr)
                AppendShopItem(bundle, view, Template(BundleTemplate));
        for (const auto& pack : manager->GetCurrencyPacks(0, std::numeric_limits<int32_t>::max()))
            if (auto view = purchases ? purchases->GetViewForPurchase(pack.get()) : nullptr)
                AppendShopItem(pack, view, Template(SoftCurrencyPackTemplate));
    }
    // Entries are always moved to the end as they are appended, so the carousel is put back in
    // front once they are all in.
    if (carousel) carousel->Object()->SetSiblingIndex(0);
    if (auto* scroll = ScrollView.Get()) {
        scroll->SetNormalizedPosition({0, 0});
        _appearAnim.Play(this);
        // Only requests the headers; Update places them. Several rebuilds before the next Update
        // therefore cost one placement.
        _sectionsPending = true;
        scroll->SetVerticalNormalizedPosition(1);
    }
}

// Sorts the visible sales into groups that may overlap, then lists starter packs first, ordinary
// sales next and ad sales last. Sales paid with coins, and ad sales with a multiplied ad option,
// are listed here only when they are also starter packs.
void ShopWindow::SetupSales() {
    auto* purchases = ShopUiParts::Purchases();
    if (!purchases) return;
    std::vector<std::string> names = purchases->VisibleRegularSales();
    if (names.empty()) return;
    auto manager = PurchaseManagerNow();
    std::vector<std::string> starterPacks, adSales, hardSales, multipliedSales;
    for (const auto& name : names) {
        // Tested on the name alone and before the info check, so a starter pack is grouped even
        // when the manager has no info for it. Other sales without info stay in names and are
        // treated as ordinary ones.
        if (name.find("starter_pack") != std::string::npos) starterPacks.push_back(name);
        const auto info = manager ? manager->GetPurchaseInfoByName(name) : nullptr;
        if (!info) continue;
        if (info->IsAdOffer()) adSales.push_back(name);
        if (info->IsHardOffer()) hardSales.push_back(name);
        // An option of 1 leaves the sale an ordinary ad sale; 2 or more puts it in this group.
        if (info->MultAdOption > 1) multipliedSales.push_back(name);
    }
    for (const auto& name : starterPacks) InitSale(name);
    const auto in = [](const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    // This must run while adSales is still complete. If the multiplied ad sales were taken out of
    // adSales first, they would no longer match here and would be listed as ordinary sales.
    std::erase_if(names, [&](const std::string& name) {
        return in(starterPacks, name) || in(adSales, name) || in(hardSales, name);
    });
    // A starter pack paid with ads is listed once, among the starter packs.
    std::erase_if(adSales, [&](const std::string& name) { return in(multipliedSales, name) || in(starterPacks, name); });
    for (const auto& name : names) InitSale(name);
    // Ad sales need an explicit flag: with no controller or no features info they stay hidden.
    const auto* defs = GameState::TryGet<Core::Controller::DefsController>();
    const auto features = defs ? defs->FeaturesInfo() : nullptr;
    if (features && features->ShowAdsOffersInShop)
        for (const auto& name : adSales) InitSale(name);
}

// Appends a sale only if it passes every check; otherwise it is silently skipped. One-time offers,
// sales without a reward pack and packs with zero coins do not get an entry.
void ShopWindow::InitSale(const std::string& saleName) {
    auto* purchases = ShopUiParts::Purchases();
    const auto info = purchases ? purchases->GetSaleInfo(saleName) : nullptr;
    if (!info || info->OneTimeOffer) return;
    const auto pack = PurchaseManagerNow() ? purchases->GetRewardPackForPurchase(info.get()) : nullptr;
    if (!pack || pack->SoftCurrencyCount() == 0) return;
    // Counts the ways to pay, since an entry offers exactly one. An ad-only sale gives 1 and
    // passes; one with both an ad and a real-money price gives 2 and is skipped, as is one with
    // none, which gives 0.
    const int ways = (info->IsAdOffer() ? 1 : 0) + (info->IsIapOffer() ? 1 : 0) + (info->IsHardOffer() ? 1 : 0) +
                     (info->HasFreeOption ? 1 : 0);
    if (ways != 1 || !purchases->GetSaleResources(saleName)) return;
    AppendShopItem(info, purchases->GetViewForPurchase(info.get()),
                   pack->IsSoftRewardPack() ? Template(SaleSoftOnlyTemplate) : Template(SaleTemplate));
}

// Hands out a sleeping entry of this template, or makes one if all are in use. The caller must
// activate the result before asking again, or the same entry is returned twice. For example, three
// bundles make three entries; a later pass with two bundles wakes two and leaves the third asleep.
// Returns null when the template has no maker or there is no scroll content.
BaseShopItem* ShopWindow::GetOrCreateItem(BaseShopItem* templateItem) {
    auto& cached = _itemsCache[templateItem];
    for (const auto& handle : cached)
        if (auto* item = handle.Get(); item && !item->IsActive()) return item;
    const auto maker = _makers.find(templateItem);
    auto* content = ScrollContent();
    if (maker == _makers.end() || !content) return nullptr;
    auto& made = maker->second(*content);
    cached.push_back(made.HandleAs<BaseShopItem>());
    return &made;
}

void ShopWindow::AppendShopItem(std::shared_ptr<Core::Config::PurchaseInfo> info,
                                std::shared_ptr<Core::Config::PurchaseViewInfo> view, BaseShopItem* templateItem) {
    if (!templateItem) return;
    auto* item = GetOrCreateItem(templateItem);
    if (!item) return;
    item->Activate();
    // A reused entry still sits at its old place, so it is moved to the last index, such as 7
    // among 8 children. This makes the display order follow the append order rather than the order
    // of creation.
    item->Object()->SetSiblingIndex(static_cast<int>(item->Object()->Parent()->Children().size()) - 1);
    _appearAnim.Add(item->AnimHolder);
    if (auto* shopItem = dynamic_cast<ShopItem*>(item)) shopItem->Init(std::move(info), std::move(view));
}

void ShopWindow::DeactivateCachedItems() {
    for (auto& [templateItem, items] : _itemsCache)
        for (const auto& handle : items)
            if (auto* item = handle.Get()) item->Deactivate();
}

// The cache keeps entries in creation order, so the active ones are sorted by sibling index to put
// the topmost first. An unknown template gives an empty list and adds nothing to the cache.
std::vector<BaseShopItem*> ShopWindow::ActiveItems(const BaseShopItem* templateItem) const {
    std::vector<BaseShopItem*> items;
    const auto found = _itemsCache.find(templateItem);
    if (found == _itemsCache.end()) return items;
    for (const auto& handle : found->second)
        if (auto* item = handle.Get(); item && item->IsActive()) items.push_back(item);
    std::sort(items.begin(), items.end(), [](const BaseShopItem* a, const BaseShopItem* b) {
        return a->Object()->SiblingIndex() < b->Object()->SiblingIndex();
    });
    return items;
}

void ShopWindow::SetupSections() {
    // Picks the topmost active entry across several templates, or null if none of them has one.
    const auto first = [this](std::initializer_list<const BaseShopItem*> templates) -> BaseShopItem* {
        BaseShopItem* best = nullptr;
        for (const auto* templateItem : templates) {
            const auto items = ActiveItems(templateItem);
            if (!items.empty() && (!best || items.front()->Object()->SiblingIndex() < best->Object()->SiblingIndex()))
                best = items.front();
        }
        return best;
    };
    // Shows a header above its section's first entry, or hides it when the section is empty. The
    // entry's index is read here, at the time of the move, because placing an earlier header may
    // have shifted it.
    const auto place = [](const ObjectHandle& header, BaseShopItem* item) {
        auto* object = header.Get();
        if (!object) return;
        object->SetActive(item != nullptr);
        if (!item) return;
        // Before the entry: moving the header from above it shifts the entry up by one.
        const int target = item->Object()->SiblingIndex();
        // With the header at 2 and the entry at 5, taking the header out moves the entry to 4, so
        // the header goes to 4 and the entry ends at 5. With the header at 7 and the entry at 3,
        // nothing above the entry moves, so the header goes straight to 3.
        object->SetSiblingIndex(object->SiblingIndex() < target ? target - 1 : target);
    };
    // The no-ads offer is appended ahead of the sales, so when present it carries the sale header;
    // otherwise the topmost sale of either template does.
    BaseShopItem* sales = first({Template(NoAdsOfferTemplate)});
    if (!sales) sales = first({Template(SaleTemplate), Template(SaleSoftOnlyTemplate)});
    place(SaleSection, sales);
    place(BundlesSection, first({Template(BundleTemplate)}));
    place(MoneySection, first({Template(SoftCurrencyPackTemplate)}));
}

void ShopWindow::Update() {
    if (!_sectionsPending) return;
    _sectionsPending = false;
    SetupSections();
}

// The flag keeps a repeated Init from subscribing twice. The actions are kept as members because
// Unsubscribe needs them again to remove the same subscriptions.
void ShopWindow::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    _onPurchaseStarted = QF::Events::Action<Events::PurchaseStarted>::Bind(this, &ShopWindow::OnPurchaseStarted);
    _onPurchaseStateUpdated =
        QF::Events::Action<Events::PurchaseStateUpdated>::Bind(this, &ShopWindow::OnPurchaseStateUpdated);
    // These two callbacks hold a handle instead of this, so they do nothing once the window is
    // gone.
    const auto self = HandleAs<ShopWindow>();
    _onUpdateShopView = QF::Events::Action<Events::UpdateShopView>([self](const Events::UpdateShopView&) {
        if (auto* window = self.Get()) window->ShowItems();
    });
    _onIapControllerReady = QF::Events::Action<>([self] {
        if (auto* window = self.Get()) window->ShowItems();
    });
    EventManager::Subscribe<Events::PurchaseStarted>(this, _onPurchaseStarted);
    EventManager::Subscribe<Events::PurchaseStateUpdated>(this, _onPurchaseStateUpdated);
    EventManager::Subscribe<Events::UpdateShopView>(this, _onUpdateShopView);
    if (auto* purchases = ShopUiParts::Purchases()) purchases->OnIapControllerReady.Subscribe(this, _onIapControllerReady);
}

void ShopWindow::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    EventManager::Unsubscribe<Events::PurchaseStarted>(_onPurchaseStarted);
    EventManager::Unsubscribe<Events::PurchaseStateUpdated>(_onPurchaseStateUpdated);
    EventManager::Unsubscribe<Events::UpdateShopView>(_onUpdateShopView);
    if (auto* purchases = ShopUiParts::Purchases()) purchases->OnIapControllerReady.Unsubscribe(_onIapControllerReady);
}

void ShopWindow::OnPurchaseStarted(const Events::PurchaseStarted&) {
    if (auto* loading = LoadingAnim.Get()) loading->Object()->SetActive(true);
}

// A delayed result waits for the loading animation to close, or is handled at once if there is
// none, and does not rebuild the list. An immediate result closes the animation, reports the
// outcome and rebuilds the list, after a failure as well as a success.
void ShopWindow::OnPurchaseStateUpdated(const Events::PurchaseStateUpdated& updated) {
    auto* loading = LoadingAnim.Get();
    if (updated.IsDelayed()) {
        // The product pointer may not outlive this call: the delayed result keeps what it needs.
        const bool success = updated.IsSuccess;
        const auto reason = updated.FailReason;
        const auto self = HandleAs<ShopWindow>();
        if (loading) loading->StartDelayedClose([self, success, reason] {
            if (auto* window = self.Get()) window->OnPurchaseFinished(success, nullptr, reason);
        });
        else OnPurchaseFinished(success, nullptr, reason);
        return;
    }
    if (loading) loading->Close();
    OnPurchaseFinished(updated.IsSuccess, updated.Product, updated.FailReason);
    ShowItems();
}

void ShopWindow::OnPurchaseFinished(bool success, const Core::Config::PurchaseInfo* product,
                                    Core::Controller::PurchaseFailReason reason) {
    // A shop opened for a shortage closes after any result, failed ones included. With 50 coins
    // required it hides, unless it is over the kitchen; with 0 it stays open.
    if (_requiredCoinsCount > 0 && !IsShopOverKitchen()) Hide();
    if (success) PlayIfValid(SuccessfullyBuy);
    if (auto manager = PurchaseManagerNow()) manager->ShowPurchaseResultWindow(success, product, reason, {});
}

void ShopWindow::UpdateUiState(bool isShown) { BaseWindow::UpdateUiState(isShown); }

// Clears the per-opening state so that the next Init starts afresh. Dropping the pending flag
// keeps a later Update from placing headers for a closed list, and unsubscribing keeps shop events
// from refilling it.
void ShopWindow::DeInit() {
    DeactivateCachedItems();
    _appearAnim.Stop();
    if (auto* coins = SoftCurrencyUI.Get()) coins->Deinit();
    if (auto* carousel = ShopCarousel.Get()) carousel->DeInit();
    _requiredCoinsCount = 0;
    _sectionsPending = false;
    Unsubscribe();
    Common::InternetWatcher::TryShowPlayOnlyWithInternetSync();
}

}  // namespace Dozered::Shop::UI
