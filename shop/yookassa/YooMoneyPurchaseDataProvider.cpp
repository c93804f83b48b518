/*
 * Answers the payment client's product questions by looking up the purchase definition in
 * PurchasesController and, in production builds, asking the store wrapper for the price under the
 * full product id.
 */
#include "shop/yookassa/YooMoneyPurchaseDataProvider.h"

#include "config/model/PurchasesConfig.h"
#include "core/context/Configs.h"
#include "shop/controller/PurchasesController.h"

namespace Dozered::Core::Controller {

double YooMoneyPurchaseDataProvider::GetReferencePrice(const std::string& productId) {
    const auto definition = _purchases->GetPurchaseInfo(productId);
    return definition ? static_cast<double>(definition->IapPrice) : 0.0;
}

// Without a definition the result is nullopt, which CreateTransaction turns into
// ProductNotFoundException; a price of zero passes here but is refused there in the same way. In a
// test build a configured price of 5 is charged as 500.
std::optional<QF::YooMoneyPurchaseWrapper::ProductData> YooMoneyPurchaseDataProvider::GetPurchaseData(
    const std::string& purchaseName) {
    const auto definition = _purchases->GetPurchaseInfo(purchaseName);
    if (!definition) return std::nullopt;
    QF::YooMoneyPurchaseWrapper::ProductData data;
    // Test builds charge the configured dollar price as that many hundred roubles.
    data.Price = Context::Configs::IsProd()
                     ? static_cast<float>(_purchaseWrapper->GetPriceDecimal(
                           _defaultPurchaseDataProvider->GetFullProductId(definition->ProductId)))
                     : definition->IapPrice * 100;
    data.Description = purchaseName;
    return data;
}

}  // namespace Dozered::Core::Controller
