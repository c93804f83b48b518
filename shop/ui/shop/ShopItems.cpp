/*
 * Fills the shop's entries from purchase data and carries out the purchases paid with ads, with
 * soft currency or with nothing. An entry's Init stores the purchase, sets the badges, and then
 * looks up the reward pack through the purchases controller to decide which blocks, texts and
 * pictures to show. A sale entry builds on the bundle entry and afterwards picks which pay buttons
 * are visible. The ad, free and soft currency buttons each keep the purchase themselves, hand it
 * to the controller on a click, and on success open the reward window and fire UpdateShopView. The
 * rest staggers the appear animation, reads pack pictures from bundle data and parses price
 * points.
 */
#include "shop/ui/shop/ShopItems.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "ads/controller/AdvertisementController.h"
#include "core/events/ShopEvents.h"
#include "core/common/InternetWatcher.h"
#include "core/state/GameState.h"
#include "economy/manager/CurrencyManager.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/bundles/LoadedAsset.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "shop/controller/PurchasesController.h"
#include "shop/manager/ShopManagers.h"
#include "shop/offers/SaleArt.h"
#include "shop/ui/sale/SaleWindowBadgeView.h"
#include "shop/ui/views/BoosterLayouts.h"
#include "shop/ui/views/LifeCounter.h"
#include "shop/ui/views/NoAdsBundleView.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "util/wrappers/ButtonWrapper.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Shop::UI {

using Core::Config::PurchaseInfo;
using Core::Config::PurchaseViewInfo;
using Core::Config::RewardItemType;
using Core::State::GameState;
using QF::Utils::Logger::Log;

namespace {

std::shared_ptr<::Dozered::Manager::PurchaseManager> Manager() {
    return GameState::TryGetManager<::Dozered::Manager::PurchaseManager>(false);
}

// True as soon as one reward has one of the listed types. Null entries in the list are skipped, so
// callers need not filter them first.
bool HasReward(const Core::Config::RewardItemInfoList& rewards, std::initializer_list<RewardItemType> types) {
    return std::any_of(rewards.begin(), rewards.end(), [&](const auto& reward) {
        return reward && std::find(types.begin(), types.end(), reward->Type) != types.end();
    });
}

void ShowPurchasesRewardWindow() {
    Common::UI::CommonWindowsHelper::TryShowCommonRewardWindow({}, Core::Rewards::RewardsTrack::AllPurchases);
}

// Old listeners are removed first because Init can run again on the same button. Adding without
// removing would start one action per earlier Init on a single click.
void BindItemClick(const ButtonWrapperHandle& button, std::function<void()> action) {
    if (auto* found = button.Get()) found->RemoveAllAndAddListener(std::move(action));
}

// Without an advertisement controller the answer is false, so the no-ads part of a bundle is then
// shown as still on offer.
bool EndlessNoAdsOwned() {
    auto* ads = GameState::TryGet<Core::Controller::AdvertisementController>();
    return ads && ads->IsEndlessNoAdsActive();
}

}  // namespace

// ---- appear animation -----------------------------------------------------------

void ShopAppearAnimHolder::Reset() {
    // Without a canvas group on the object, Group keeps the value it had, and Play then animates
    // the scale alone.
    if (auto* group = Object()->GetComponent<engine::ui::CanvasGroup>()) Group = group->HandleAs<engine::ui::CanvasGroup>();
}

// Empty handles and holders already in the list are ignored, so adding an entry twice does not
// give it two slots in the animation.
void ShopAppearAnim::Add(const engine::Handle<ShopAppearAnimHolder>& holder) {
    if (!holder) return;
    if (std::find(_holders.begin(), _holders.end(), holder) == _holders.end()) _holders.push_back(holder);
}

