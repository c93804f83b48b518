#pragma once

#include <memory>
#include <string>

#include "config/codecs/BoosterType.h"
#include "config/codecs/CurrencyType.h"
#include "engine/core/Handle.h"
#include "kitchen/windows/boosters/BoosterShopItem.h"
#include "ui/windows/BaseWindow.h"

namespace Dozered::Kitchen::Windows {

// Sells one booster pack; when the coins are short it opens the shop for the
// missing coins.
class BoosterWindow : public Common::UI::BaseWindow {
public:
    using BoosterType = Common::Enum::BoosterType;

    engine::Handle<Kitchen::Windows::BoosterShopItem> BoosterShopItem;

    // The shop item sells the pack and reports each buy back here.
    void InitWindow(BoosterType boosterType, bool momentOfNeed);
    void OnBuyFinished(BoosterType boosterType, bool complete);
    void DeInit() override;

    // The shop's source tag for a booster's missing coins: "<category>_booster".
    static std::string ShopSource(BoosterType boosterType);

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<BoosterWindow>(*this); }

private:
    Common::Enum::CurrencyType _priceCurrencyType = Common::Enum::CurrencyType::Soft;
    bool _momentOfNeed = false;
};

}  // namespace Dozered::Kitchen::Windows
