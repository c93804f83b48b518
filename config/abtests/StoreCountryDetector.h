#pragma once

#include <optional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Dozered::Core::Controller {

// Asks the platform's store-location service for the store account's country.
// One request runs at a time; later callers wait for it and share its answer.
class StoreCountryDetector {
public:
    engine::Task<std::string> RequestCountryCode(engine::CancellationToken cancellation);
    // The store service's answer.
    void OnCountryCodeReceived(const std::string& code);

    const std::optional<std::string>& LastCountryCode() const { return _lastCountryCode; }
    bool IsRunning() const { return _running; }

private:
    std::optional<std::string> _lastCountryCode;
    bool _running = false;
};

}  // namespace Dozered::Core::Controller
