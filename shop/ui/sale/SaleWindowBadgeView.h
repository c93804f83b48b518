#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "shop/ui/ShopUiParts.h"

namespace Dozered::Shop::UI {

// The discount of an offer: a positive or a negative badge, none without a discount.
class SaleWindowBadgeView : public engine::Component {
public:
    static constexpr const char* SalePositiveBadgeId = "Windows.StarterPackWindow.SaleTextPositive";
    static constexpr const char* SaleNegativeBadgeId = "Windows.StarterPackWindow.SaleTextNegative";

    ObjectHandle NegativeSaleBadge;
    ObjectHandle PositiveSaleBadge;
    ObjectHandle BadgeViewObject;
    TextHandle SaleBadgeText;

    void Init(int32_t discount);
};

}  // namespace Dozered::Shop::UI