// Pops the holders in one after another, in the order they were added. Each one is first set to
// scale 0.8 and alpha 0, then both tween to 1 over HolderAnimDuration.
void ShopAppearAnim::Play(const engine::Component* owner) {
    _sequence = Utils::TweenHelper::ReplaceSequence(owner, _sequence);
    float offset = 0;
    for (const auto& handle : _holders) {
        auto* holder = handle.Get();
        // Holders that are gone or hidden are skipped before the offset grows, so they leave no
        // pause in the cascade.
        if (!holder || !holder->Object()->ActiveInHierarchy()) continue;
        auto& transform = holder->Object()->GetTransform();
        transform.SetLocalScale({0.8f, 0.8f, 1});
        // The tween callbacks outlive this loop, so they capture a copy of the handle and resolve
        // it on every step. If the group has gone, the getter reports the end value 1 and the
        // setter does nothing.
        auto group = holder->Group;
        if (auto* alpha = group.Get()) alpha->SetAlpha(0);
        _sequence->Insert(offset, engine::tween::DOScale(transform, 1.0f, HolderAnimDuration));
        _sequence->Insert(offset, engine::tween::To([group] { return group ? group->Alpha() : 1.0f; },
                                                    [group](float value) {
                                                        if (auto* alpha = group.Get()) alpha->SetAlpha(value);
                                                    },
                                                    1.0f, HolderAnimDuration));
        // Each holder starts when the one before it is halfway through. With a duration of 0.4 the
        // starts fall at 0, 0.2 and 0.4.
        offset += HolderAnimDuration / 2;
    }
}

void ShopAppearAnim::Stop() {
    _sequence = Utils::TweenHelper::ResetSequence(_sequence);
}

// ---- entries -----------------------------------------------------------------------

void BaseShopItem::Reset() {
    if (auto* holder = Object()->GetComponent<ShopAppearAnimHolder>()) AnimHolder = holder->HandleAs<ShopAppearAnimHolder>();
}

// Looks at the object's own flag only, so an entry under a hidden parent still counts as active.
bool BaseShopItem::IsActive() const { return Object()->ActiveSelf(); }
void BaseShopItem::Activate() { Object()->SetActive(true); }
void BaseShopItem::Deactivate() { Object()->SetActive(false); }

void ShopItemBadge::SetupBadge(Core::Config::LabelType type) {
    // Every badge is hidden before the type is examined. The early returns below for Unknown,
    // Nothing or a type without a badge therefore leave none showing from an earlier setup.
    for (const auto& badge : ItemBadges) ShopUiParts::SetVisible(badge.BadgeVisual, false);
    if (type == Core::Config::LabelType::Unknown || type == Core::Config::LabelType::Nothing) return;
    const auto found = std::find_if(ItemBadges.begin(), ItemBadges.end(),
                                    [type](const BadgeType& badge) { return badge.LabelType == type; });
    if (found == ItemBadges.end()) return;
    ShopUiParts::SetVisible(found->BadgeVisual, true);
    // The type's name is put into the key format first, and the finished key is then translated.
    ShopUiParts::SetText(found->BadgeText,
                         ShopUiParts::Translate(ShopUiParts::FormatOrRaw(
                             BadgeLocKeyFormat, {Core::Config::LabelTypeFactory::ConvertToString(type)})));
}

// A null info returns early and keeps the purchase stored before, which is why the derived Init
// methods test Info() and not their own moved-from argument. The view argument is unused here, as
// SetupBadges asks the controller for it.
void ShopItem::Init(std::shared_ptr<PurchaseInfo> info, std::shared_ptr<PurchaseViewInfo>) {
    if (!info) return;
    _info = std::move(info);
    if (auto* buy = BuyButton.Get()) buy->Init(_info->Name);
    SetupBadges();
}

void ShopItem::SetupBadges() {
    auto* purchases = ShopUiParts::Purchases();
    const auto view = purchases ? purchases->GetViewForPurchase(_info.get()) : nullptr;
    // A purchase without view data gets the type Unknown, which shows no badge, and a discount of
    // 0.
    if (auto* badge = ItemBadge.Get()) badge->SetupBadge(view ? view->Badge : Core::Config::LabelType::Unknown);
    if (auto* discount = SaleDiscountBadgeView.Get()) discount->Init(view ? view->Discount : 0);
}

// Gives null when the purchase, the controller or the purchase manager is absent. Callers must
// test the result before they read rewards.
std::shared_ptr<Core::Config::RewardPackInfo> ShopItem::Pack() const {
    auto* purchases = ShopUiParts::Purchases();
    return _info && purchases && Manager() ? purchases->GetRewardPackForPurchase(_info.get()) : nullptr;
}

