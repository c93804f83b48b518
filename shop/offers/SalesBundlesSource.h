#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/background/IBundlesSource.h"
#include "shop/offers/SaleArt.h"

namespace Dozered::Core::Controller::Sales {

class SalesSubController;

// The sales as the background loader sees them: the art ids the offers engine
// wants ahead of time, loaded into the engine's own art provider. The engine is
// looked up on each use; a run that outlives it keeps the provider and is told
// that nothing more is needed.
class SalesBundlesSource final : public ::Dozered::Manager::IBundlesSource {
public:
    using EngineLookup = std::function<const SalesSubController*()>;

    SalesBundlesSource(std::shared_ptr<CdnSaleArt> art, EngineLookup engine);

    std::vector<std::string> GetNeededToLoadEventViewIds(QF::Utils::TimeDelta futurePeriod,
                                                         bool checkAvailabilityInCache) override;
    QF::Scripts::Bundles::CdnBundledResourcesProvider& ResourcesProvider() override { return _art->Provider(); }

private:
    std::shared_ptr<CdnSaleArt> _art;
    EngineLookup _engine;
};

}  // namespace Dozered::Core::Controller::Sales
