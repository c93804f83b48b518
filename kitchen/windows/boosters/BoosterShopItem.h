#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "config/codecs/BoosterType.h"
#include "config/codecs/CurrencyType.h"
#include "core/events/EconomyEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "ui/common/assets/CurrencyAssetView.h"
#include "util/wrappers/ButtonWrapper.h"
#include "util/wrappers/TextWrapper.h"

namespace Dozered::Kitchen::Windows {

class BoosterView;

// A price in a currency: the number and the currency's icon.
class PriceButtonView : public engine::Component {
public:
    engine::Handle<engine::ui::Text> PriceText;
    engine::Handle<Behaviour::CommonAssetsView::CurrencyAssetView> Icon;

    void Init(Common::Enum::CurrencyType currency, int32_t price);
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<PriceButtonView>(*this); }
};

// The offer of one booster pack for coins: its icon, name, description, pack
// size and price; a buy reports to the owner whether it went through.
class BoosterShopItem : public engine::Component {
public:
    using BoosterType = Common::Enum::BoosterType;
    using BuyFinished = std::function<void(BoosterType type, bool complete)>;
    static constexpr const char* BoosterNameId = "Windows.ShopWindow.Boosters.{0}.Name";
    static constexpr const char* BoosterDescriptionId = "Windows.ShopWindow.Boosters.{0}.Description";
    static constexpr const char* SpendSink = "boost";

    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> BuyButton;
    engine::Handle<Kitchen::Windows::PriceButtonView> PriceButtonView;
    engine::Handle<Kitchen::Windows::BoosterView> BoosterView;
    engine::Handle<Utils::ComponentWrappers::TextWrapper> Header;
    engine::Handle<Utils::ComponentWrappers::TextWrapper> Amount;
    engine::Handle<Utils::ComponentWrappers::TextWrapper> Description;

    // Nothing without a booster manager.
    void Init(BoosterType type, BuyFinished buyFinishAction, bool momentOfNeed);
    void DeInit();
    // Spends the pack's price when the coins cover it and adds the pack.
    void TryBuyBoosters();

    void OnDestroy() override { DeInit(); }
    std::shared_ptr<engine::Component> Clone() const override;

private:
    void BindBuyButton();
    void OnCurrencyChanged(const Events::CurrencyChanged& e);

    BoosterType _type{};
    BuyFinished _buyFinishAction;
    bool _momentOfNeed = false;
    bool _subscribed = false;
    QF::Events::Action<Events::CurrencyChanged> _onCurrencyChanged;
};

}  // namespace Dozered::Kitchen::Windows
