#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/offerwall/ITapjoyWrapper.h"

namespace platform::offerwall {
class ITapjoySdk;
}

namespace Dozered::Core::Controller::Offerwall {

// The offerwall over its SDK. The SDK's events are attached for one call and
// detached after its wait; every placement handler ignores other placements.
class TapjoyWrapper final : public ITapjoyWrapper {
public:
    static constexpr float ShowContentTimeout = 10.0f;
    // The SDK may never answer a connection; the wait ends after this many
    // seconds of frame time, as a failed attempt.
    static constexpr float ConnectTimeout = 30.0f;

    // What the wrapper reads of the game; unset parts take the game's own.
    struct Services {
        std::shared_ptr<platform::offerwall::ITapjoySdk> sdk;
        std::function<std::string()> sdkKey;
        std::function<bool()> isEditor;
        std::function<bool()> isGdpr;
        std::function<bool()> hasUserConsent;
    };

    TapjoyWrapper();
    explicit TapjoyWrapper(Services services);

    engine::Task<bool> Connect(engine::CancellationToken cancellationToken) override;
    engine::Task<int32_t> GetCurrencyBalance(engine::CancellationToken cancellationToken) override;
    engine::Task<bool> SpendCurrency(int32_t amount, engine::CancellationToken cancellationToken) override;
    engine::Task<bool> ShowOfferwall(std::string placementName, engine::CancellationToken cancellationToken) override;
    engine::Task<bool> RequestContent(std::string placementName, engine::CancellationToken cancellationToken) override;
    void SetupTags(const std::vector<std::string>& tags) override;

private:
    engine::Task<bool> RequestPlacementContent(std::string placementName, engine::CancellationToken cancellationToken);

    Services _services;
    bool _isConnecting = false;
    std::set<std::string> _contentRequesting;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Dozered::Core::Controller::Offerwall
