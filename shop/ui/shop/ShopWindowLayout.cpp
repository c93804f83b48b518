/*
 * Builds the shop window's whole object tree in code and hands the window handles to the parts it
 * will drive. Build lays out the card, title bar, scroll list, carousel and section headers. It
 * then makes one hidden template per kind of offer and registers a maker function for each, keyed
 * by the template's address. Template and maker call the same Make function, so an entry built
 * later has the same parts and starting state as its template. Positions are pairs of fractions of
 * the parent, minimum corner then maximum, with y growing upwards; list rows are the exception,
 * having a fixed height and a width given by the list's column.
 */
#include "shop/ui/shop/ShopWindowLayout.h"

#include <string>

#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "meta/hud/CurrencyUI.h"
#include "shop/ui/ShopWindowLook.h"
#include "shop/ui/sale/SaleWindowBadgeView.h"
#include "shop/ui/shop/ShopWindow.h"
#include "shop/ui/views/BoosterLayouts.h"
#include "shop/ui/views/LifeCounter.h"
#include "shop/ui/views/NoAdsBundleView.h"
#include "shop/ui/views/YooMoneyLabel.h"
#include "shop/ui/views/OfferArt.h"
#include "ui/common/NestedScrollView.h"
#include "ui/common/art/UiArt.h"
#include "ui/common/widgets/LoadingAnim.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowParts.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Shop::UI {

namespace Parts = Common::UI::Parts;
using engine::Vector2;

namespace {

// Default text colour of Label, meant for the light entry rows; labels on coloured buttons and
// slides pass white instead.
constexpr engine::Color Brown{0.45f, 0.22f, 0.12f, 1};
constexpr engine::Color EntryColor{1.0f, 0.96f, 0.86f, 1};
constexpr engine::Color SaleColor{0.98f, 0.78f, 0.52f, 1};
constexpr engine::Color CarouselColor{0.36f, 0.56f, 0.82f, 1};
// Row heights are absolute, while everything inside a row is placed by fractions of it. Changing a
// height therefore stretches or squeezes all of that row's parts: in a 620 high entry, a part
// spanning 0.1 of the height is 62 high.
constexpr float EntryHeight = 620;
constexpr float PackHeight = 440;
constexpr float HeaderHeight = 180;
constexpr float CarouselHeight = 720;
// A bundle's pay button under the band of its rewards, tall enough for a legible price.
constexpr float BandBottom = 0.27f;
// The top of the pay button, 0.25, has to stay below BandBottom, 0.27, or it would overlap the
// rewards. In a 620 high entry the button is 0.23 * 620 = 142.6 high and the gap above it is 12.4.
constexpr Vector2 PayMin{0.32f, 0.02f}, PayMax{0.68f, 0.25f};
// The coin pack's count beside its bag ("x7000").
constexpr float PackAmountWidth = 300;

using ButtonWrapper = Utils::ComponentWrappers::ButtonWrapper;

// A row of the list: the list's column sets its width, the row keeps its height.
engine::GameObject& Row(engine::GameObject& content, const std::string& name, float height, engine::Color color) {
    // Both anchors are the same point, the parent's top left corner, so the row does not stretch
    // with its parent and its size comes from the size delta alone.
    auto& panel = Parts::Panel(content, name, {0, 1}, {0, 1}, color);
    // A row with a colour of its own is a light panel of that tint; a clear one stays clear.
    if (color.a > 0) Parts::Dress(panel, Common::UI::UiLook::Inset, Common::UI::UiLook::InsetBorder, color);
    // With the pivot on the top edge a row's height extends downwards from its place. The width is
    // left at 0 here because the list's column fills it in; a row put under a parent without such
    // a column would stay zero wide.
    auto* rect = panel.Object()->GetComponent<engine::RectTransform>();
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, height});
    return *panel.Object();
}

// Turns a row into a list item of the given type. The canvas group and the animation holder go on
// first, so both are already on the object when the item's own Reset runs. Reset is called by hand
// for components added here, and it runs before the caller has created the row's contents, so it
// cannot rely on them.
template <typename Item>
Item& AddItem(engine::GameObject& row) {
    auto& group = row.AddComponent<engine::ui::CanvasGroup>();
    (void)group;
    auto& holder = row.AddComponent<ShopAppearAnimHolder>();
    holder.Reset();
    auto& item = row.AddComponent<Item>();
    item.Reset();
    return item;
}

// Makes the text and returns a handle to it as a plain Text, the type the view fields store.
// Callers that need the wrapper itself, to change its rectangle or alignment, call FittedLabel
// directly.
TextHandle Label(engine::GameObject& parent, const std::string& name, Vector2 min, Vector2 max, float size,
                 engine::Color color = Brown) {
    return ShopWindowLook::FittedLabel(parent, name, min, max, size, color).HandleAs<engine::ui::Text>();
}

// Narrows the created button to a handle of the wrapper type that the items' BuyButton fields
// hold.
engine::Handle<BuyButtonWrapper> Buy(engine::GameObject& parent, const std::string& name, Vector2 min, Vector2 max) {
    return ShopWindowLook::BuyButton(parent, name, min, max).HandleAs<BuyButtonWrapper>();
}

