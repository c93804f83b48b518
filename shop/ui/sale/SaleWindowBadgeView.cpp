/*
 * Turns an offer's signed discount into a badge: the sign picks the plaque and the wording, and
 * the number is printed without it.
 */
#include "shop/ui/sale/SaleWindowBadgeView.h"

#include <cstdlib>

namespace Dozered::Shop::UI {

void SaleWindowBadgeView::Init(int32_t discount) {
    ShopUiParts::SetVisible(BadgeViewObject, discount != 0);
    ShopUiParts::SetVisible(NegativeSaleBadge, discount < 0);
    ShopUiParts::SetVisible(PositiveSaleBadge, discount > 0);
    // At 0 the negative wording is set while the badge view stays hidden.
    ShopUiParts::SetText(SaleBadgeText, ShopUiParts::TranslateFormat(discount > 0 ? SalePositiveBadgeId : SaleNegativeBadgeId,
                                                                     {std::abs(discount)}));
}

}  // namespace Dozered::Shop::UI