void BundleView::Init(std::shared_ptr<PurchaseInfo> info, std::shared_ptr<PurchaseViewInfo> view) {
    ShopItem::Init(std::move(info), view);
    SetupBundle(view.get());
}

// Returns the pack so that SaleView can go on with it. Null means no purchase or no pack, and in
// both cases nothing in the view has been touched.
std::shared_ptr<Core::Config::RewardPackInfo> BundleView::SetupBundle(const PurchaseViewInfo* view) {
    if (!Info()) return nullptr;
    auto pack = Pack();
    if (!pack) return nullptr;
    const bool hasBoosters = HasReward(pack->Rewards, {RewardItemType::Booster, RewardItemType::EndlessBooster});
    const bool hasExtras = HasReward(pack->Rewards, {RewardItemType::NoAds, RewardItemType::Energy});
    // This must come before the ActiveSelf test further down, which fills the no-ads block only if
    // it was left visible here.
    if (auto* noAds = NoAdsBundleView.Get()) noAds->Object()->SetActive(!EndlessNoAdsOwned());
    const int32_t coins = pack->SoftCurrencyCount();
    ShopUiParts::SetText(CurrencyText, ShopUiParts::FormatOrRaw("{0}", {coins}));
    if (auto* grid = Boosters.Get()) {
        grid->Init(*pack, OutlineMaterial);
        grid->Object()->SetActive(hasBoosters);
    }
    // The life counter gets the whole reward list and is not switched on or off here, unlike the
    // booster grid.
    if (auto* lives = LifeCounter.Get()) lives->Init(pack->Rewards, OutlineMaterial);
    if (auto* noAds = NoAdsBundleView.Get(); noAds && noAds->Object()->ActiveSelf()) noAds->Init(*pack, OutlineMaterial);
    ShopUiParts::SetText(BundleNameText, ShopUiParts::Translate(ShopUiParts::FormatOrRaw(BundleNameId, {view ? view->Title : ""})));
    ShopUiParts::SetVisible(CurrencyBlock, coins > 0);
    ShopUiParts::SetVisible(AdditionalBlock, hasExtras);
    return pack;
}

void NoAdsView::Init() {
    // The flag makes a repeated Init harmless. A second subscription would overwrite the stored
    // action, and Deinit could then remove only the newer one.
    if (_following) return;
    _following = true;
    _onPurchaseStateUpdated =
        QF::Events::Action<Events::PurchaseStateUpdated>::Bind(this, &NoAdsView::OnPurchaseStateUpdated);
    QF::Events::EventManager::Subscribe<Events::PurchaseStateUpdated>(this, _onPurchaseStateUpdated);
}

void NoAdsView::Deinit() {
    if (!_following) return;
    _following = false;
    // Unsubscribing needs the very action that Init stored, so _onPurchaseStateUpdated must not be
    // replaced while _following is true.
    QF::Events::EventManager::Unsubscribe<Events::PurchaseStateUpdated>(_onPurchaseStateUpdated);
}

void NoAdsView::OnDestroy() { Deinit(); }

void NoAdsView::OnPurchaseStateUpdated(const Events::PurchaseStateUpdated& updated) {
    if (updated.IsSuccess) Object()->SetActive(EndlessNoAdsOwned());
}

