/*
 * Builds the sale window's object tree in code and points the window's handles at the parts it
 * makes. Build lays out one card from the title bar down to the pay buttons, with helpers for the
 * templates and for the ad and coin buttons. Each pair of corners gives a part's lower left and
 * upper right as fractions of its parent. The templates, the pay buttons and the one-time mark
 * start inactive, so the window has to turn on what an offer needs. PlaceButtons then shares the
 * button row among the buttons it is given.
 */
#include "shop/ui/sale/SaleWindowLayout.h"

#include <string>

#include "economy/ui/boosters/EndlessBoosterTimer.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/hud/CurrencyUI.h"
#include "shop/ui/ShopWindowLook.h"
#include "shop/ui/sale/OfferTemplates.h"
#include "shop/ui/sale/SaleWindow.h"
#include "shop/ui/sale/SaleWindowBadgeView.h"
#include "shop/ui/views/LifeCounter.h"
#include "shop/ui/views/NoAdsBundleView.h"
#include "shop/ui/views/OfferArt.h"
#include "ui/common/art/UiArt.h"
#include "ui/common/widgets/LoadingAnim.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowParts.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Shop::UI {

namespace Parts = Common::UI::Parts;
using engine::Vector2;

namespace {

// Both edges are fractions of the card's height; the remaining-purchases text starts at 0.22, so a
// higher top edge would run into it.
constexpr float ButtonRowBottom = 0.04f;
constexpr float ButtonRowTop = 0.21f;

// Presets of `counts` icons, in rows of at most three, all over `area`.
std::vector<OfferPreset> BuildPresets(engine::GameObject& area, const std::string& name, std::initializer_list<int> counts) {
    // The grid fills from the top left, with each cell inset by 8% of its width and 6% of its
    // height per side. Six icons give two rows of three: icon 4 lands in row 1, column 1, from
    // about (0.36, 0.03) to (0.64, 0.47). Five would leave the second row one short, and seven
    // would already make rows of four.
    std::vector<OfferPreset> presets;
    for (int count : counts) {
        auto& root = Parts::Child(area, name + " Preset " + std::to_string(count), {0, 0}, {1, 1});
        OfferPreset preset;
        preset.PresetObjects = root.GetHandle();
        const int rows = count > 3 ? 2 : 1;
        const int perRow = (count + rows - 1) / rows;
        for (int i = 0; i < count; ++i) {
            const int row = i / perRow, column = i % perRow;
            const float w = 1.0f / static_cast<float>(perRow), h = 1.0f / static_cast<float>(rows);
            const Vector2 min{w * static_cast<float>(column) + w * 0.08f, 1 - h * static_cast<float>(row + 1) + h * 0.06f};
            const Vector2 max{w * static_cast<float>(column + 1) - w * 0.08f, 1 - h * static_cast<float>(row) - h * 0.06f};
            auto& icon = ShopWindowLook::BoosterIcon(root, name + " Booster " + std::to_string(count) + "." + std::to_string(i),
                                                     min, max);
            preset.BoosterIcons.push_back(icon.HandleAs<BundleBoosterView>());
        }
        // The presets cover the same area, so two active ones would draw over each other; all of
        // them start hidden.
        root.SetActive(false);
        presets.push_back(std::move(preset));
    }
    return presets;
}

// The parts every template has: header, presets, lives, no-ads and the endless timer.
void BuildCommon(OfferTemplateBase& offer, engine::GameObject& root, const std::string& name, Vector2 presetsMin,
                 Vector2 presetsMax, std::initializer_list<int> counts) {
    // The header keeps to the top band from 0.86 up, because the callers end their presets at
    // 0.84.
    auto& header = ShopWindowLook::FittedLabel(root, name + " Header", {0.05f, 0.86f}, {0.95f, 1.0f}, 70,
                                               {0.45f, 0.22f, 0.12f, 1});
    header.SetText(ShopUiParts::Translate("Windows.SaleWindow.RewardsHeader"));
    offer.RewardHeaderObject = header.Object()->GetHandle();
    auto& presets = Parts::Child(root, name + " Presets", presetsMin, presetsMax);
    offer.OfferPresets = BuildPresets(presets, name, counts);
    offer.BoosterSprites = OfferArt::BoosterSprites();
    // Lives, no-ads and the endless timer split the strip under the presets into 30%, 32% and 30%
    // of the presets' width, with 4% gaps. For Big, whose presets run from 0.36 to 0.98, lives end
    // at about 0.55, no-ads spans 0.57 to 0.77 and the timer starts at 0.79. Presets must stay
    // above 0.28 to clear them.
    offer.LifeCounterBlock = ShopWindowLook::Lives(root, name + " Lives", {presetsMin.x, 0.02f},
                                                   {presetsMin.x + (presetsMax.x - presetsMin.x) * 0.3f, 0.28f})
                                 .HandleAs<LifeCounter>();
    offer.noAdsBlock = ShopWindowLook::NoAds(root, name + " NoAds",
                                             {presetsMin.x + (presetsMax.x - presetsMin.x) * 0.34f, 0.02f},
                                             {presetsMin.x + (presetsMax.x - presetsMin.x) * 0.66f, 0.28f})
                           .HandleAs<NoAdsBundleView>();
    offer.Timer = ShopWindowLook::EndlessTimer(root, name + " Endless",
                                               {presetsMin.x + (presetsMax.x - presetsMin.x) * 0.70f, 0.06f},
                                               {presetsMax.x, 0.24f})
                      .HandleAs<Economy::Boosters::EndlessBoosterTimer>();
}

// The coin column ends at 0.32, left of presets that start at 0.36. Medium has no such column and
// spreads its presets wider.
OfferCoinsBlock BuildCoins(engine::GameObject& root, const std::string& name) {
    OfferCoinsBlock coins;
    auto& block = Parts::Panel(root, name + " Coins", {0.02f, 0.04f}, {0.32f, 0.84f}, ShopWindowLook::Slot);
    coins.CoinsBlock = block.Object()->GetHandle();
    coins.CoinsBackground = block.HandleAs<engine::ui::Image>();
    auto& picture = Parts::Panel(*block.Object(), name + " Coins Picture", {0.15f, 0.3f}, {0.85f, 0.95f}, ShopWindowLook::White);
    picture.SetPreserveAspect(true);
    coins.Coins = picture.HandleAs<engine::ui::Image>();
    coins.CurrencyText = ShopWindowLook::FittedLabel(*block.Object(), name + " Coins Count", {0.05f, 0.02f},
                                                     {0.95f, 0.3f}, 90, {0.45f, 0.22f, 0.12f, 1})
                             .HandleAs<engine::ui::Text>();
    block.Object()->SetActive(false);
    return coins;
}

// The three templates lie on top of each other over the whole area and all end up inactive, so
// exactly one should be turned on for an offer. The window holds them by their common base type,
// whichever kind they are.
void BuildTemplates(SaleWindow& window, engine::GameObject& area) {
    auto& big = Parts::Child(area, "SaleWindow Big", {0, 0}, {1, 1});
    auto& bigTemplate = big.AddComponent<BigOfferTemplate>();
    BuildCommon(bigTemplate, big, "Big", {0.36f, 0.30f}, {0.98f, 0.84f}, {1, 3, 6});
    bigTemplate.Coins = BuildCoins(big, "Big");
    window.BigTemplate = bigTemplate.HandleAs<OfferTemplateBase>();

    auto& medium = Parts::Child(area, "SaleWindow Medium", {0, 0}, {1, 1});
    auto& mediumTemplate = medium.AddComponent<MediumOfferTemplate>();
    BuildCommon(mediumTemplate, medium, "Medium", {0.08f, 0.30f}, {0.92f, 0.84f}, {3});
    window.MediumTemplate = mediumTemplate.HandleAs<OfferTemplateBase>();

    auto& small = Parts::Child(area, "SaleWindow Small", {0, 0}, {1, 1});
    auto& smallTemplate = small.AddComponent<SmallOfferTemplate>();
    // The usual contents sit in a block of their own while the no-ads view hangs directly under
    // the small template. The block can thus be hidden without taking along the no-ads view, whose
    // area overlaps the presets and the coin column.
    auto& defaultBlock = Parts::Child(small, "Small Default", {0, 0}, {1, 1});
    smallTemplate.DefaultBlockRoot = defaultBlock.GetHandle();
    BuildCommon(smallTemplate, defaultBlock, "Small", {0.36f, 0.30f}, {0.98f, 0.84f}, {1, 2});
    smallTemplate.Coins = BuildCoins(defaultBlock, "Small");
    smallTemplate.NoAdsOnlyView =
        ShopWindowLook::NoAds(small, "Small NoAdsOnly", {0.25f, 0.12f}, {0.75f, 0.84f}).HandleAs<NoAdsBundleView>();
    window.SmallTemplate = smallTemplate.HandleAs<OfferTemplateBase>();

    for (auto* root : {&big, &medium, &small}) root->SetActive(false);
}

engine::Handle<SaleAdButton> BuildAdButton(engine::GameObject& row) {
    auto& wrapper = Parts::Button(row, "SaleWindow Ad", {0.3f, 0}, {0.7f, 1}, ShopWindowLook::Ads, {});
    auto& object = *wrapper.Object();
    auto& ad = object.AddComponent<SaleAdButton>();
    ad.Button = wrapper.HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    const auto label = [&](engine::GameObject& parent, const std::string& name, Vector2 min, Vector2 max) {
        return ShopWindowLook::FittedLabel(parent, name, min, max, 70, ShopWindowLook::White).HandleAs<engine::ui::Text>();
    };
    // The three message roots share the upper band of the button, so only one may show at a time.
    // The multiplied one keeps its text left of 0.6 to leave room for the base and the multiplied
    // coin counts.
    auto& several = Parts::Child(object, "SaleWindow Ad Several", {0, 0.55f}, {1, 1});
    ad.MoreThanOneAdTextRoot = several.GetHandle();
    ad.MoreThanOneAdText = label(several, "SaleWindow Ad Several Text", {0.05f, 0}, {0.95f, 1});
    auto& one = Parts::Child(object, "SaleWindow Ad One", {0, 0.55f}, {1, 1});
    ad.OneAdRemainingRoot = one.GetHandle();
    ad.OneAdRemainingText = label(one, "SaleWindow Ad One Text", {0.05f, 0}, {0.95f, 1});
    auto& multiplied = Parts::Child(object, "SaleWindow Ad Multiplied", {0, 0.55f}, {1, 1});
    ad.OneAdRemainingWithMultiplierRoot = multiplied.GetHandle();
    ad.OneAdRemainingTextWithMultiplierText = label(multiplied, "SaleWindow Ad Multiplied Text", {0.05f, 0}, {0.6f, 1});
    ad.BaseSoftRewardText = label(multiplied, "SaleWindow Ad Base Coins", {0.6f, 0}, {0.78f, 1});
    ad.MultipliedSoftRewardText = label(multiplied, "SaleWindow Ad Multiplied Coins", {0.8f, 0}, {0.98f, 1});
    auto& frame = Parts::BarBack(object, "SaleWindow Ad Progress", {0.08f, 0.12f}, {0.92f, 0.45f}, {0.10f, 0.22f, 0.45f, 1});
    // Both horizontal anchors are 0, so the bar starts with no width, as for no progress.
    auto& fill = Parts::Panel(*frame.Object(), "SaleWindow Ad Progress Fill", {0, 0}, {0, 1}, {0.98f, 0.80f, 0.25f, 1});
    Parts::Dress(fill, Common::UI::UiLook::BarFill, Common::UI::UiLook::BarFillBorder);
    ad.ProgressBar = fill.HandleAs<engine::ui::Image>();
    ad.ProgressText = label(*frame.Object(), "SaleWindow Ad Progress Text", {0, 0}, {1, 1});
    object.SetActive(false);
    return ad.HandleAs<SaleAdButton>();
}

engine::Handle<SaleHardButton> BuildHardButton(engine::GameObject& row) {
    auto& wrapper = Parts::Button(row, "SaleWindow Coins", {0.3f, 0}, {0.7f, 1}, ShopWindowLook::Coins, {});
    auto& object = *wrapper.Object();
    auto& hard = object.AddComponent<SaleHardButton>();
    hard.Button = wrapper.HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    auto& coin = Parts::Panel(object, "SaleWindow Coins Mark", {0.08f, 0.2f}, {0.24f, 0.8f}, {0.99f, 0.90f, 0.40f, 1});
    Parts::Label(*coin.Object(), "SaleWindow Coins Mark Text", {0, 0}, {1, 1}, 70, "$", {0.45f, 0.30f, 0.05f, 1});
    hard.PriceText = ShopWindowLook::FittedLabel(object, "SaleWindow Coins Price", {0.26f, 0.1f}, {0.95f, 0.9f}, 110, ShopWindowLook::White)
                         .HandleAs<engine::ui::Text>();
    object.SetActive(false);
    return hard.HandleAs<SaleHardButton>();
}

}  // namespace

