#include "shop/offers/SalesBundlesSource.h"

#include "shop/offers/SalesSubController.h"

namespace Dozered::Core::Controller::Sales {

SalesBundlesSource::SalesBundlesSource(std::shared_ptr<CdnSaleArt> art, EngineLookup engine)
    : _art(std::move(art)), _engine(std::move(engine)) {}

std::vector<std::string> SalesBundlesSource::GetNeededToLoadEventViewIds(QF::Utils::TimeDelta futurePeriod,
                                                                         bool checkAvailabilityInCache) {
    const SalesSubController* engine = _engine ? _engine() : nullptr;
    // A rebuilt game state has an engine of its own with its own art.
    if (!engine || engine->Art() != _art) return {};
    const auto ids = engine->GetNeededToLoadEventViewIds(futurePeriod, checkAvailabilityInCache);
    return {ids.begin(), ids.end()};
}

}  // namespace Dozered::Core::Controller::Sales
