#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/client/AnalyticsEventState.h"
#include "analytics/client/AnalyticsLog.h"
#include "analytics/client/CustomAnalyticsSettings.h"
#include "engine/net/HttpRequest.h"

namespace QF::Analytics::Custom {

// Asks the purchase-validation service whether a store purchase is genuine:
// POST endpoint + "/InApp/Validate"; true only for a "valid" answer.
class IapValidationClient {
public:
    using Callback = std::function<void(bool)>;
    // Text values; none is written as null.
    using OptionalTextMap = std::map<std::string, std::optional<std::string>>;

    explicit IapValidationClient(const CustomAnalyticsSettings& settings);
    ~IapValidationClient();

    // Returns at once; the callback hears the outcome once, on the main thread.
    void ValidateRevenue(const std::string& appId, const std::string& productId, const std::string& receipt,
                         const std::string& signature, const OptionalTextMap& userProperties, Callback callback);

    int RequestsInFlight() const;

private:
    struct Validation;
    void RequestRoutine(std::shared_ptr<Validation> validation);
    void HandleResponseResult(engine::HttpRequest& request, const Validation& validation);
    bool HandleResponseBody(const std::string& text, const Validation& validation);
    void HandleInvalidResult(const std::string& result, const std::string& error, const Validation& validation);

    const CustomAnalyticsSettings& _settings;
    AnalyticsLog _log;
    std::vector<std::weak_ptr<engine::HttpRequest>> _inFlight;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QF::Analytics::Custom
