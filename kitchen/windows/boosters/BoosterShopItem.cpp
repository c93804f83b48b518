/*
 * Shows one booster pack with the count and price given by the booster manager, and turns a press
 * of the buy button into a spend of Soft currency followed by the grant of the pack. Init stores
 * the type, the callback and the moment-of-need flag, and TryBuyBoosters reads them back on each
 * press, so Init has to come first. DeInit undoes the listener, the callback and the event
 * subscription, after which Init can set the item up again.
 */
#include "kitchen/windows/boosters/BoosterShopItem.h"

#include <string>

#include "core/state/GameState.h"
#include "economy/controller/BoostersController.h"
#include "economy/manager/BoosterManager.h"
#include "economy/manager/CurrencyManager.h"
#include "foundation/util/CompositeFormat.h"
#include "kitchen/windows/boosters/BoosterView.h"
#include "util/controller/LocaleController.h"

namespace Dozered::Kitchen::Windows {

using Common::Enum::CurrencyType;
using Core::State::GameState;
using QF::Events::EventManager;

namespace {
// Puts the type into the id's {0} and translates the result; without a game state the id itself
// comes back, so the label shows the key.
std::string TranslateFormat(const char* idFormat, Common::Enum::BoosterType type) {
    const std::string id = QF::Utils::Format(idFormat, type);
    GameState* state = GameState::Instance();
    return state ? state->Require<Core::Controller::LocaleController>().Translate(id) : id;
}
}  // namespace

void PriceButtonView::Init(CurrencyType currency, int32_t price) {
    if (auto* text = PriceText.Get()) text->SetText(std::to_string(price));
    if (auto* icon = Icon.Get()) icon->SetupSpriteByType(currency);
}

void BoosterShopItem::Init(BoosterType type, BuyFinished buyFinishAction, bool momentOfNeed) {
    const auto boosters = GameState::TryGetManager<Manager::BoosterManager>(false);
    // Leaves before any field is written, so an earlier offer keeps its type and callback.
    if (!boosters) return;
    _type = type;
    _buyFinishAction = std::move(buyFinishAction);
    _momentOfNeed = momentOfNeed;
    if (auto* view = BoosterView.Get()) {
        view->SetupDefaultView(type);
        view->Show();
    }
    BindBuyButton();
    if (auto* header = Header.Get()) header->SetupText(TranslateFormat(BoosterNameId, type));
    if (auto* description = Description.Get()) description->SetupText(TranslateFormat(BoosterDescriptionId, type));
    if (auto* amount = Amount.Get()) amount->SetupText("x" + std::to_string(boosters->GetBoosterPackCount(type, momentOfNeed)));
    if (auto* price = PriceButtonView.Get()) price->Init(CurrencyType::Soft, boosters->GetBoosterPackPrice(type, momentOfNeed));
    // Init can run again on the same item for another booster; the flag keeps that from adding a
    // second subscription.
    if (!_subscribed) {
        _onCurrencyChanged = QF::Events::Action<Events::CurrencyChanged>::Bind(this, &BoosterShopItem::OnCurrencyChanged);
        EventManager::Subscribe<Events::CurrencyChanged>(this, _onCurrencyChanged);
        _subscribed = true;
    }
}

void BoosterShopItem::BindBuyButton() {
    // Old listeners are replaced, not added to, so that repeated binding still gives one purchase
    // per press.
    if (auto* button = BuyButton.Get()) button->RemoveAllAndAddListener([this] { TryBuyBoosters(); });
}

void BoosterShopItem::OnCurrencyChanged(const Events::CurrencyChanged& e) {
    if (e.Type == CurrencyType::Soft) BindBuyButton();
}

void BoosterShopItem::TryBuyBoosters() {
    const auto boosters = GameState::TryGetManager<Manager::BoosterManager>(false);
    const auto currency = GameState::TryGetManager<Manager::CurrencyManager>(false);
    if (!boosters || !currency) return;
    // Asked again at the press with the same moment-of-need flag that chose the shown pack, so the
    // spend follows the manager's price at that time.
    const int32_t price = boosters->GetBoosterPackPrice(_type, _momentOfNeed);
    int32_t missing = 0;
    // The spend decides everything after it: the pack is tracked and added only when it succeeds,
    // while the callback hears of both outcomes.
    const bool bought = currency->TrySpendCurrency(CurrencyType::Soft, price, missing, SpendSink);
    if (bought) {
        if (GameState* state = GameState::Instance())
            state->Require<Core::Controller::BoostersController>().TrackSoftPurchase(price);
        boosters->AddBooster(_type, _momentOfNeed);
    }
    // Copied: the owner may de-initialise this item from the callback.
    if (const BuyFinished finished = _buyFinishAction) finished(_type, bought);
}

void BoosterShopItem::DeInit() {
    if (auto* button = BuyButton.Get()) button->RemoveAllListeners();
    _buyFinishAction = nullptr;
    // Clearing the flag afterwards lets DeInit run twice, as when OnDestroy follows an explicit
    // call, without unsubscribing again.
    if (_subscribed) EventManager::Unsubscribe<Events::CurrencyChanged>(_onCurrencyChanged);
    _subscribed = false;
}

std::shared_ptr<engine::Component> BoosterShopItem::Clone() const {
    // The member-wise copy also takes the subscription state. Left as true, _subscribed would make
    // the copy's Init skip its own subscription, and the copied callback would report to the
    // original's owner.
    auto copy = std::make_shared<BoosterShopItem>(*this);
    copy->_onCurrencyChanged = {};
    copy->_subscribed = false;
    copy->_buyFinishAction = nullptr;
    return copy;
}

}  // namespace Dozered::Kitchen::Windows
