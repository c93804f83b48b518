#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analytics/client/AnalyticsLog.h"
#include "analytics/client/AnalyticsStateManager.h"
#include "analytics/client/CustomAnalyticsSettings.h"
#include "analytics/client/EventStatus.h"
#include "analytics/client/UserIdTracker.h"
#include "engine/net/HttpRequest.h"

namespace QF::Analytics {

// Delivers batches to the service: POST endpoint + "/EventReceiver/batch".
// Requests still out when the logger goes are aborted and their records stay
// unanswered (their files remain for the next run).
class RemoteEventLogger : public IEventLogger {
public:
    RemoteEventLogger(const CustomAnalyticsSettings& settings, UserIdTracker& userIdTracker,
                      AnalyticsStateManager& stateManager);
    ~RemoteEventLogger() override;

    void LogEvents(const std::vector<AnalyticsEventState>& events, Handler handler) override;

    // Requests sent and not yet completed.
    int RequestsInFlight() const;

private:
    struct Batch;
    Json CreateEvents(const std::vector<AnalyticsEventState>& events);
    std::string CreateRequestBody(const Json& events);
    void LogEventRoutine(std::shared_ptr<Batch> batch);
    void HandleRequestResult(engine::HttpRequest& request, const Batch& batch);
    void HandleLogResponse(const std::string& text, int64_t statusCode, const std::string& error, const Batch& batch);
    void SafeCallEventHandler(const Batch& batch, const Guid& id, const EventStatus& status);
    std::string Masked(const std::string& body) const;

    const CustomAnalyticsSettings& _settings;
    UserIdTracker& _userIdTracker;
    AnalyticsStateManager& _stateManager;
    AnalyticsLog _log;
    std::vector<std::weak_ptr<engine::HttpRequest>> _inFlight;
    // Completions that arrive after the logger is gone see it expired.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QF::Analytics
