/*
 * Builds the recurring pieces of the shop windows in code: counters, buttons, reward slots and
 * badges. Each builder creates an object under the given parent, adds the view component to it,
 * creates the child pictures and texts and stores handles to them in the view, which fills them
 * later. Positions are fractions of the parent's box, from 0 to 1. Reward slots, timers, the
 * loading cover and the badge are returned hidden, so whoever uses them must activate them; the
 * coins counter, the buy button and the cross-promo block are returned active.
 */
#include "shop/ui/ShopWindowLook.h"

#include "economy/ui/boosters/EndlessBoosterTimer.h"
#include "economy/ui/flying/RewardAcceptanceInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/hud/CurrencyUI.h"
#include "shop/ui/purchase/PurchaseButtons.h"
#include "shop/ui/sale/SaleWindowBadgeView.h"
#include "shop/ui/views/BoosterLayouts.h"
#include "shop/ui/views/BundleBoosterView.h"
#include "shop/ui/views/OfferArt.h"
#include "shop/ui/views/LifeCounter.h"
#include "shop/ui/views/NoAdsBundleView.h"
#include "ui/common/art/UiArt.h"
#include "ui/common/widgets/AnimatedCounter.h"
#include "ui/common/widgets/LoadingAnim.h"
#include "ui/windows/WindowParts.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Shop::UI {

namespace Parts = Common::UI::Parts;
constexpr engine::Color White{1, 1, 1, 1};

namespace {
// The text at its size, or smaller (down to a readable 24) where it would not fit its box.
engine::ui::Text& Fit(engine::ui::Text& text, float maxSize) {
    auto& settings = text.Label().EditSettings();
    settings.autoSize = true;
    // The floor is fixed, so maxSize has to lie above it. The smallest size written out in this
    // file is 50; BuyButton passes the price text's own font size.
    settings.minSize = 24;
    settings.maxSize = maxSize;
    return text;
}
}  // namespace

engine::ui::Text& ShopWindowLook::FittedLabel(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                                              engine::Vector2 max, float maxSize, engine::Color color) {
    // The label starts without text; the view that receives its handle writes it later, when the
    // length is known and the fitting matters.
    return Fit(Parts::Label(parent, name, min, max, maxSize, {}, color), maxSize);
}

Meta::Hud::CurrencyUI& ShopWindowLook::CoinsCounter(engine::GameObject& parent, engine::Vector2 min,
                                                    engine::Vector2 max) {
    auto& root = *Parts::BarBack(parent, "Coins Counter", min, max, {0.16f, 0.20f, 0.36f, 0.9f}).Object();
    auto& ui = root.AddComponent<Meta::Hud::CurrencyUI>();
    ui.Currency = Common::Enum::CurrencyType::Soft;
    ui.DisableBaseInit = true;
    ui.IgnoredByUIManager = true;
    ui.NeedToRedirectToShop = false;
    // The counter accepts soft currency alone, matching the Currency set above; the reward target
    // below is the coin picture, not the whole bar.
    ui.SupportedRewardTypes = {
        Economy::UI::Flying::RewardAcceptanceInfo{Core::Config::RewardItemType::Currency, Common::Enum::CurrencyType::Soft}};
    auto& coin = *Parts::Panel(root, "Coins Counter Coin", {0.04f, 0.12f}, {0.26f, 0.88f}, Coins).Object();
    auto& mark = Parts::Label(coin, "Coins Counter Mark", {0, 0}, {1, 1}, 70, "$", {0.45f, 0.30f, 0.05f, 1});
    Common::UI::UiArtImage::Add(coin, "Coin", 0, 1, {mark.Object()->GetHandle()});
    ui.RewardTarget = coin.GetHandle();
    auto& number = FittedLabel(root, "Coins Counter Count", {0.3f, 0.05f}, {0.96f, 0.95f}, 80, White);
    // The animated counter sits on the number's own object and writes to that same label.
    // CountView therefore gets the counter and not the text, so that count changes go through the
    // animation.
    auto& counter = number.Object()->AddComponent<Common::UI::AnimatedCounter>();
    counter.Text = number.HandleAs<engine::ui::Text>();
    ui.CountView = counter.HandleAs<Common::UI::AnimatedCounter>();
    return ui;
}

