/*
 * Adapts the store side to the interface the payment client asks: flags and connection state are
 * forwarded to the store's data provider, while prices come from the store wrapper or from the
 * purchase definitions.
 */
#pragma once

#include <memory>

#include "shop/purchases/PurchaseWrapper.h"
#include "shop/yookassa/YooMoneyPurchaseWrapper.h"

namespace Dozered::Core::Controller {

class PurchasesController;

// The payment client's answers: prices in roubles from the store (production
// builds) or from the configuration, and the store's view of the connection.
class YooMoneyPurchaseDataProvider final : public QF::YooMoneyPurchaseWrapper::IPurchaseDataProvider {
public:
    // The wrapper and the controller are kept as plain pointers and must outlive this object. The
    // default provider is shared and must not be null, since the forwarding methods dereference it
    // unchecked.
    YooMoneyPurchaseDataProvider(std::shared_ptr<QF::StorePurchaseWrapper::IPurchaseDataProvider> defaultProvider,
                                 QF::StorePurchaseWrapper::PurchaseWrapper& purchaseWrapper,
                                 PurchasesController& purchases)
        : _defaultPurchaseDataProvider(std::move(defaultProvider)), _purchaseWrapper(&purchaseWrapper),
          _purchases(&purchases) {}

    bool ShouldLogInitException() override { return _defaultPurchaseDataProvider->ShouldLogInitException(); }
    bool TriggerEmptyPurchase() override { return _defaultPurchaseDataProvider->TriggerEmptyPurchase(); }
    // The id goes to the store wrapper as given, whereas GetPurchaseData first maps the
    // definition's ProductId through GetFullProductId.
    double GetPrice(const std::string& productId) override { return _purchaseWrapper->GetPriceDecimal(productId); }
    double GetReferencePrice(const std::string& productId) override;
    std::optional<QF::YooMoneyPurchaseWrapper::ProductData> GetPurchaseData(const std::string& purchaseName) override;
    bool HasInternetConnection() override { return _defaultPurchaseDataProvider->HasInternetConnection(); }

private:
    std::shared_ptr<QF::StorePurchaseWrapper::IPurchaseDataProvider> _defaultPurchaseDataProvider;
    QF::StorePurchaseWrapper::PurchaseWrapper* _purchaseWrapper;
    PurchasesController* _purchases;
};

}  // namespace Dozered::Core::Controller