// Makes the corner badges of an entry, one visual per label type, stacked over the same area at
// the row's top left. Both start hidden, and each is recorded with its type so that the right one
// can be found and shown; showing both would draw them on top of each other.
engine::Handle<ShopItemBadge> Badges(engine::GameObject& parent, const std::string& name) {
    auto& root = Parts::Child(parent, name + " Badges", {0.0f, 0.78f}, {0.3f, 1.0f});
    auto& badges = root.AddComponent<ShopItemBadge>();
    for (auto [type, color] : {std::pair{Core::Config::LabelType::BestValue, engine::Color{0.90f, 0.20f, 0.22f, 1}},
                               std::pair{Core::Config::LabelType::MostPopular, engine::Color{0.20f, 0.55f, 0.85f, 1}}}) {
        // The number in the object's name is the label type's enum value, which keeps the two
        // names distinct.
        auto& visual = Parts::Panel(root, name + " Badge " + std::to_string(static_cast<int>(type)), {0, 0}, {1, 1}, color);
        Parts::Dress(visual, Common::UI::UiLook::ButtonFor(color), Common::UI::UiLook::ButtonBorder);
        ShopItemBadge::BadgeType entry;
        entry.LabelType = type;
        entry.BadgeVisual = visual.Object()->GetHandle();
        entry.BadgeText = Label(*visual.Object(), name + " Badge Text", {0.05f, 0.05f}, {0.95f, 0.95f}, 80, ShopWindowLook::White);
        visual.Object()->SetActive(false);
        badges.ItemBadges.push_back(entry);
    }
    return badges.HandleAs<ShopItemBadge>();
}

// A row of three booster icons over [min, max] of the preset.
BoosterIconInitializer& IconRow(engine::GameObject& preset, const std::string& name, Vector2 min, Vector2 max,
                                BoostersPreset& entry) {
    // Builds three equal cells with a margin of 0.02 on each side. For i = 1 the icon runs from
    // 0.333 + 0.02 = 0.353 to 0.667 - 0.02 = 0.647 of the row's width. The icons start hidden and
    // are also appended to the preset's own list, so the order in which rows are made decides
    // their indices there.
    auto& row = Parts::Child(preset, name, min, max);
    auto& initializer = row.AddComponent<BoosterIconInitializer>();
    for (int i = 0; i < 3; ++i) {
        const float w = 1.0f / 3.0f;
        auto& icon = ShopWindowLook::BoosterIcon(row, name + " " + std::to_string(i), {w * static_cast<float>(i) + 0.02f, 0.05f},
                                                 {w * static_cast<float>(i + 1) - 0.02f, 0.95f});
        icon.Object()->SetActive(false);
        entry.BoosterIcons.push_back(icon.HandleAs<BundleBoosterView>());
    }
    // Runs after the loop, when the three icons already exist under the row; called earlier it
    // would find an empty row.
    initializer.Collect();
    initializer.ShopIconsBoosterSprites = OfferArt::BoosterSprites();
    return initializer;
}

// The many-boosters preset, a row per kind: the boosters taken before a level, those used in a
// level (a single one drawn large across its row) and those offered after it.
BoostersPreset TypedPreset(engine::GameObject& root, const std::string& name) {
    // The three IconRow calls share one entry, so its BoosterIcons end up with nine icons in call
    // order: 0 to 2 for the top row, 3 to 5 for the middle one and 6 to 8 for the bottom one.
    // Reordering the calls would change those indices. The large icon is not part of that list.
    auto& preset = Parts::Child(root, name + " Boosters Typed", {0, 0}, {1, 1});
    BoostersPreset entry;
    entry.PresetObjects = preset.GetHandle();
    auto& grid = preset.AddComponent<TypedBoosterGrid>();
    constexpr float Third = 1.0f / 3.0f;
    auto& preLevel = IconRow(preset, name + " Boosters PreLevel", {0, 2 * Third}, {1, 1}, entry);
    auto& inLevel = IconRow(preset, name + " Boosters InLevel", {0, Third}, {1, 2 * Third}, entry);
    auto& postLevel = IconRow(preset, name + " Boosters PostLevel", {0, 0}, {1, Third}, entry);
    // Covers exactly the same third as the in-level row, since the large icon takes the place of
    // the three small ones there. Its object starts hidden, so the two do not show together at the
    // beginning.
    auto& single = Parts::Child(preset, name + " Boosters InLevel Single", {0, Third}, {1, 2 * Third});
    auto& six = single.AddComponent<BoosterIcon6ImagesInitializer>();
    // The single-icon initializer wraps the ordinary in-level one. That is why the table below
    // registers this wrapper for the InLevel category, not the row's initializer, which is reached
    // through it.
    six.InnerInitializer = inLevel.HandleAs<BoosterIconInitializer>();
    auto& big = ShopWindowLook::BoosterIcon(single, name + " Boosters InLevel Big", {0.3f, 0.02f}, {0.7f, 0.98f});
    big.Object()->SetActive(false);
    six.BigBoosterView = big.HandleAs<BundleBoosterView>();
    using Common::Enum::BoosterCategory;
    grid.BoosterInitializerEntries = {{preLevel.HandleAs<BoosterIconInitializerBase>(), BoosterCategory::PreLevel},
                                      {six.HandleAs<BoosterIconInitializerBase>(), BoosterCategory::InLevel},
                                      {postLevel.HandleAs<BoosterIconInitializerBase>(), BoosterCategory::PostLevel}};
    entry.grid = grid.HandleAs<TypedBoosterGrid>();
    preset.SetActive(false);
    return entry;
}