// Runs the common and bundle setup first, then overrides the title and chooses the pay buttons.
// The timer, the art and the title need only the purchase, so they are set even when SetupBundle
// found no pack.
void SaleView::Init(std::shared_ptr<PurchaseInfo> info, std::shared_ptr<PurchaseViewInfo> view) {
    ShopItem::Init(std::move(info), view);
    const auto pack = SetupBundle(view.get());
    if (!Info()) return;
    const std::string& name = Info()->Name;
    if (auto* timer = Timer.Get()) timer->Init(name, TimerTextId);
    if (auto* noAds = NoAdsRoot.Get()) {
        // Init does nothing while already subscribed, so Deinit goes first to make sure the
        // subscription is made anew.
        noAds->Deinit();
        noAds->Init();
    }
    auto* purchases = ShopUiParts::Purchases();
    // Without art for this sale the images keep the sprite and colour they already have.
    if (const auto art = purchases ? purchases->GetSaleResources(name) : nullptr) {
        if (auto* background = SaleBackground.Get()) {
            background->SetSprite(isSoftOnly ? art->ShopCoinsSaleBackground : art->ShopSaleBackground);
            background->SetColor(engine::Color::White());
        }
        if (auto* coins = Coins.Get()) {
            coins->SetSprite(art->ShopCoins);
            coins->SetColor(engine::Color::White());
        }
    }
    // SetupBundle may have written a title built from BundleNameId. This one, built from
    // SaleNameId, replaces it and so has to come later.
    ShopUiParts::SetText(BundleNameText, ShopUiParts::Translate(ShopUiParts::FormatOrRaw(SaleNameId, {view ? view->Title : ""})));
    if (!pack) return;
    // All four pay buttons are hidden before one is chosen, since the same entry can be set up
    // again for a purchase that is paid in another way.
    if (auto* buy = BuyButton.Get()) buy->Object()->SetActive(false);
    auto* ad = AdButton.Get();
    if (ad) {
        ad->Object()->SetActive(false);
        ad->Clear();
    }
    if (auto* free = FreeButton.Get()) free->Object()->SetActive(false);
    if (auto* hard = HardButton.Get()) hard->Object()->SetActive(false);
    // The order decides between options: an ad offer wins, then a free one. A sale with both a
    // free option and a hard price therefore shows the free button alone.
    if (Info()->IsAdOffer()) {
        if (ad) {
            ad->Object()->SetActive(true);
            ad->Init(Info());
        }
    } else if (Info()->HasFreeOption) {
        if (auto* free = FreeButton.Get()) {
            free->Object()->SetActive(true);
            free->Init(Info());
        }
    } else {
        // These two tests are independent, so an offer that is both hard and IAP shows both
        // buttons.
        if (auto* hard = HardButton.Get(); hard && Info()->IsHardOffer()) {
            hard->Object()->SetActive(true);
            hard->Init(Info());
        }
        // The buy button needs no Init here, because ShopItem::Init already gave it the purchase's
        // name.
        if (auto* buy = BuyButton.Get(); buy && Info()->IsIapOffer()) buy->Object()->SetActive(true);
    }
    ShopUiParts::SetText(CurrencyText, ShopUiParts::FormatOrRaw("{0}", {pack->SoftCurrencyCount()}));
}

void SaleView::OnDestroy() {
    // The no-ads view also unsubscribes in its own OnDestroy. Whichever call comes second finds
    // _following false and returns.
    if (auto* noAds = NoAdsRoot.Get()) noAds->Deinit();
    BundleView::OnDestroy();
}

void NoAdsPackView::Init(std::shared_ptr<PurchaseInfo> info, std::shared_ptr<PurchaseViewInfo> view) {
    ShopItem::Init(std::move(info), std::move(view));
    if (!Info()) return;
    const auto pack = Pack();
    if (!pack) return;
    const bool noAds = HasReward(pack->Rewards, {RewardItemType::NoAds});
    const bool other = std::any_of(pack->Rewards.begin(), pack->Rewards.end(),
                                   [](const auto& reward) { return reward && reward->Type != RewardItemType::NoAds; });
    ShopUiParts::SetVisible(NoAdsReward, noAds);
    ShopUiParts::SetVisible(Reward, other);
    // The plus joins two pictures, so it appears only if the pack holds no-ads and at least one
    // reward of another type.
    ShopUiParts::SetVisible(PlusIcon, noAds && other);
    ShopUiParts::SetText(CurrencyText, ShopUiParts::FormatOrRaw("{0}", {pack->SoftCurrencyCount()}));
}

void ShopCurrencyPackView::Init(std::shared_ptr<PurchaseInfo> info, std::shared_ptr<PurchaseViewInfo> view) {
    ShopItem::Init(std::move(info), view);
    if (!Info()) return;
    if (auto* block = ViewBlock.Get()) block->Init(*Info(), view.get());
    const auto pack = Pack();
    if (!pack) return;
    // A no-ads reward counts here only with a value above 0, which is stricter than the type test
    // in NoAdsPackView.
    const bool noAds = std::any_of(pack->Rewards.begin(), pack->Rewards.end(), [](const auto& reward) {
        return reward && reward->Type == RewardItemType::NoAds && reward->Value > 0;
    });
    ShopUiParts::SetVisible(NoAdsIcon, noAds);
    ShopUiParts::SetText(PackTitle, ShopUiParts::FormatOrRaw("{0}", {pack->SoftCurrencyCount()}));
}

