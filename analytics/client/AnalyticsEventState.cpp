#include "analytics/client/AnalyticsEventState.h"

#include <stdexcept>

#include "analytics/client/AnalyticsLimits.h"
#include "core/controller/StateJson.h"

namespace QF::Analytics {

namespace {

TextMap TextMapFrom(const Json* value) {
    TextMap map;
    if (!value || value->is_null()) return map;
    if (!value->is_object()) throw std::invalid_argument("expected an object of texts");
    for (auto it = value->begin(); it != value->end(); ++it)
        if (!it->is_null()) map[it.key()] = it->get<std::string>();
    return map;
}

const Json& Required(const Json& tree, std::string_view name) {
    const Json* value = AnalyticsJson::FindMember(tree, name);
    if (!value || value->is_null()) throw std::invalid_argument("missing member " + std::string(name));
    return *value;
}

}  // namespace

std::string AnalyticsEventState::ToJson() const {
    Json tree = Json::object();
    tree["Id"] = Id.ToString();
    tree["EventName"] = EventName;
    tree["SessionId"] = SessionId.ToString();
    tree["UserId"] = AnalyticsJson::GuidOrNull(UserId);
    tree["EventTime"] = AnalyticsJson::FormatWithOffset(EventTime);
    tree["UserProperties"] = UserProperties;
    tree["EventProperties"] = EventProperties;
    tree["RetryCount"] = RetryCount;
    tree["LastRequestTime"] = AnalyticsJson::FormatWithOffset(LastRequestTime);
    tree["IsLastConnectionError"] = IsLastConnectionError;
    return tree.dump();
}

AnalyticsEventState AnalyticsEventState::FromJson(std::string_view text) {
    Json tree = AnalyticsJson::ParseBounded(text, AnalyticsLimits::MaxEventFileBytes);
    if (!tree.is_object()) throw std::invalid_argument("event is no JSON object");
    AnalyticsEventState event;
    event.Id = AnalyticsJson::GuidFrom(Required(tree, "Id"));
    event.EventName = Required(tree, "EventName").get<std::string>();
    event.SessionId = AnalyticsJson::GuidFrom(Required(tree, "SessionId"));
    if (auto v = AnalyticsJson::FindMember(tree, "UserId")) event.UserId = AnalyticsJson::OptionalGuidFrom(*v);
    event.EventTime = AnalyticsJson::TimeFrom(Required(tree, "EventTime"));
    event.UserProperties = TextMapFrom(AnalyticsJson::FindMember(tree, "UserProperties"));
    event.EventProperties = TextMapFrom(AnalyticsJson::FindMember(tree, "EventProperties"));
    if (auto v = AnalyticsJson::FindMember(tree, "RetryCount")) event.RetryCount = Dozered::Core::Controller::StateJson::Int32("RetryCount", *v);
    const Json* last = AnalyticsJson::FindMember(tree, "LastRequestTime");
    event.LastRequestTime = last && !last->is_null() ? AnalyticsJson::TimeFrom(*last) : event.EventTime;
    if (auto v = AnalyticsJson::FindMember(tree, "IsLastConnectionError")) event.IsLastConnectionError = v->get<bool>();
    return event;
}

}  // namespace QF::Analytics