// Makes one preset for each count from 1 to 4 and then the typed one, all filling the same area
// and all hidden until one is chosen. The order matters to whoever indexes the list: preset n - 1
// has n icons, and index 4 is the typed preset.
engine::Handle<BoostersGrid> Boosters(engine::GameObject& parent, const std::string& name, Vector2 min, Vector2 max) {
    auto& root = Parts::Child(parent, name + " Boosters", min, max);
    auto& grid = root.AddComponent<BoostersGrid>();
    grid.BoosterSprites = OfferArt::BoosterSprites();
    for (int count : {1, 2, 3, 4}) {
        auto& preset = Parts::Child(root, name + " Boosters " + std::to_string(count), {0, 0}, {1, 1});
        BoostersPreset entry;
        entry.PresetObjects = preset.GetHandle();
        for (int i = 0; i < count; ++i) {
            // The width is split evenly by the preset's count. With four icons w is 0.25, so icon
            // 1 spans 0.27 to 0.48; with a single icon it spans 0.02 to 0.98.
            const float w = 1.0f / static_cast<float>(count);
            auto& icon = ShopWindowLook::BoosterIcon(preset, name + " Booster " + std::to_string(i),
                                                     {w * static_cast<float>(i) + 0.02f, 0.05f},
                                                     {w * static_cast<float>(i + 1) - 0.02f, 0.95f});
            entry.BoosterIcons.push_back(icon.HandleAs<BundleBoosterView>());
        }
        // Hiding the preset's root is enough: its icons stay active themselves, so activating the
        // root shows them together. The typed preset differs, as its icons are hidden one by one
        // as well.
        preset.SetActive(false);
        grid.Presets.push_back(std::move(entry));
    }
    grid.Presets.push_back(TypedPreset(root, name));
    return grid.HandleAs<BoostersGrid>();
}

// The coins, boosters, lives and no-ads parts of a bundle, over the entry's middle band.
void FillBundle(BundleView& bundle, engine::GameObject& row, const std::string& name) {
    // Shared by bundles and sales, so a change here affects both. The middle band runs from
    // BandBottom to 0.76 and is split into three columns: coins from 0.02 to 0.26, boosters from
    // 0.28 to 0.72, and lives above no-ads from 0.74 to 0.98. A column that is widened must take
    // its space from its neighbour.
    bundle.BundleNameText = Label(row, name + " Name", {0.3f, 0.8f}, {0.98f, 0.98f}, 90);
    auto& coins = Parts::Panel(row, name + " Coins", {0.02f, BandBottom}, {0.26f, 0.76f}, ShopWindowLook::Slot);
    bundle.CurrencyBlock = coins.Object()->GetHandle();
    auto& coin = Parts::Panel(*coins.Object(), name + " Coins Mark", {0.25f, 0.4f}, {0.75f, 0.95f}, ShopWindowLook::Coins);
    coin.SetPreserveAspect(true);
    Common::UI::UiArtImage::Add(*coin.Object(), "Coin");
    bundle.CurrencyText = Label(*coins.Object(), name + " Coins Count", {0.05f, 0.02f}, {0.95f, 0.38f}, 90);
    bundle.Boosters = Boosters(row, name, {0.28f, BandBottom}, {0.72f, 0.76f});
    auto& extras = Parts::Child(row, name + " Extras", {0.74f, BandBottom}, {0.98f, 0.76f});
    // The block's handle covers lives and no-ads together, so the whole column can be switched off
    // apart from its two parts.
    bundle.AdditionalBlock = extras.GetHandle();
    bundle.LifeCounter = ShopWindowLook::Lives(extras, name + " Lives", {0, 0.5f}, {1, 1}).HandleAs<LifeCounter>();
    bundle.NoAdsBundleView = ShopWindowLook::NoAds(extras, name + " NoAds", {0, 0}, {1, 0.48f}).HandleAs<NoAdsBundleView>();
    bundle.ItemBadge = Badges(row, name);
    bundle.SaleDiscountBadgeView =
        ShopWindowLook::DiscountBadge(row, {0.8f, 0.78f}, {1.0f, 1.0f}).HandleAs<SaleWindowBadgeView>();
}

// Used for the hidden template and for every bundle entry in the list; only the parent passed in
// differs.
BundleView& MakeBundle(engine::GameObject& content) {
    auto& row = Row(content, "Shop Bundle", EntryHeight, EntryColor);
    auto& bundle = AddItem<BundleView>(row);
    FillBundle(bundle, row, "Shop Bundle");
    bundle.BuyButton = Buy(row, "Shop Bundle Buy", PayMin, PayMax);
    return bundle;
}