Common::UI::LoadingAnim& ShopWindowLook::Loading(engine::GameObject& parent) {
    // The dark panel fills the whole parent and also carries the animation component, so switching
    // this one object shows or hides the shade, the text and the animation together.
    auto& panel = Parts::Panel(parent, "Loading", {0, 0}, {1, 1}, {0, 0, 0, 0.55f});
    Parts::Label(*panel.Object(), "Loading Text", {0.1f, 0.45f}, {0.9f, 0.55f}, 110, "...", White);
    auto& loading = panel.Object()->AddComponent<Common::UI::LoadingAnim>();
    panel.Object()->SetActive(false);
    return loading;
}

BuyButtonWrapper& ShopWindowLook::BuyButton(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                                            engine::Vector2 max) {
    auto& wrapper = Parts::Button(parent, name, min, max, Money, {});
    auto& object = *wrapper.Object();
    auto& buy = object.AddComponent<BuyButtonWrapper>();
    buy.ButtonWrapper = wrapper.HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    // A price ("$6.99") is scaled down to fit a short button rather than run past it.
    auto& price = *object.GetComponentInChildren<engine::ui::Text>(true);
    // The button's existing font size becomes the upper limit, so a price can shrink but never
    // grow. The text is looked up among the button's children and used unchecked: Parts::Button
    // has to create one even for the empty caption passed above.
    buy.PriceText = Fit(price, price.FontSize()).HandleAs<engine::ui::Text>();
    return buy;
}

BundleBoosterView& ShopWindowLook::BoosterIcon(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                                               engine::Vector2 max) {
    auto& root = *Parts::Panel(parent, name, min, max, Slot).Object();
    auto& view = root.AddComponent<BundleBoosterView>();
    auto& image = Parts::Panel(root, name + " Picture", {0.12f, 0.22f}, {0.88f, 0.98f}, White);
    image.SetPreserveAspect(true);
    view.Image = image.HandleAs<engine::ui::Image>();
    // The light slot takes the windows' dark ink, as the coins' count beside it does.
    view.CounterText = Parts::Label(root, name + " Count", {0.1f, 0}, {0.95f, 0.3f}, 60, {}).HandleAs<engine::ui::Text>();
    view.DisableSetNativeSize = true;
    view.AddXToCounter = true;
    // Hidden until a reward is set. Inside a cross-promo preset this means that activating the
    // preset is not enough: each icon in use has to be activated as well.
    root.SetActive(false);
    return view;
}

NoAdsBundleView& ShopWindowLook::NoAds(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                                       engine::Vector2 max) {
    auto& root = *Parts::Panel(parent, name, min, max, Slot).Object();
    auto& view = root.AddComponent<NoAdsBundleView>();
    auto& icon = Parts::Panel(root, name + " Icon", {0.08f, 0.3f}, {0.42f, 0.95f}, {0.85f, 0.25f, 0.25f, 1});
    auto& mark = Parts::Label(*icon.Object(), name + " Icon Mark", {0, 0}, {1, 1}, 60, "AD", White);
    Common::UI::UiArtImage::Add(*icon.Object(), "Icon_NoAds", 0, 1, {mark.Object()->GetHandle()});
    view.Icon = icon.HandleAs<engine::ui::Image>();
    // The view gets no handle to this caption, so it stays as written here; the icon and the time
    // below are what the view can change.
    Parts::Label(root, name + " Caption", {0.45f, 0.5f}, {0.98f, 0.95f}, 60, "No ads");
    view.TimeText = FittedLabel(root, name + " Time", {0.05f, 0.02f}, {0.95f, 0.32f}, 60, Parts::Ink).HandleAs<engine::ui::Text>();
    root.SetActive(false);
    return view;
}

