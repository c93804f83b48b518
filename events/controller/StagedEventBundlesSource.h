#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/background/IBundlesSource.h"

namespace Dozered::Core::Controller {

// A staged event's art as the background loader sees it: the view ids its
// controller wants ahead of time, loaded into the controller's own art
// provider. The controller is looked up on each use; a run that outlives it
// (the game state rebuilt meanwhile) keeps the provider and is told that
// nothing more is needed.
class StagedEventBundlesSource final : public ::Dozered::Manager::IBundlesSource {
public:
    using Provider = QF::Scripts::Bundles::CdnBundledResourcesProvider;
    using SourceLookup = std::function<::Dozered::Manager::IBundlesSource*()>;

    StagedEventBundlesSource(std::shared_ptr<Provider> provider, SourceLookup current);

    std::vector<std::string> GetNeededToLoadEventViewIds(QF::Utils::TimeDelta futurePeriod,
                                                         bool checkAvailabilityInCache) override;
    Provider& ResourcesProvider() override { return *_provider; }

private:
    std::shared_ptr<Provider> _provider;
    SourceLookup _current;
};

}  // namespace Dozered::Core::Controller