// ---- coin pack pictures -------------------------------------------------------------

void ShopSpriteSetup::RegisterReader() {
    // The static local runs the registration once per process, so later calls to RegisterReader
    // change nothing.
    static const bool registered = [] {
        engine::AssetReaders::Instance().RegisterData<ShopSpriteSetup>(
            TypeName, [](ShopSpriteSetup& setup, const nlohmann::json& fields, engine::AssetReadContext& context) {
                // A record without this field is accepted and leaves the icon list as it is.
                const auto icons = fields.find("ShopPackIcons");
                if (icons == fields.end()) return;
                // The bundle is outside input: a bounded list of named entries.
                if (!icons->is_array() || icons->size() > 64)
                    throw engine::AssetReadError("'ShopPackIcons' is not a list of at most 64 entries");
                // A field that is missing or not a string reads as empty text. Only a wrong shape
                // of the list or of an entry stops the load with an error.
                const auto text = [](const nlohmann::json& entry, const char* field) {
                    const auto found = entry.find(field);
                    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
                };
                for (const auto& entry : *icons) {
                    if (!entry.is_object()) throw engine::AssetReadError("an entry of 'ShopPackIcons' is no record");
                    Dozered::Common::ItemIcon icon{text(entry, "Name"), nullptr, nullptr};
                    // A picture missing from the bundle leaves its pack without it, as the view allows.
                    const auto picture = [&](const std::string& name) -> std::shared_ptr<engine::Sprite> {
                        // An empty name means the entry asks for no picture, so nothing is logged.
                        // A name that fails to load is logged and also gives null.
                        if (name.empty()) return nullptr;
                        auto sprite = context.Load<engine::Sprite>(name);
                        if (!sprite)
                            QF::Utils::Logger::Log::TraceError(
                                DarividIvuDov::Shop, "ShopSpriteSetup: no picture '" + name + "' in bundle '" +
                                                         context.BundleName() + "'");
                        return sprite;
                    };
                    icon.Sprite = picture(text(entry, "Icon"));
                    icon.BackSprite = picture(text(entry, "BackIcon"));
                    // The entry is added even if both pictures are null, so its name stays in the
                    // list.
                    setup.ShopPackIcons.Icons.push_back(std::move(icon));
                }
            });
        return true;
    }();
    (void)registered;
}

std::shared_ptr<engine::Sprite> ShopSpriteSetup::GetIcon(const std::string& name) const {
    return ShopPackIcons.GetIcon(name);
}

std::shared_ptr<engine::Sprite> ShopSpriteSetup::GetBackIcon(const std::string& name) const {
    return ShopPackIcons.GetBackIcon(name);
}

void PurchaseView::Init(const PurchaseInfo& info, const PurchaseViewInfo* viewInfo) {
    auto* item = Item.Get();
    // The picture is switched off first and comes back on only when a front sprite is found.
    // Otherwise a reused view would keep showing the previous pack's picture.
    if (item) item->SetEnabled(false);
    if (viewInfo && !viewInfo->Image.empty() && ShopSpriteSetup) {
        if (auto front = ShopSpriteSetup->GetIcon(viewInfo->Image); front && item) {
            item->SetSprite(front);
            item->SetColor(engine::Color::White());
            item->SetEnabled(true);
            // The native size is taken from the sprite, so this has to follow SetSprite.
            item->SetNativeSize();
        }
        if (auto back = ShopSpriteSetup->GetBackIcon(viewInfo->Image)) {
            if (auto* image = Back.Get()) {
                image->SetSprite(back);
                image->SetEnabled(true);
            }
        }
    }
    // The amount stays 1 unless the pack has a first reward. Only that first reward counts: a
    // value of 3 gives "x3", whatever else the pack holds.
    int32_t amount = 1;
    auto* purchases = ShopUiParts::Purchases();
    if (const auto pack = purchases && Manager() ? purchases->GetRewardPackForPurchase(&info) : nullptr;
        pack && !pack->Rewards.empty() && pack->Rewards.front())
        amount = pack->Rewards.front()->Value;
    ShopUiParts::SetText(AmountText, "x" + std::to_string(amount));
}