LifeCounter& ShopWindowLook::Lives(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                                   engine::Vector2 max) {
    auto& root = *Parts::Panel(parent, name, min, max, Slot).Object();
    auto& view = root.AddComponent<LifeCounter>();
    // The drawn heart at the left, the count ("x5", or the endless lives' minutes) beside it:
    // a count written over the small heart could not be read.
    auto& heart = Parts::Panel(root, name + " Heart", {0.04f, 0.06f}, {0.5f, 0.94f}, Heart);
    heart.SetPreserveAspect(true);
    Common::UI::UiArtImage::Add(*heart.Object(), "Heart");
    view.Heart = heart.HandleAs<engine::ui::Image>();
    view.DisableNativeSize = true;
    view.AddXToCounter = true;
    view.LivesCounter =
        FittedLabel(root, name + " Count", {0.5f, 0.34f}, {0.98f, 0.94f}, 80, Common::UI::Parts::Ink).HandleAs<engine::ui::Text>();
    // The minutes have a root of their own, apart from the plain count, so the view can switch
    // them without touching the heart or the count.
    auto& endless = Parts::Child(root, name + " Endless", {0.5f, 0.02f}, {0.98f, 0.36f});
    view.EndlessLivesCounterRoot = endless.GetHandle();
    view.EndlessLivesTimeText =
        FittedLabel(endless, name + " Endless Minutes", {0.05f, 0}, {0.95f, 1}, 50, Common::UI::Parts::Ink)
            .HandleAs<engine::ui::Text>();
    root.SetActive(false);
    return view;
}

Economy::Boosters::EndlessBoosterTimer& ShopWindowLook::EndlessTimer(engine::GameObject& parent, const std::string& name,
                                                                     engine::Vector2 min, engine::Vector2 max) {
    auto& root = *Parts::Panel(parent, name, min, max, {0.16f, 0.20f, 0.36f, 0.85f}).Object();
    auto& timer = root.AddComponent<Economy::Boosters::EndlessBoosterTimer>();
    timer.TextWrapper = FittedLabel(root, name + " Text", {0.05f, 0}, {0.95f, 1}, 50, White).HandleAs<engine::ui::Text>();
    root.SetActive(false);
    return timer;
}