// Both kinds of sale come from here. The flag changes the object names and isSoftOnly, while the
// layout is identical.
SaleView& MakeSale(engine::GameObject& content, bool softOnly) {
    const std::string name = softOnly ? "Shop Coins Sale" : "Shop Sale";
    auto& row = Row(content, name, EntryHeight, SaleColor);
    auto& sale = AddItem<SaleView>(row);
    sale.isSoftOnly = softOnly;
    // Created before the other contents, so that it precedes them among the row's children. It
    // covers the whole row, hence it is taken out of raycasts and does not catch touches meant for
    // the buttons or the scroll list.
    auto& background = Parts::Panel(row, name + " Background", {0, 0}, {1, 1}, SaleColor);
    background.SetRaycastTarget(false);
    sale.SaleBackground = background.HandleAs<engine::ui::Image>();
    FillBundle(sale, row, name);
    // FillBundle has just set CurrencyBlock, so this has to come after it. The picture goes inside
    // the coins slot, over the same place as the coin mark and slightly larger, and leaves the
    // count below 0.38 uncovered.
    if (auto* coins = sale.CurrencyBlock.Get()) {
        auto& picture = Parts::Panel(*coins, name + " Coins Picture", {0.2f, 0.4f}, {0.8f, 0.98f}, ShopWindowLook::White);
        picture.SetPreserveAspect(true);
        sale.Coins = picture.HandleAs<engine::ui::Image>();
    }
    auto& timer = Parts::Panel(row, name + " Timer", {0.02f, 0.8f}, {0.28f, 0.98f}, {0.16f, 0.20f, 0.36f, 0.85f});
    auto& timerText = ShopWindowLook::FittedLabel(*timer.Object(), name + " Timer Text", {0.05f, 0}, {0.95f, 1}, 70, ShopWindowLook::White);
    auto& saleTimer = timer.Object()->AddComponent<SaleTimer>();
    saleTimer.TimerText = timerText.HandleAs<engine::ui::Text>();
    sale.Timer = saleTimer.HandleAs<SaleTimer>();

    // The four ways to pay, by purchase, ad, free or coins, share one rectangle, so one of them
    // should be active at a time. The purchase button is left active and the other three are
    // hidden once they are built.
    const Vector2 min = PayMin, max = PayMax;
    sale.BuyButton = Buy(row, name + " Buy", min, max);
    auto& ad = Parts::Button(row, name + " Ad", min, max, ShopWindowLook::Ads, {});
    auto& adView = ad.Object()->AddComponent<BundleAdButtonView>();
    adView.AdButton = ad.HandleAs<ButtonWrapper>();
    // The button is a short strip: the ads still to watch and their bar side by side, each its full height.
    adView.SingleAdState = Label(*ad.Object(), name + " Ad One", {0.05f, 0.1f}, {0.95f, 0.9f}, 80, ShopWindowLook::White);
    adView.MultipleAdState = Label(*ad.Object(), name + " Ad Several", {0.04f, 0.08f}, {0.52f, 0.92f}, 80, ShopWindowLook::White);
    auto& frame = Parts::BarBack(*ad.Object(), name + " Ad Progress", {0.54f, 0.14f}, {0.96f, 0.86f}, {0.10f, 0.22f, 0.45f, 1});
    auto& fill = Parts::Panel(*frame.Object(), name + " Ad Progress Fill", {0, 0}, {1, 1}, {0.98f, 0.80f, 0.25f, 1});
    // A filled image keeps its full rectangle and draws a fraction of it, so progress is shown by
    // changing the fill amount and not by resizing the bar.
    fill.SetType(engine::ui::Image::Type::Filled);
    fill.SetFillMethod(engine::ui::FillMethod::Horizontal);
    adView.ProgressBar = fill.HandleAs<engine::ui::Image>();
    // The progress text is a child of the bar's frame and is made after the fill, so it covers the
    // full bar whatever part of it is filled.
    adView.ProgressText = Label(*frame.Object(), name + " Ad Progress Text", {0, 0}, {1, 1}, 80, ShopWindowLook::White);
    sale.AdButton = adView.HandleAs<BundleAdButtonView>();
    auto& free = Parts::Button(row, name + " Free", min, max, ShopWindowLook::Free,
                               ShopUiParts::Translate("Windows.SaleWindow.Free"));
    auto& freeView = free.Object()->AddComponent<BundleFreeButtonView>();
    freeView.Button = free.HandleAs<ButtonWrapper>();
    sale.FreeButton = freeView.HandleAs<BundleFreeButtonView>();
    auto& hard = Parts::Button(row, name + " Hard", min, max, ShopWindowLook::Coins, {});
    auto& hardView = hard.Object()->AddComponent<BundleHardButtonView>();
    hardView.Button = hard.HandleAs<ButtonWrapper>();
    hardView.PriceText = Label(*hard.Object(), name + " Hard Price", {0.1f, 0.1f}, {0.9f, 0.9f}, 90, ShopWindowLook::White);
    sale.HardButton = hardView.HandleAs<BundleHardButtonView>();
    // Hidden only after their views and labels are attached. The sale's view reaches the buttons
    // through the handles stored above, not by looking for active objects.
    for (auto* button : {ad.Object(), free.Object(), hard.Object()}) button->SetActive(false);
    // The no-ads mark in the corner, shown once a purchase leaves endless no-ads owned.
    auto& noAdsMark = Parts::Panel(row, name + " NoAds Owned", {0.86f, 0.8f}, {0.98f, 0.98f}, {0.85f, 0.25f, 0.25f, 1});
    auto& noAdsText = Parts::Label(*noAdsMark.Object(), name + " NoAds Owned Text", {0, 0}, {1, 1}, 70, "AD", ShopWindowLook::White);
    Common::UI::UiArtImage::Add(*noAdsMark.Object(), "Icon_NoAds", 0, 1, {noAdsText.Object()->GetHandle()});
    auto& noAdsView = noAdsMark.Object()->AddComponent<NoAdsView>();
    noAdsMark.Object()->SetActive(false);
    sale.NoAdsRoot = noAdsView.HandleAs<NoAdsView>();
    return sale;
}