void PurchaseView::Deinit() {
    if (auto* item = Item.Get()) {
        item->SetEnabled(false);
        item->SetSprite(nullptr);
    }
}

// ---- pay buttons of a sale --------------------------------------------------------------

void BundleAdButtonView::Init(std::shared_ptr<PurchaseInfo> info) {
    _info = std::move(info);
    // The listener holds a handle and not this, so a click that arrives after the component has
    // gone is ignored.
    const auto self = HandleAs<BundleAdButtonView>();
    BindItemClick(AdButton, [self] {
        if (auto* button = self.Get()) button->OnWatchAdClick();
    });
    UpdateView();
}

// Shows one of two states, by the ads still to watch. With a price of 3 and 1 watched, 2 remain:
// the multiple state shows "1/3" and a bar one third full. After a second ad 1 remains, and the
// single state takes over.
void BundleAdButtonView::UpdateView() {
    if (!_info) return;
    auto* purchases = ShopUiParts::Purchases();
    const int32_t watched = purchases ? purchases->GetSaleAdWatchCount(_info->Name) : 0;
    const int32_t needed = _info->AdPrice;
    const bool single = needed - watched == 1;
    ShopUiParts::SetVisible(SingleAdState ? SingleAdState->Object()->GetHandle() : ObjectHandle{}, single);
    ShopUiParts::SetVisible(MultipleAdState ? MultipleAdState->Object()->GetHandle() : ObjectHandle{}, !single);
    if (single) {
        ShopUiParts::SetText(SingleAdState, ShopUiParts::Translate(OneAdRemainingLocaleId));
        // The bar and the progress text are filled in the multiple state only.
        return;
    }
    ShopUiParts::SetText(MultipleAdState, ShopUiParts::TranslateFormat(MoreThenOneAdRemainingLocaleId, {needed - watched}));
    // A price of 0 gives an empty bar instead of a division by zero, and a negative count is drawn
    // as 0.
    if (auto* bar = ProgressBar.Get())
        bar->SetFillAmount(needed > 0 ? static_cast<float>(std::max(watched, 0)) / static_cast<float>(needed) : 0.0f);
    ShopUiParts::SetText(ProgressText, ShopUiParts::FormatOrRaw("{0}/{1}", {std::max(watched, 0), needed}));
}

void BundleAdButtonView::OnWatchAdClick() {
    if (!_info) return;
    auto& ads = OfferAds::Current();
    if (!Common::InternetWatcher::IsInternetAvailable() || !ads.Exists()) {
        Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindow();
        return;
    }
    // Asked only once the connection and the ads are known to be there. A refusal opens the same
    // error window, this time with the reason passed along.
    const AdShowCheck check = ads.CanShowAd(AdOffer);
    if (!check.Allowed) {
        Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindow({}, true, check.SkipReason);
        return;
    }
    // The ad ends later and the shop may have been closed by then, so the callback also goes
    // through a handle.
    const auto self = HandleAs<BundleAdButtonView>();
    ads.TryShowAd(AdOffer, [self](bool success) {
        if (auto* button = self.Get()) button->OnAdCompleted(success);
    });
}

void BundleAdButtonView::OnAdCompleted(bool success) {
    if (!success || !_info) return;
    // The counter has to rise first, since UpdateView reads it back from the controller and the
    // purchase attempt follows from it.
    if (auto* purchases = ShopUiParts::Purchases()) purchases->TryIncreasedSaleAdWatchedCounter(_info->Name);
    UpdateView();
    MakePurchase();
}

// Tried after every successful ad. When the controller declines, the method ends without an event
// or a window, and only the refreshed count is seen.
void BundleAdButtonView::MakePurchase() {
    auto* purchases = ShopUiParts::Purchases();
    if (!_info || !purchases || !purchases->TryProcessAdSalePurchase(_info->Name)) return;
    // The success flag is what listeners such as NoAdsView test. The fail reason is just a
    // required field here, filled with Unknown.
    QF::Events::EventManager::Fire(Events::PurchaseStateUpdated{_info.get(), true, Core::Controller::PurchaseFailReason::Unknown});
    QF::Events::EventManager::Fire(Events::UpdateShopView{});
    ShowPurchasesRewardWindow();
}

