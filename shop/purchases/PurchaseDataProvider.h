#pragma once

#include <string>
#include <vector>

#include "shop/purchases/TransactionData.h"

namespace Dozered::Core::Controller {
class PurchasesController;
}

namespace Dozered::Core::Controller::Purchase {

// The game's answers to the purchase wrapper, for one purchases controller.
// The store back-end hands store product ids where the wrapper expects
// purchase names, so both name mappings are the identity.
class PurchaseDataProvider final : public QF::StorePurchaseWrapper::IPurchaseDataProvider {
public:
    explicit PurchaseDataProvider(PurchasesController& controller) : _controller(&controller) {}

    bool ShouldLogInitException() override { return true; }
    bool TriggerEmptyPurchase() override { return false; }
    std::string GetFullProductId(const std::string& shortProductId) override;
    std::vector<std::string> GetActiveProductIds() override;
    std::string GetProductIdByPurchaseName(const std::string& name) override { return name; }
    std::string GetPurchaseNameByProductId(const std::string& productId) override { return productId; }
    bool HasInternetConnection() override;

private:
    PurchasesController* _controller;
};

}  // namespace Dozered::Core::Controller::Purchase