// Lays the offer out from left to right as the no-ads mark, a plus and the coins. Each of the
// three has its own handle in the pack, so the plus and the coins can be hidden for an offer that
// gives no coins.
NoAdsPackView& MakeNoAdsPack(engine::GameObject& content) {
    auto& row = Row(content, "Shop NoAds", PackHeight, EntryColor);
    auto& pack = AddItem<NoAdsPackView>(row);
    auto& noAds = Parts::Panel(row, "Shop NoAds Mark", {0.04f, 0.15f}, {0.24f, 0.85f}, {0.85f, 0.25f, 0.25f, 1});
    auto& mark = Parts::Label(*noAds.Object(), "Shop NoAds Mark Text", {0, 0}, {1, 1}, 110, "AD", ShopWindowLook::White);
    Common::UI::UiArtImage::Add(*noAds.Object(), "Icon_NoAds", 0, 1, {mark.Object()->GetHandle()});
    pack.NoAdsReward = noAds.Object()->GetHandle();
    auto& plus = Parts::Label(row, "Shop NoAds Plus", {0.25f, 0.3f}, {0.31f, 0.7f}, 120, "+");
    pack.PlusIcon = plus.Object()->GetHandle();
    auto& reward = Parts::Panel(row, "Shop NoAds Reward", {0.32f, 0.15f}, {0.5f, 0.85f}, ShopWindowLook::Slot);
    pack.Reward = reward.Object()->GetHandle();
    pack.CurrencyText = Label(*reward.Object(), "Shop NoAds Coins", {0.05f, 0.1f}, {0.95f, 0.9f}, 90);
    Parts::Label(row, "Shop NoAds Caption", {0.5f, 0.55f}, {0.98f, 0.95f}, 90, ShopUiParts::Translate("Windows.SaleWindow.NoAds"));
    pack.BuyButton = Buy(row, "Shop NoAds Buy", {0.56f, 0.08f}, {0.92f, 0.5f});
    return pack;
}

std::shared_ptr<const ShopSpriteSetup> PackPictures() {
    // The static makes the pictures once, on the first call, and every later pack shares the same
    // set.
    static const auto setup = [] {
        auto pictures = std::make_shared<ShopSpriteSetup>();
        const engine::Color gold{0.98f, 0.78f, 0.16f, 1}, back{1, 1, 1, 0.5f};
        // Drawn at the size they show in the list: a bigger pack, a bigger coin.
        int size = 200;
        for (const char* name : {"coins_small", "coins_medium", "coins_large"}) {
            // The front discs come out at 200, 250 and 300 as the size grows by 50 each round,
            // while the back discs are all 320 and so are larger than any front one.
            pictures->ShopPackIcons.Icons.push_back({name, OfferArt::Disc(std::string("shop_") + name, gold, size),
                                               OfferArt::Disc(std::string("shop_back_") + name, back, 320)});
            size += 50;
        }
        return pictures;
    }();
    return setup;
}

// The pictures may be null, in which case the drawn discs are used. The pointer is taken by value
// so that it can be moved into the view at the end.
ShopCurrencyPackView& MakeCurrencyPack(engine::GameObject& content, std::shared_ptr<const ShopSpriteSetup> pictures) {
    auto& row = Row(content, "Shop Pack", PackHeight, EntryColor);
    auto& pack = AddItem<ShopCurrencyPackView>(row);
    auto& block = Parts::Child(row, "Shop Pack Picture", {0.04f, 0.08f}, {0.30f, 0.92f});
    auto& view = block.AddComponent<PurchaseView>();
    auto& backImage = Parts::Panel(block, "Shop Pack Back", {0, 0}, {1, 1}, ShopWindowLook::White);
    backImage.SetPreserveAspect(true);
    // Disables just the image component; the object stays active, and the view can turn the
    // picture on through its handle.
    backImage.SetEnabled(false);
    view.Back = backImage.HandleAs<engine::ui::Image>();
    // The bag keeps the size it was drawn at (a bigger pack, a bigger bag) and its count stands
    // at its right, vertically centred, so that the largest bag's count does not cover it.
    auto& item = Parts::Panel(block, "Shop Pack Item", {0.4f, 0.5f}, {0.4f, 0.5f}, ShopWindowLook::White);
    view.Item = item.HandleAs<engine::ui::Image>();
    // The count is a child of the bag, anchored to the middle of its right edge, so it moves along
    // when the bag's size changes. Its pivot is on its own left edge, so the offset of 20 is the
    // gap between them: beside a bag 200 wide the text starts 220 from the bag's left edge, beside
    // one 300 wide at 320.
    auto& amount = ShopWindowLook::FittedLabel(*item.Object(), "Shop Pack Amount", {1, 0.5f}, {1, 0.5f}, 80, Brown);
    auto* amountRect = amount.Object()->GetComponent<engine::RectTransform>();
    amountRect->SetPivot({0, 0.5f});
    amountRect->SetSizeDelta({PackAmountWidth, 120});
    amountRect->SetAnchoredPosition({20, 0});
    // Left alignment keeps short counts next to the bag; centred in a box 300 wide, they would
    // drift away from it.
    amount.Label().EditSettings().hAlign = engine::render::HorizontalAlign::Left;
    view.AmountText = amount.HandleAs<engine::ui::Text>();
    // The argument is moved from here, so it must not be read after this line.
    view.ShopSpriteSetup = pictures ? std::move(pictures) : PackPictures();
    pack.ViewBlock = view.HandleAs<PurchaseView>();
    pack.PackTitle = Label(row, "Shop Pack Title", {0.32f, 0.3f}, {0.62f, 0.7f}, 120);
    auto& noAds = Parts::Panel(row, "Shop Pack NoAds", {0.62f, 0.6f}, {0.7f, 0.92f}, {0.85f, 0.25f, 0.25f, 1});
    pack.NoAdsIcon = noAds.Object()->GetHandle();
    noAds.Object()->SetActive(false);
    pack.ItemBadge = Badges(row, "Shop Pack");
    pack.SaleDiscountBadgeView =
        ShopWindowLook::DiscountBadge(row, {0.8f, 0.72f}, {1.0f, 1.0f}).HandleAs<SaleWindowBadgeView>();
    pack.BuyButton = Buy(row, "Shop Pack Buy", {0.7f, 0.12f}, {0.97f, 0.6f});
    return pack;
}

