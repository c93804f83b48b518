#include "analytics/client/RemoteEventLogger.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "analytics/client/AnalyticsLimits.h"
#include "analytics/client/AnalyticsUtils.h"
#include "engine/net/NetworkReachability.h"

namespace QF::Analytics {


struct RemoteEventLogger::Batch {
    std::string url;
    std::string body;
    std::vector<Guid> ids;  // request order
    Handler handler;
};

RemoteEventLogger::RemoteEventLogger(const CustomAnalyticsSettings& settings, UserIdTracker& userIdTracker,
                                     AnalyticsStateManager& stateManager)
    : _settings(settings),
      _userIdTracker(userIdTracker),
      _stateManager(stateManager),
      _log(settings.LogFormatCallback, settings.LogExceptionCallback) {}

RemoteEventLogger::~RemoteEventLogger() {
    *_alive = false;
    for (const auto& weak : _inFlight)
        if (auto request = weak.lock()) request->Abort();
}

int RemoteEventLogger::RequestsInFlight() const {
    return static_cast<int>(std::count_if(_inFlight.begin(), _inFlight.end(), [](const auto& weak) {
        auto request = weak.lock();
        return request && !request->IsDone();
    }));
}

void RemoteEventLogger::LogEvents(const std::vector<AnalyticsEventState>& events, Handler handler) {
    Json wireEvents = CreateEvents(events);
    auto batch = std::make_shared<Batch>();
    batch->url = _settings.Endpoint + "/EventReceiver/batch";
    batch->body = CreateRequestBody(wireEvents);
    for (const Json& event : wireEvents) batch->ids.push_back(*Guid::Parse(event["Id"].get<std::string>()));
    batch->handler = std::move(handler);
    if (!wireEvents.empty() && !batch->body.empty()) LogEventRoutine(std::move(batch));
}

Json RemoteEventLogger::CreateEvents(const std::vector<AnalyticsEventState>& events) {
    Json wire = Json::array();
    auto* persistent = _stateManager.PersistentState();
    auto* runtime = _stateManager.RuntimeState();
    if (!persistent) {
        _log.Error("RemoteEventLogger.CreateEvents: found null persistentState");
        return wire;
    }
    if (!runtime) {
        _log.Error("RemoteEventLogger.CreateEvents: found null runtimeState");
        return wire;
    }
    UtcTime uploadTime = _settings.UtcNow();
    for (const AnalyticsEventState& event : events) {
        UtcTime eventTime = event.EventTime;
        if (eventTime > uploadTime) {
            _log.Warning("RemoteEventLogger.CreateRawEventRequest: found event {0} with EventTime {1} > UploadTime {2}, "
                         "use UploadTime as EventTime",
                         event.Id, AnalyticsJson::FormatWithOffset(eventTime), AnalyticsJson::FormatWithOffset(uploadTime));
            eventTime = uploadTime;
        }
        Json request = Json::object();
        request["Id"] = event.Id.ToString();
        request["EventName"] = event.EventName;
        request["Version"] = 1;
        request["SessionId"] = event.SessionId.ToString();
        request["UserId"] = AnalyticsJson::GuidOrNull(event.UserId);
        request["IsUserIdDirty"] = persistent->IsUserIdDirty;
        request["UserIdRevision"] = runtime->UserIdRevision;
        request["ClientEventTime"] = AnalyticsJson::FormatWithOffset(eventTime);
        request["ClientUploadTime"] = AnalyticsJson::FormatWithOffset(uploadTime);
        request["EventProperties"] = event.EventProperties;
        request["UserProperties"] = event.UserProperties;
        wire.push_back(std::move(request));
    }
    return wire;
}

std::string RemoteEventLogger::CreateRequestBody(const Json& events) {
    try {
        Json body = Json::object();
        body["AppId"] = _settings.AppId;
        body["ApiKey"] = _settings.ApiKey();
        body["Events"] = events;
        return body.dump();
    } catch (...) {
        _log.CurrentException();
        return {};
    }
}

std::string RemoteEventLogger::Masked(const std::string& body) const {
    const std::string& key = _settings.ApiKey();
    if (key.empty()) return body;
    std::string escaped = Json(key).dump();
    escaped = escaped.substr(1, escaped.size() - 2);
    std::string masked = body;
    for (std::size_t at = masked.find(escaped); at != std::string::npos; at = masked.find(escaped, at + 3))
        masked.replace(at, escaped.size(), "***");
    return masked;
}

void RemoteEventLogger::LogEventRoutine(std::shared_ptr<Batch> batch) {
    try {
        _log.Log("RemoteEventLogger.LogEventRoutine: started, url = {0}, data = {1}", batch->url, Masked(batch->body));
        auto request = AnalyticsUtils::CreatePostRequest(batch->url);
        request->SetBody(std::vector<uint8_t>(batch->body.begin(), batch->body.end()));
        request->SetHeader("Content-Type", "application/json");
        // No time-out of its own: the HTTP client's process-wide defaults end a stalled upload.
        std::erase_if(_inFlight, [](const auto& weak) { return weak.expired(); });
        _inFlight.push_back(request);
        std::weak_ptr<bool> alive = _alive;
        request->Send([this, alive, batch](engine::HttpRequest& done) {
            if (alive.expired() || !*alive.lock()) return;
            try {
                HandleRequestResult(done, *batch);
            } catch (...) {
                _log.CurrentException();
            }
            _log.Log("RemoteEventLogger.LogEventRoutine: finished, url = {0}, data = {1}", batch->url, Masked(batch->body));
        });
    } catch (...) {
        _log.CurrentException();
    }
}

void RemoteEventLogger::HandleRequestResult(engine::HttpRequest& request, const Batch& batch) {
    std::string text = request.Text();
    switch (request.Result()) {
        case engine::HttpResult::Success:
            _log.Log("RemoteEventLogger.HandleRequestResult: result = {0}, responseCode = {1}, text = {2}",
                     AnalyticsUtils::ResultName(request.Result()), request.StatusCode(), text);
            HandleLogResponse(text, request.StatusCode(), std::string(), batch);
            return;
        case engine::HttpResult::ProtocolError:
            _log.Error("RemoteEventLogger.HandleRequestResult: result = {0}, responseCode = {1}, error = {2}, text = {3}",
                       AnalyticsUtils::ResultName(request.Result()), request.StatusCode(), request.Error(), text);
            HandleLogResponse(text, request.StatusCode(), request.Error(), batch);
            return;
        default: break;
    }
    auto reachability = _settings.Reachability();
    _log.Error("RemoteEventLogger.HandleRequestResult: result = {0}, responseCode = {1}, error = {2}, text = {3}, "
               "isConnectedRightNow = {4}, internetReachability = {5}",
               AnalyticsUtils::ResultName(request.Result()), request.StatusCode(), request.Error(), text,
               reachability != engine::NetworkReachability::NotReachable, AnalyticsUtils::ReachabilityName(reachability));
    bool connection = request.Result() == engine::HttpResult::ConnectionError;
    EventStatus status{connection ? EventStatusState::ConnectionFailed : EventStatusState::UnknownFailed,
                       request.StatusCode(),
                       connection ? AnalyticsUtils::ConnectionErrorText(request.Error()) : request.Error()};
    for (const Guid& id : batch.ids) SafeCallEventHandler(batch, id, status);
}

void RemoteEventLogger::HandleLogResponse(const std::string& text, int64_t statusCode, const std::string& error,
                                          const Batch& batch) {
    std::optional<Json> response;
    if (error.empty()) {
        try {
            Json parsed = AnalyticsJson::ParseBounded(text, AnalyticsLimits::MaxResponseBytes);
            if (!parsed.is_object()) throw std::invalid_argument("response is no JSON object");
            response = std::move(parsed);
        } catch (...) {
            _log.CurrentException();
        }
    }
    if (!response) {
        EventStatus status{EventStatusState::ServerFailed, statusCode, error};
        for (const Guid& id : batch.ids) SafeCallEventHandler(batch, id, status);
        return;
    }
    // Member names are matched without regard to case.
    const Json* userIds = AnalyticsJson::FindMember(*response, "UserIds");
    auto* runtime = _stateManager.RuntimeState();
    if (userIds && userIds->is_object() && runtime) {
        for (auto it = userIds->begin(); it != userIds->end(); ++it) {
            auto sessionId = Guid::Parse(it.key());
            if (!sessionId || *sessionId != runtime->SessionId) continue;
            try {
                Guid userId = AnalyticsJson::GuidFrom(*it);
                _log.Log("RemoteEventLogger.HandleLogResponse: found UserID = {0} for SessionID = {1}", userId, *sessionId);
                if (auto* persistent = _stateManager.PersistentState()) persistent->UserEventCounter = 0;
                _userIdTracker.AssignNewUserId(userId);
            } catch (...) {
                _log.CurrentException();
            }
            break;
        }
    }
    const Json* results = AnalyticsJson::FindMember(*response, "Results");
    if (!results || !results->is_object()) {
        _log.Error("RemoteEventLogger.HandleLogResponse: unexpected null results in response: {0}", text);
        return;
    }
    for (auto it = results->begin(); it != results->end(); ++it) {
        auto id = Guid::Parse(it.key());
        if (!id) {
            _log.Log("RemoteEventLogger.HandleLogResponse: failed to parse GUID from '{0}'", it.key());
            continue;
        }
        // DetectEventStatus: accepted, rejected by validation, or failed on the server.
        EventStatusState state = EventStatusState::ServerFailed;
        const Json* success = AnalyticsJson::FindMember(*it, "Success");
        const Json* validation = AnalyticsJson::FindMember(*it, "ValidationErrors");
        if (success && success->is_boolean() && success->get<bool>())
            state = EventStatusState::Success;
        else if (validation && validation->is_array() && !validation->empty())
            state = EventStatusState::ValidationFailed;
        SafeCallEventHandler(batch, *id, EventStatus{state, statusCode, error});
    }
}

void RemoteEventLogger::SafeCallEventHandler(const Batch& batch, const Guid& id, const EventStatus& status) {
    try {
        if (batch.handler) batch.handler(id, status);
    } catch (...) {
        _log.CurrentException();
    }
}

}  // namespace QF::Analytics
