#pragma once

#include "core/manager/BaseManager.h"

namespace Dozered::Manager {

// The scene's purchases.
class PurchaseManager : public Core::Manager::BaseManager<PurchaseManager> {};
// The no-ads offer.
class NoAdsOfferManager : public Core::Manager::BaseManager<NoAdsOfferManager> {};

}  // namespace Dozered::Manager
