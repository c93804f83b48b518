#include "events/controller/StagedEventBundlesSource.h"

namespace Dozered::Core::Controller {

StagedEventBundlesSource::StagedEventBundlesSource(std::shared_ptr<Provider> provider, SourceLookup current)
    : _provider(std::move(provider)), _current(std::move(current)) {}

std::vector<std::string> StagedEventBundlesSource::GetNeededToLoadEventViewIds(QF::Utils::TimeDelta futurePeriod,
                                                                               bool checkAvailabilityInCache) {
    auto* source = _current ? _current() : nullptr;
    // A rebuilt game state has a controller of its own with its own provider.
    if (!source || &source->ResourcesProvider() != _provider.get()) return {};
    return source->GetNeededToLoadEventViewIds(futurePeriod, checkAvailabilityInCache);
}

}  // namespace Dozered::Core::Controller