CrossPromoBoostersView& ShopWindowLook::CrossPromoRewards(engine::GameObject& parent, const std::string& name,
                                                          engine::Vector2 min, engine::Vector2 max, bool small) {
    // The root holds the view and stays active, while the default block beneath it groups boosters
    // and coins. That lets the whole block be switched off at once, with the view still running.
    auto& root = Parts::Child(parent, name, min, max);
    auto& view = root.AddComponent<CrossPromoBoostersView>();
    view.UseSmallTemplate = small;
    view.BoosterSprites = OfferArt::BoosterSprites();
    auto& block = Parts::Child(root, name + " Default", {0, 0}, {1, 1});
    view.DefaultBlockRoot = block.GetHandle();
    // The small layout never holds coins beside boosters: each of them takes the whole width there.
    const float boostersRight = small ? 1.0f : 0.64f;
    // In the large layout boosters end at 0.64 and coins start at 0.67, so both fit side by side.
    // In the small one the coins are centred from 0.25 to 0.75, on top of the boosters' area, so
    // the two must not be shown together.
    const float coinsLeft = small ? 0.25f : 0.67f;
    const float coinsRight = small ? 0.75f : 1.0f;
    auto& boosters = Parts::Child(block, name + " Boosters", {0, 0}, {boostersRight, 1});
    view.BoosterBlock = boosters.GetHandle();
    // One ready-made row is built for each count from one to three, and Presets keeps that order:
    // the row for n boosters is at index n - 1. A fourth booster would need both a further row and
    // a narrower icon width.
    for (int count = 1; count <= 3; ++count) {
        auto& presetRoot = Parts::Child(boosters, name + " Boosters " + std::to_string(count), {0, 0.22f}, {1, 1});
        CrossPromoBoosterPreset preset;
        preset.PresetObjects = presetRoot.GetHandle();
        const float width = 1.0f / 3.0f;
        // Centres the row. With two icons, left is (1 - 2/3) / 2, about 0.167, so they start at
        // about 0.167 and 0.5; with the 0.02 margins they cover about 0.187 to 0.48 and 0.52 to
        // 0.813. Three icons start at 0 and fill the width.
        const float left = (1.0f - width * static_cast<float>(count)) / 2;
        for (int i = 0; i < count; ++i) {
            const float at = left + width * static_cast<float>(i);
            preset.BoosterIcons.push_back(BoosterIcon(presetRoot, presetRoot.Name() + " Icon " + std::to_string(i),
                                                      {at + 0.02f, 0}, {at + width - 0.02f, 1})
                                              .HandleAs<BundleBoosterView>());
        }
        // Every row takes the same place, so all start hidden and just the one matching the number
        // of boosters should be activated.
        presetRoot.SetActive(false);
        view.Presets.push_back(std::move(preset));
    }
    // A single timer serves all three rows, so it hangs under the boosters' block and not under a
    // preset. It ends at 0.2 of the height, just below the rows, which start at 0.22.
    view.Timer = EndlessTimer(boosters, name + " Endless", {0.1f, 0}, {0.9f, 0.2f}).HandleAs<Economy::Boosters::EndlessBoosterTimer>();
    auto& coins = *Parts::Panel(block, name + " Coins", {coinsLeft, 0.22f}, {coinsRight, 1}, Slot).Object();
    view.CoinsBlock = coins.GetHandle();
    auto& coin = Parts::Panel(coins, name + " Coin", {0.2f, 0.3f}, {0.8f, 0.98f}, Coins);
    coin.SetPreserveAspect(true);
    Common::UI::UiArtImage::Add(*coin.Object(), "Coin");
    view.CurrencyText = FittedLabel(coins, name + " Coins Count", {0.05f, 0}, {0.95f, 0.3f}, 60, Parts::Ink).HandleAs<engine::ui::Text>();
    coins.SetActive(false);
    // Attached to the root and not to the default block, so it can be shown while that block is
    // hidden. The large layout creates none and leaves NoAdsOnlyView as the view initialised it.
    if (small) view.NoAdsOnlyView = NoAds(root, name + " No Ads", {0.2f, 0.1f}, {0.8f, 0.9f}).HandleAs<NoAdsBundleView>();
    return view;
}

SaleWindowBadgeView& ShopWindowLook::DiscountBadge(engine::GameObject& parent, engine::Vector2 min, engine::Vector2 max) {
    auto& root = Parts::Child(parent, "Discount Badge", min, max);
    auto& badge = root.AddComponent<SaleWindowBadgeView>();
    // The badge component and the object it switches are the same one, which is hidden before
    // returning.
    badge.BadgeViewObject = root.GetHandle();
    // The positive and negative backs fill the same box and both are left active under the hidden
    // root, so the view has to choose between them when it shows the badge.
    auto& positive = Parts::Panel(root, "Discount Badge Positive", {0, 0}, {1, 1}, Badge);
    Parts::Dress(positive, "Button_Red", Common::UI::UiLook::ButtonBorder);
    badge.PositiveSaleBadge = positive.Object()->GetHandle();
    auto& negative = Parts::Panel(root, "Discount Badge Negative", {0, 0}, {1, 1}, NegativeBadge);
    Parts::Dress(negative, "Button_Grey", Common::UI::UiLook::ButtonBorder);
    badge.NegativeSaleBadge = negative.Object()->GetHandle();
    // The text belongs to the root and not to either back, so one label serves both and stays when
    // the backs are switched.
    badge.SaleBadgeText = FittedLabel(root, "Discount Badge Text", {0.06f, 0.1f}, {0.94f, 0.9f}, 80, White)
                              .HandleAs<engine::ui::Text>();
    root.SetActive(false);
    return badge;
}

}  // namespace Dozered::Shop::UI
