#pragma once

#include "economy/buttons/BoosterAmountView.h"

#include <memory>
#include <string>

#include "config/codecs/BoosterType.h"
#include "config/codecs/CurrencyType.h"
#include "engine/core/Handle.h"
#include "kitchen/windows/boosters/BoosterShopItem.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowSetUps.h"

namespace Dozered::Kitchen::Windows {

// Sells one booster pack; when the coins are short it opens the shop for the
// missing coins.
class BoosterWindow : public Common::UI::BaseWindow, public Common::UI::IBoosterWindow {
public:
    using BoosterType = Common::Enum::BoosterType;
    static constexpr const char* ComponentName = "BoosterWindow";
    static constexpr engine::Color OwnedAmountColor{0.85f, 0.3f, 0.23f, 1};

    engine::Handle<Kitchen::Windows::BoosterShopItem> BoosterShopItem;
    // The booster's drawn icon (the built look's; a template's own look shows it through its shop item).
    engine::Handle<engine::GameObject> Icon;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> CloseButton;
    // How many of the booster the player has, in the window's words.
    engine::Handle<Economy::Buttons::FullBoosterAmountView> OwnedAmount;

    void Awake() override;
    // By the booster's name, as the common windows open it; an unknown name opens nothing for sale.
    void Init(const std::string& booster, bool momentOfNeed) override;

    // The shop item sells the pack and reports each buy back here.
    void InitWindow(BoosterType boosterType, bool momentOfNeed);
    void OnBuyFinished(BoosterType boosterType, bool complete);
    void DeInit() override;

    // The shop's source tag for a booster's missing coins: "<category>_booster".
    static std::string ShopSource(BoosterType boosterType);

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<BoosterWindow>(*this); }

private:
    // The drawn look: a card with the booster's name on its band, its icon, pack and description, the buy button.
    void BuildLook();

    Common::Enum::CurrencyType _priceCurrencyType = Common::Enum::CurrencyType::Soft;
    bool _momentOfNeed = false;
};

}  // namespace Dozered::Kitchen::Windows