void BundleFreeButtonView::Init(std::shared_ptr<PurchaseInfo> info) {
    _info = std::move(info);
    const auto self = HandleAs<BundleFreeButtonView>();
    BindItemClick(Button, [self] {
        if (auto* button = self.Get()) button->OnClick();
    });
}

void BundleFreeButtonView::OnClick() {
    auto* purchases = ShopUiParts::Purchases();
    // A purchase the controller refuses ends silently, with no window and no refresh.
    if (!_info || !purchases || !purchases->TryProcessFreeSalePurchase(_info->Name)) return;
    ShowPurchasesRewardWindow();
    QF::Events::EventManager::Fire(Events::UpdateShopView{});
}

void BundleHardButtonView::Init(std::shared_ptr<PurchaseInfo> info) {
    _info = std::move(info);
    const auto self = HandleAs<BundleHardButtonView>();
    BindItemClick(Button, [self] {
        if (auto* button = self.Get()) button->OnClick();
    });
    UpdateView();
}

void BundleHardButtonView::UpdateView() {
    auto* text = PriceText.Get();
    if (!_info || !text) return;
    auto currency = GameState::TryGetManager<::Dozered::Manager::CurrencyManager>(false);
    // Without a currency manager the price is drawn in the colour for not enough. The colour is a
    // snapshot taken at UpdateView and does not follow later changes of the balance.
    const bool enough = currency && currency->IsEnough(Common::Enum::CurrencyType::Soft, _info->HardPrice);
    text->SetColor(enough ? EnoughMaterial : NotEnoughMaterial);
    text->SetText(std::to_string(_info->HardPrice));
}

void BundleHardButtonView::OnClick() {
    auto currency = GameState::TryGetManager<::Dozered::Manager::CurrencyManager>(false);
    auto* purchases = ShopUiParts::Purchases();
    if (!_info || !currency || !purchases) return;
    // The balance is checked again at the click, because it may have changed since the price was
    // coloured. If it is short, the currency store opens and the sale is not attempted.
    if (!currency->IsEnough(Common::Enum::CurrencyType::Soft, _info->HardPrice)) {
        currency->ShowCurrencyStoreWindow(Common::Enum::CurrencyType::Soft, _info->HardPrice, Source);
        return;
    }
    if (!purchases->TryProcessHardSalePurchase(_info->Name, Source)) {
        // The balance was sufficient a moment ago, so a refusal here is unexpected and is logged
        // instead of being shown to the player.
        Log::TraceError(DarividIvuDov::SalesManagement,
                        "Something went wrong. Can't process hard sale purchase with enough currency.");
        return;
    }
    ShowPurchasesRewardWindow();
    QF::Events::EventManager::Fire(Events::UpdateShopView{});
}

// ---- price points -------------------------------------------------------------------------

const PriceInfo PriceInfo::Zero{};

// Accepts a comma-separated text with exactly one non-empty part. "12" and "12," both give 12,
// while "1,2" and an empty text fail. The result is reset first, so after a failure it holds Zero.
bool PriceInfo::TryParse(const std::string& text, PriceInfo& result) {
    result = Zero;
    std::vector<std::string> parts;
    size_t start = 0;
    // The test is <= because a trailing comma puts start at text.size(). substr allows that
    // position and returns an empty part, which is then dropped.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!part.empty()) parts.push_back(part);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (parts.size() != 1) return false;
    // Any number style: surrounding blanks and a leading sign are allowed.
    std::string number = parts.front();
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!number.empty() && blank(number.front())) number.erase(number.begin());
    while (!number.empty() && blank(number.back())) number.pop_back();
    // std::from_chars takes a minus sign but not a plus, so the plus is removed by hand: " +7 "
    // becomes "7".
    if (!number.empty() && number.front() == '+') number.erase(number.begin());
    int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole text must be consumed, so "12a" fails although 12 was read. A number too large for
    // int32_t fails through the error code.
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) return false;
    result.ImprovementPoints = value;
    return true;
}

}  // namespace Dozered::Shop::UI