// Sets every handle that SaleWindow declares, as well as the inherited buy button and loading
// overlay. It has to run before code that reads them, since until then they point at nothing.
void SaleWindowLayout::Build(SaleWindow& window) {
    auto& self = Parts::PrepareWindow(window);
    auto& card = Parts::Card(self, "SaleWindow Card", {0.12f, 0.05f}, {0.88f, 0.95f}, ShopWindowLook::Card);
    window.Background = card.HandleAs<engine::ui::Image>();
    auto& cardObject = *card.Object();

    auto& titleBar = *Parts::TitleBar(cardObject, "SaleWindow TitleBar", {0, 0.87f}, {1, 1}, ShopWindowLook::Title).Object();
    window.SaleTitleText = ShopWindowLook::FittedLabel(titleBar, "SaleWindow Title", {0.2f, 0.05f}, {0.8f, 0.95f}, 120, ShopWindowLook::White)
                               .HandleAs<engine::ui::Text>();
    auto& close = Parts::CloseButton(cardObject, "SaleWindow Close", {0.92f, 0.88f}, {0.99f, 0.99f});
    // The close button goes to the window's controller, not to a handle of the window; without a
    // controller this step is skipped.
    if (auto* controller = window.Controller())
        controller->HideButton = close.HandleAs<Utils::ComponentWrappers::ButtonWrapper>();

    window.SaleBadgeView = ShopWindowLook::DiscountBadge(cardObject, {0.80f, 0.74f}, {0.98f, 0.86f}).HandleAs<SaleWindowBadgeView>();
    auto& timerText = ShopWindowLook::FittedLabel(cardObject, "SaleWindow Timer", {0.25f, 0.79f}, {0.75f, 0.86f}, 80,
                                                  {0.45f, 0.22f, 0.12f, 1});
    // The countdown component sits on the label's own object, so switching that object off hides
    // the text and the countdown together.
    window.Timer = timerText.Object()->AddComponent<SaleTimer>().HandleAs<SaleTimer>();
    window.Timer.Get()->TimerText = timerText.HandleAs<engine::ui::Text>();
    auto& oneTime = Parts::Panel(cardObject, "SaleWindow OneTimeOffer", {0.02f, 0.78f}, {0.30f, 0.86f}, ShopWindowLook::Badge);
    ShopWindowLook::FittedLabel(*oneTime.Object(), "SaleWindow OneTimeOffer Text", {0.05f, 0.05f}, {0.95f, 0.95f}, 70, ShopWindowLook::White)
        .SetText(ShopUiParts::Translate("Windows.SaleWindow.OneTimeOffer"));
    window.OneTimeOfferObject = oneTime.Object()->GetHandle();
    oneTime.Object()->SetActive(false);
    auto& remaining = ShopWindowLook::FittedLabel(cardObject, "SaleWindow Remaining", {0.3f, 0.22f}, {0.7f, 0.28f}, 60,
                                                  {0.45f, 0.22f, 0.12f, 1});
    window.SaleRemainingPurchasesCounterText = remaining.HandleAs<engine::ui::Text>();
    remaining.Object()->SetActive(false);

    // From the top, the card holds the title down to 0.87, the countdown and one-time mark down to
    // about 0.78, the templates to 0.29, the remaining count to 0.22 and the buttons from 0.21.
    // Moving one edge means checking its neighbours.
    BuildTemplates(window, Parts::Child(cardObject, "SaleWindow Templates", {0.03f, 0.29f}, {0.97f, 0.78f}));

    auto& row = Parts::Child(cardObject, "SaleWindow Buttons", {0.05f, ButtonRowBottom}, {0.95f, ButtonRowTop});
    // All four pay buttons are built in the same middle slot and left inactive. Two shown without
    // a call to PlaceButtons would cover each other.
    window.BuyButtonWrapper = ShopWindowLook::BuyButton(row, "SaleWindow Buy", {0.3f, 0}, {0.7f, 1}).HandleAs<BuyButtonWrapper>();
    window.BuyButtonWrapper.Get()->Object()->SetActive(false);
    window.SaleAdButton = BuildAdButton(row);
    window.SaleHardButton = BuildHardButton(row);
    auto& free = Parts::Button(row, "SaleWindow Free", {0.3f, 0}, {0.7f, 1}, ShopWindowLook::Free,
                               ShopUiParts::Translate("Windows.SaleWindow.Free"));
    window.SaleFreeButton = free.HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    free.Object()->SetActive(false);

    // The coin counter belongs to the window, not the card: it ends at 0.115, just left of the
    // card's edge at 0.12.
    window.TopCurrencyUI = ShopWindowLook::CoinsCounter(self, {0.005f, 0.89f}, {0.115f, 0.97f}).HandleAs<Meta::Hud::CurrencyUI>();
    window.LoadingAnim = ShopWindowLook::Loading(self).HandleAs<Common::UI::LoadingAnim>();
}

// Takes the buttons in the order they should stand from left to right; the pointers must not be
// null, and a hidden button in the list would still use up a slot. One button spans 0.29 to 0.71.
// Two get 0.48 each and span 0.03 to 0.49 and 0.51 to 0.97, since 0.01 is cut from both sides of a
// slot.
void SaleWindowLayout::PlaceButtons(const std::vector<engine::GameObject*>& buttons) {
    if (buttons.empty()) return;
    // One button stands in the middle; more share the row.
    const float width = buttons.size() == 1 ? 0.44f : 0.96f / static_cast<float>(buttons.size());
    const float start = buttons.size() == 1 ? 0.28f : 0.02f;
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto* rect = buttons[i]->GetComponent<engine::RectTransform>();
        // A button without a rect is passed over, but its slot stays empty because the position
        // follows the index.
        if (!rect) continue;
        const float left = start + width * static_cast<float>(i);
        rect->SetAnchorMin({left + 0.01f, 0});
        rect->SetAnchorMax({left + width - 0.01f, 1});
    }
}

}  // namespace Dozered::Shop::UI
