/*
 * Runs a window that sells one booster pack through a BoosterShopItem and reacts to the result.
 * Awake draws a card and fills the handles when no shop item was supplied, so it has to run before
 * Init, which parses the booster's name and passes the type on to InitWindow. The item does the
 * spending and calls OnBuyFinished: a completed buy hides the window, and a failed one opens the
 * shop with the gap between coins and price.
 */
#include "kitchen/windows/boosters/BoosterWindow.h"

#include <cstdlib>

#include "core/state/GameState.h"
#include "economy/boosters/BoosterTypeExtensions.h"
#include "economy/controller/CurrencyController.h"
#include "economy/manager/BoosterManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/common/art/UiArt.h"
#include "ui/views/DrawnViewParts.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowParts.h"
#include "util/wrappers/TextWrapper.h"

namespace Dozered::Kitchen::Windows {

using Core::State::GameState;
namespace Parts = Common::UI::Parts;
using Utils::ComponentWrappers::TextWrapper;

namespace {

// Makes a label and wraps it, because the shop item's text handles take a TextWrapper and not the
// label itself.
engine::Handle<TextWrapper> Text(engine::GameObject& parent, const std::string& name, engine::Vector2 min, engine::Vector2 max,
                                 float size, engine::Color colour, bool outlined) {
    auto& label = Parts::Label(parent, name, min, max, size, {}, colour);
    if (outlined) Common::UI::DrawnViewParts::Outlined(label, Parts::Ink);
    return label.Object()->AddComponent<TextWrapper>().HandleAs<TextWrapper>();
}

}  // namespace

void BoosterWindow::Awake() {
    BaseWindow::Awake();
    // A shop item already set means that the window came with its own layout, which must not be
    // drawn over.
    if (!BoosterShopItem) BuildLook();
}

void BoosterWindow::BuildLook() {
    auto& self = Parts::PrepareWindow(*this);
    // The corners are fractions of the parent: 0.25 to 0.75 across makes the card half as wide as
    // the window.
    auto& card = *Parts::Card(self, "Booster Card", {0.25f, 0.22f}, {0.75f, 0.78f}, {0.98f, 0.95f, 0.88f, 1}).Object();
    auto& item = card.AddComponent<Kitchen::Windows::BoosterShopItem>();
    BoosterShopItem = item.HandleAs<Kitchen::Windows::BoosterShopItem>();
    auto& band = *Parts::TitleBar(card, "Booster Header", {0, 0.84f}, {1, 1}, {0.85f, 0.3f, 0.23f, 1}).Object();
    item.Header = Text(band, "Booster Name", {0.12f, 0.08f}, {0.86f, 0.92f}, 110, engine::Color::White(), true);
    CloseButton = Parts::CloseButton(band, "Booster Close", {0.88f, 0.1f}, {0.98f, 0.9f})
                      .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    auto& icon = Parts::Panel(card, "Booster Icon", {0.3f, 0.46f}, {0.7f, 0.82f}, {1, 1, 1, 0});
    icon.SetPreserveAspect(true);
    // No picture is named yet; Init finds this component through Icon and shows the booster's
    // picture on it.
    Common::UI::UiArtImage::Add(*icon.Object(), {});
    Icon = icon.Object()->GetHandle();
    item.Amount = Text(card, "Booster Amount", {0.64f, 0.46f}, {0.84f, 0.6f}, 130, Parts::Ink, false);
    auto& owned = Parts::Label(card, "Booster Owned", {0.04f, 0.64f}, {0.3f, 0.78f}, 70, {}, Parts::Ink);
    // One label carries both the text colour and the separate amount colour set below, which needs
    // rich text.
    owned.Label().EditSettings().richText = true;
    auto& ownedView = owned.Object()->AddComponent<Economy::Buttons::FullBoosterAmountView>();
    ownedView.UseAmountColor = true;
    ownedView.AmountColor = OwnedAmountColor;
    ownedView.TextColor = Parts::Ink;
    OwnedAmount = ownedView.HandleAs<Economy::Buttons::FullBoosterAmountView>();
    item.Description = Text(card, "Booster Description", {0.06f, 0.26f}, {0.94f, 0.45f}, 70, Parts::Ink, false);
    // A long description wraps and shrinks from size 70 down to 44 at the least to fit its box.
    if (auto* text = item.Description->Text()) {
        auto& settings = text->Label().EditSettings();
        settings.wordWrap = true;
        settings.autoSize = true;
        settings.minSize = 44;
        settings.maxSize = 70;
    }
    auto& buy = Parts::Button(card, "Booster Buy", {0.3f, 0.05f}, {0.7f, 0.22f}, {0.3f, 0.7f, 0.25f, 1}, {});
    item.BuyButton = buy.HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    auto& price = buy.Object()->AddComponent<PriceButtonView>();
    auto& priceText = Parts::Label(*buy.Object(), "Booster Price", {0.38f, 0.1f}, {0.92f, 0.9f}, 110, {}, engine::Color::White());
    Common::UI::DrawnViewParts::Outlined(priceText, Parts::Ink);
    price.PriceText = priceText.HandleAs<engine::ui::Text>();
    auto& coin = Parts::Panel(*buy.Object(), "Booster Price Coin", {0.1f, 0.15f}, {0.36f, 0.85f}, {1, 0.8f, 0.2f, 1});
    coin.SetPreserveAspect(true);
    // The coin is a fixed picture. The price view's own Icon stays unset, so its Init writes only
    // the number.
    Common::UI::UiArtImage::Add(*coin.Object(), "Coin");
    item.PriceButtonView = price.HandleAs<PriceButtonView>();
}

void BoosterWindow::Init(const std::string& booster, bool momentOfNeed) {
    BoosterType type{};
    if (!Common::BoosterTypeFactory::TryParse(booster, type)) return;
    if (auto* icon = Icon.Get())
        if (auto* art = icon->GetComponent<Common::UI::UiArtImage>()) art->Show(Common::UI::UiArt::BoosterPicture(booster));
    if (auto* close = CloseButton.Get())
        close->RemoveAllAndAddListener([self = HandleAs<BoosterWindow>()] {
            if (auto* window = self.Get()) window->Hide();
        });
    InitWindow(type, momentOfNeed);
}

void BoosterWindow::InitWindow(BoosterType boosterType, bool momentOfNeed) {
    // Kept for OnBuyFinished, which must ask for the price of the same pack variant that the item
    // offered.
    _momentOfNeed = momentOfNeed;
    if (auto* owned = OwnedAmount.Get()) owned->InitView(boosterType);
    // This callback captures the window directly; the item holds it until its DeInit clears it.
    if (auto* item = BoosterShopItem.Get())
        item->Init(boosterType, [this](BoosterType type, bool complete) { OnBuyFinished(type, complete); }, momentOfNeed);
}

void BoosterWindow::DeInit() {
    // Releases the callback into this window together with the item's button listeners and
    // currency subscription.
    if (auto* item = BoosterShopItem.Get()) item->DeInit();
}

std::string BoosterWindow::ShopSource(BoosterType boosterType) {
    return std::string(Common::Enum::BoosterTypeExtensions::GetBoosterCategoryName(boosterType)) + "_booster";
}

void BoosterWindow::OnBuyFinished(BoosterType boosterType, bool complete) {
    const auto boosters = GameState::TryGetManager<Manager::BoosterManager>(false);
    if (!boosters) return;
    if (complete) {
        // The item has already spent the coins and added the pack by now, so closing is all that
        // is left.
        Hide();
        return;
    }
    GameState* state = GameState::Instance();
    auto* currency = state ? state->Get<Core::Controller::CurrencyController>() : nullptr;
    // Without a currency controller the player counts as having 0 coins, and the shop is asked for
    // the whole price.
    const int32_t coins = currency ? currency->GetCurrencyValue(_priceCurrencyType) : 0;
    const int32_t price = boosters->GetBoosterPackPrice(boosterType, _momentOfNeed);
    // With 30 coins and a price of 100 the difference is -70, and abs passes 70 as the missing
    // amount.
    Common::UI::CommonWindowsHelper::TryShowShopMomentOfNeedWindow(std::abs(coins - price), ShopSource(boosterType));
}

}  // namespace Dozered::Kitchen::Windows