// A slide leaves the lowest 0.14 of the carousel row free for the page dots, whose strip ends at
// 0.12. At a height of 720 the slide begins 100.8 above the bottom and the dots reach 86.4.
engine::GameObject& Slide(engine::GameObject& parent, const std::string& name, engine::Color color) {
    auto& panel = Parts::Panel(parent, name, {0, 0.14f}, {1, 1}, color);
    return *panel.Object();
}

// The chest a chest slide gives, drawn at the slide's left under its title.
void Chest(engine::GameObject& slide, const std::string& name) {
    auto& chest = Parts::Panel(slide, name, {0.03f, 0.04f}, {0.27f, 0.72f}, {0, 0, 0, 0});
    chest.SetRaycastTarget(false);
    Common::UI::UiArtImage::Add(*chest.Object(), "Shop_SponsorChest");
}

// Builds the page view, the dots and the three slides. The slides are children of the carousel's
// row, beside the pages object and not inside it.
void MakeCarousel(ShopWindow& window, engine::GameObject& content) {
    auto& row = Row(content, "Shop Carousel", CarouselHeight, {0, 0, 0, 0});
    auto& carousel = AddItem<ShopCarousel>(row);
    auto& pages = Parts::Child(row, "Shop Carousel Pages", {0, 0}, {1, 1});
    // A sideways list in the shop's vertical one: first on the object, so that the page view
    // knows where a drag went when it hears of it.
    auto& nested = pages.AddComponent<Common::UI::NestedScrollView>();
    nested.SetHorizontal(true);
    nested.SetVertical(false);
    auto& view = pages.AddComponent<ShopPageView>();
    view.NestedScroll = nested.HandleAs<Common::UI::NestedScrollView>();
    // The strip holds a single dot with its attention mark, and the page view is given the strip,
    // not the dot.
    auto& strip = Parts::Child(row, "Shop Carousel Dots", {0.3f, 0}, {0.7f, 0.12f});
    auto& dot = Parts::Panel(strip, "Shop Carousel Dot", {0.45f, 0.1f}, {0.55f, 0.9f}, ShopWindowLook::White);
    Common::UI::UiArtImage::Add(*dot.Object(), ShopPageView::DotPicture);
    // The mark reaches 0.3 beyond the dot on every side, which makes it 1.6 times the dot's size.
    // It is excluded from raycasts so that this overhang takes no touches, and it starts hidden.
    auto& mark = Parts::Panel(*dot.Object(), "Shop Carousel Dot Attention", {-0.3f, -0.3f}, {1.3f, 1.3f},
                              {1.0f, 0.85f, 0.2f, 1});
    mark.SetRaycastTarget(false);
    Common::UI::UiArtImage::Add(*mark.Object(), ShopPageView::DotAttentionPicture);
    auto& attention = mark.Object()->AddComponent<SlideAttentionView>();
    attention.Icon = mark.HandleAs<engine::ui::Image>();
    mark.Object()->SetActive(false);
    view.Pagination = strip.GetHandle();

    auto& freebie = Slide(row, "Shop Freebie", CarouselColor);
    auto& freebieSlide = freebie.AddComponent<FreebieSlide>();
    Chest(freebie, "Shop Freebie Chest");
    Parts::Label(freebie, "Shop Freebie Title", {0.05f, 0.55f}, {0.95f, 0.95f}, 120,
                 ShopUiParts::Translate("Windows.ShopWindow.Carousel.Freebie"), ShopWindowLook::White);
    // The claim button and the timer panel below occupy the same rectangle, and both are left
    // active here; the slide receives both handles so that it can show one in place of the other.
    auto& claim = Parts::Button(freebie, "Shop Freebie Claim", {0.3f, 0.08f}, {0.7f, 0.45f}, ShopWindowLook::Money,
                                ShopUiParts::Translate("Windows.ShopWindow.Carousel.Claim"));
    freebieSlide.GetItButton = claim.HandleAs<ButtonWrapper>();
    auto& timer = Parts::Panel(freebie, "Shop Freebie Timer", {0.3f, 0.08f}, {0.7f, 0.45f}, {0.16f, 0.20f, 0.36f, 0.85f});
    freebieSlide.TimerRoot = timer.Object()->GetHandle();
    freebieSlide.TimerText = Label(*timer.Object(), "Shop Freebie Timer Text", {0.05f, 0}, {0.95f, 1}, 90, ShopWindowLook::White);

    auto& offerwall = Slide(row, "Shop Offerwall", {0.30f, 0.62f, 0.45f, 1});
    auto& offerwallSlide = offerwall.AddComponent<OfferwallSlide>();
    Parts::Label(offerwall, "Shop Offerwall Title", {0.05f, 0.55f}, {0.95f, 0.95f}, 120,
                 ShopUiParts::Translate("Windows.ShopWindow.Carousel.Offerwall"), ShopWindowLook::White);
    offerwallSlide.ShowOfferwallButton = Parts::Button(offerwall, "Shop Offerwall Open", {0.3f, 0.08f}, {0.7f, 0.45f},
                                                       ShopWindowLook::Coins,
                                                       ShopUiParts::Translate("Windows.ShopWindow.Carousel.Open"))
                                             .HandleAs<ButtonWrapper>();

    auto& sponsor = Slide(row, "Shop Sponsor", {0.62f, 0.36f, 0.80f, 1});
    auto& sponsorSlide = sponsor.AddComponent<SponsorChestSlide>();
    Chest(sponsor, "Shop Sponsor Chest");
    Parts::Label(sponsor, "Shop Sponsor Title", {0.05f, 0.7f}, {0.95f, 0.97f}, 110,
                 ShopUiParts::Translate("Windows.ShopWindow.Carousel.SponsorChest"), ShopWindowLook::White);
    for (int i = 0; i < 3; ++i) {
        // Right of the chest.
        const float left = 0.3f + 0.23f * static_cast<float>(i);
        // Each reward is 0.21 wide and they are 0.23 apart, which leaves gaps of 0.02. The three
        // start at 0.3, 0.53 and 0.76, so the last ends at 0.97, and the first clears the chest,
        // which ends at 0.27.
        auto& reward = Parts::Panel(sponsor, "Shop Sponsor Reward " + std::to_string(i), {left, 0.44f}, {left + 0.21f, 0.7f},
                                    {0, 0, 0, 0});
        auto& view = reward.Object()->AddComponent<Economy::UI::Rewards::SponsorRewardItemView>();
        auto& icon = Parts::Panel(*reward.Object(), "Icon", {0.05f, 0.05f}, {0.5f, 0.95f}, engine::Color::White());
        icon.SetPreserveAspect(true);
        view.Icon = icon.HandleAs<engine::ui::Image>();
        view.CounterText = Label(*reward.Object(), "Count", {0.5f, 0.05f}, {1, 0.95f}, 90, ShopWindowLook::White);
        view.BoosterEntries = Economy::UI::Rewards::SponsorRewardItemView::DefaultBoosterEntries();
        sponsorSlide.Views.push_back(view.HandleAs<Economy::UI::Rewards::SponsorRewardItemView>());
    }
    sponsorSlide.AdButton = Parts::Button(sponsor, "Shop Sponsor Watch", {0.3f, 0.06f}, {0.7f, 0.42f}, ShopWindowLook::Ads,
                                          ShopUiParts::Translate("Windows.ShopWindow.Carousel.Watch"))
                                .HandleAs<ButtonWrapper>();
    // As on the freebie slide, the timer takes the same rectangle as the button it stands in for.
    auto& cooldown = Parts::Panel(sponsor, "Shop Sponsor Timer", {0.3f, 0.06f}, {0.7f, 0.42f}, {0.16f, 0.20f, 0.36f, 0.85f});
    sponsorSlide.TimerRoot = cooldown.Object()->GetHandle();
    sponsorSlide.TimerText = Label(*cooldown.Object(), "Shop Sponsor Timer Text", {0.05f, 0}, {0.95f, 1}, 90, ShopWindowLook::White);

    // AddItem already called Reset when the row was still empty. It is called again here because
    // the pages, dots and slides now exist, so anything Reset looks up under the row can be found.
    // New slides should be added above this line.
    carousel.Reset();
    // One slide shows at a time, those the carousel's configuration names: none until it has read it.
    for (auto* slide : {&freebie, &offerwall, &sponsor}) slide->SetActive(false);
    window.ShopCarousel = carousel.HandleAs<ShopCarousel>();
}

