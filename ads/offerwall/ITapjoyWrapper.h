#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Dozered::Core::Controller::Offerwall {

// The offerwall SDK as awaitable operations with plain results: false or 0
// whenever the SDK could not answer. Every awaitable operation ends early, as
// not done, when its token is cancelled.
class ITapjoyWrapper {
public:
    virtual ~ITapjoyWrapper() = default;
    virtual engine::Task<bool> Connect(engine::CancellationToken cancellationToken) = 0;
    // 0 when unknown.
    virtual engine::Task<int32_t> GetCurrencyBalance(engine::CancellationToken cancellationToken) = 0;
    // Whether the service confirmed the spend.
    virtual engine::Task<bool> SpendCurrency(int32_t amount, engine::CancellationToken cancellationToken) = 0;
    // Whether the placement was shown and then dismissed.
    virtual engine::Task<bool> ShowOfferwall(std::string placementName, engine::CancellationToken cancellationToken) = 0;
    // Whether the placement's content is ready to show.
    virtual engine::Task<bool> RequestContent(std::string placementName, engine::CancellationToken cancellationToken) = 0;
    virtual void SetupTags(const std::vector<std::string>& tags) = 0;
};

// The platforms without the offerwall: nothing ever connects.
class StubTapjoyWrapper final : public ITapjoyWrapper {
public:
    engine::Task<bool> Connect(engine::CancellationToken) override { co_return false; }
    engine::Task<int32_t> GetCurrencyBalance(engine::CancellationToken) override { co_return 0; }
    engine::Task<bool> SpendCurrency(int32_t, engine::CancellationToken) override { co_return false; }
    engine::Task<bool> ShowOfferwall(std::string, engine::CancellationToken) override { co_return false; }
    engine::Task<bool> RequestContent(std::string, engine::CancellationToken) override { co_return false; }
    void SetupTags(const std::vector<std::string>&) override {}
};

}  // namespace Dozered::Core::Controller::Offerwall
