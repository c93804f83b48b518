/*
 * Passes the wrapper's questions on to the purchases controller or InternetWatcher and caches no
 * answer; the controller is held by a bare pointer, so it must outlive this provider.
 */
#include "shop/purchases/PurchaseDataProvider.h"

#include "core/common/InternetWatcher.h"
#include "shop/controller/PurchasesController.h"

namespace Dozered::Core::Controller::Purchase {

std::string PurchaseDataProvider::GetFullProductId(const std::string& shortProductId) {
    return _controller->GetFullProductId(shortProductId);
}

std::vector<std::string> PurchaseDataProvider::GetActiveProductIds() { return _controller->GetAllProductIds(); }

bool PurchaseDataProvider::HasInternetConnection() { return Dozered::Common::InternetWatcher::IsInternetAvailable(); }

}  // namespace Dozered::Core::Controller::Purchase