// Makes a header row that starts hidden, so a section without offers shows no title and takes no
// space in the column. The returned handle is what the window uses to show and place it.
ObjectHandle SectionHeader(engine::GameObject& content, const std::string& name, const std::string& textId) {
    auto& row = Row(content, name, HeaderHeight, {0, 0, 0, 0});
    // The row is a panel, so it has an image even with a clear colour; raycasts are turned off on
    // it so that an invisible strip does not take touches.
    row.GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    Label(row, name + " Text", {0.02f, 0.05f}, {0.98f, 0.95f}, 110).Get()->SetText(ShopUiParts::Translate(textId));
    row.SetActive(false);
    return row.GetHandle();
}

}  // namespace

// Fills in the window's handles and makers, so it has to run before the window shows its items.
// PackIcons is the exception: it is read here, and must already be set if pictures other than the
// drawn discs are wanted.
void ShopWindowLayout::Build(ShopWindow& window) {
    auto& self = Parts::PrepareWindow(window);
    auto& cardObject = *Parts::Card(self, "ShopWindow Card", {0.2f, 0.03f}, {0.8f, 0.97f}, ShopWindowLook::Card).Object();
    auto& titleBar = *Parts::TitleBar(cardObject, "ShopWindow TitleBar", {0, 0.91f}, {1, 1}, ShopWindowLook::Title).Object();
    ShopWindowLook::FittedLabel(titleBar, "ShopWindow Title", {0.3f, 0.05f}, {0.7f, 0.95f}, 130, ShopWindowLook::White)
        .SetText(ShopUiParts::Translate("Windows.ShopWindow.Title"));
    auto& close = Parts::CloseButton(titleBar, "ShopWindow Close", {0.9f, 0.1f}, {0.99f, 0.9f});
    // A window may have no controller; the close button is then still built, but nothing is told
    // that it hides the window.
    if (auto* controller = window.Controller())
        controller->HideButton = close.HandleAs<ButtonWrapper>();
    window.SoftCurrencyUI =
        ShopWindowLook::CoinsCounter(titleBar, {0.01f, 0.1f}, {0.28f, 0.9f}).HandleAs<Meta::Hud::CurrencyUI>();
    // The mark of rouble payments, beside the close button while they go through YooKassa.
    auto& yooMoney = Parts::Child(titleBar, "ShopWindow YooMoney", {0.72f, 0.2f}, {0.88f, 0.8f});
    auto& yooMoneyMark = Parts::Panel(yooMoney, "ShopWindow YooMoney Mark", {0, 0}, {1, 1}, {0.20f, 0.22f, 0.30f, 1});
    yooMoneyMark.SetRaycastTarget(false);
    ShopWindowLook::FittedLabel(*yooMoneyMark.Object(), "ShopWindow YooMoney Text", {0.05f, 0.05f}, {0.95f, 0.95f}, 70,
                                ShopWindowLook::White)
        .SetText("YooKassa");
    // The mark is hidden while its parent, which carries the label component, stays active. Hiding
    // the parent instead would switch off the component together with the mark.
    yooMoneyMark.Object()->SetActive(false);
    auto& yooMoneyLabel = yooMoney.AddComponent<YooMoneyLabel>();
    // Called after the mark has been created, so that the component can find it under its object.
    yooMoneyLabel.Reset();

    auto& viewport = Parts::Child(cardObject, "ShopWindow Scroll", {0.02f, 0.01f}, {0.98f, 0.9f});
    // Clips the rows to the viewport; without it the part of the list scrolled out would be drawn
    // over the title bar and beyond the card.
    viewport.AddComponent<engine::ui::RectMask2D>();
    auto& scroll = viewport.AddComponent<engine::ui::ScrollRect>();
    // Sideways movement is off, as that direction belongs to the carousel, and clamping stops the
    // list at its ends with no overshoot.
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
    // The content is anchored to the viewport's top edge at full width, and its pivot is on its
    // own top edge, so added rows extend it downwards and the top of the list stays in place.
    auto& content = Parts::Child(viewport, "ShopWindow Content", {0, 1}, {1, 1});
    auto* contentRect = content.GetComponent<engine::RectTransform>();
    contentRect->SetPivot({0.5f, 1});
    auto& column = content.AddComponent<engine::ui::VerticalLayoutGroup>();
    // The column neither sets nor stretches the rows' heights, so each keeps the one given by Row.
    // A carousel, one header and two bundles take 720 + 180 + 620 + 620, plus three gaps of 40 and
    // 60 of padding, which is 2320 in all.
    column.SetChildControlHeight(false);
    column.SetChildForceExpandHeight(false);
    column.SetSpacing(40);
    column.SetPadding({30, 30, 30, 30});
    // Makes the content as high as its rows need. The scroll rect takes its range from that
    // height, so without the fitter the list could not scroll to its end.
    content.AddComponent<engine::ui::ContentSizeFitter>().SetVerticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetContent(contentRect);
    window.ScrollView = scroll.HandleAs<engine::ui::ScrollRect>();

    // The order of these calls is the order of the children in the column: carousel, sales,
    // bundles, money. The carousel is part of the list and scrolls away with it.
    MakeCarousel(window, content);
    window.SaleSection = SectionHeader(content, "ShopWindow Sales Header", "Windows.ShopWindow.Sections.Sales");
    window.BundlesSection = SectionHeader(content, "ShopWindow Bundles Header", "Windows.ShopWindow.Sections.Bundles");
    window.MoneySection = SectionHeader(content, "ShopWindow Money Header", "Windows.ShopWindow.Sections.Money");

    // The templates stay hidden outside the list; each one's maker builds the list's entries.
    auto& templates = Parts::Child(self, "ShopWindow Templates", {0, 0}, {1, 1});
    // Real objects, not just descriptions: their addresses serve as the keys of the window's maker
    // and item maps. They must therefore live as long as the window uses those maps.
    auto& bundle = MakeBundle(templates);
    auto& sale = MakeSale(templates, false);
    auto& softSale = MakeSale(templates, true);
    auto& noAds = MakeNoAdsPack(templates);
    auto& pack = MakeCurrencyPack(templates, window.PackIcons);
    window.BundleTemplate = bundle.HandleAs<BundleView>();
    window.SaleTemplate = sale.HandleAs<SaleView>();
    window.SaleSoftOnlyTemplate = softSale.HandleAs<SaleView>();
    window.NoAdsOfferTemplate = noAds.HandleAs<NoAdsPackView>();
    window.SoftCurrencyPackTemplate = pack.HandleAs<ShopCurrencyPackView>();
    // The maker ignores the template's state and builds a new entry under the given parent, so a
    // change made to a template at run time does not reach the entries. The two sale templates
    // have the same type and are told apart by address alone, which is why each needs a maker of
    // its own.
    window.SetItemMaker(&bundle, [](engine::GameObject& parent) -> BaseShopItem& { return MakeBundle(parent); });
    window.SetItemMaker(&sale, [](engine::GameObject& parent) -> BaseShopItem& { return MakeSale(parent, false); });
    window.SetItemMaker(&softSale, [](engine::GameObject& parent) -> BaseShopItem& { return MakeSale(parent, true); });
    window.SetItemMaker(&noAds, [](engine::GameObject& parent) -> BaseShopItem& { return MakeNoAdsPack(parent); });
    // The lambda keeps its own shared pointer to the pictures, so they outlive this call.
    // Assigning another set to PackIcons afterwards does not affect packs made later.
    window.SetItemMaker(&pack, [pictures = window.PackIcons](engine::GameObject& parent) -> BaseShopItem& {
        return MakeCurrencyPack(parent, pictures);
    });
    // One switch on the common parent hides the five templates. Their own active flags are
    // untouched, and entries made under the list's content are not affected.
    templates.SetActive(false);

    // Placed on the window itself, outside both the card and the hidden templates, and created
    // last so that it comes after them among the window's children.
    window.LoadingAnim = ShopWindowLook::Loading(self).HandleAs<Common::UI::LoadingAnim>();
}

}  // namespace Dozered::Shop::UI
