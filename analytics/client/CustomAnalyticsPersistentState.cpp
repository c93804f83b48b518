#include "analytics/client/CustomAnalyticsPersistentState.h"

#include "analytics/client/AnalyticsLimits.h"
#include "core/controller/StateJson.h"

namespace QF::Analytics {

namespace {

Json OptionalText(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

std::optional<std::string> OptionalTextFrom(const Json& value) {
    if (value.is_null()) return std::nullopt;
    return value.get<std::string>();
}

}  // namespace

std::string CustomAnalyticsPersistentState::ToJson() const {
    Json properties = Json::object();
    for (const auto& [name, value] : PermanentUserProperties) properties[name] = OptionalText(value);
    Json tree = Json::object();
    tree["FirstSeen"] = AnalyticsJson::FormatUtc(FirstSeen);
    tree["UserId"] = AnalyticsJson::GuidOrNull(UserId);
    tree["PermanentUserProperties"] = std::move(properties);
    tree["IsUserIdDirty"] = IsUserIdDirty;
    tree["LastTrackedVersion"] = OptionalText(LastTrackedVersion);
    tree["StartVersion"] = OptionalText(StartVersion);
    tree["LastSessionId"] = LastSessionId.ToString();
    tree["LastSessionIndex"] = LastSessionIndex;
    tree["LastUploadError"] = OptionalText(LastUploadError);
    tree["UserEventCounter"] = UserEventCounter;
    return tree.dump();
}

CustomAnalyticsPersistentState CustomAnalyticsPersistentState::FromJson(std::string_view text) {
    Json tree = AnalyticsJson::ParseBounded(text, AnalyticsLimits::MaxStateFileBytes);
    if (!tree.is_object()) throw std::invalid_argument("state is no JSON object");
    // Members left out keep their creation values, as a fresh state would have them.
    CustomAnalyticsPersistentState state;
    auto member = [&](std::string_view name) { return AnalyticsJson::FindMember(tree, name); };
    if (auto v = member("FirstSeen"); v && !v->is_null()) state.FirstSeen = AnalyticsJson::TimeFrom(*v);
    if (auto v = member("UserId")) state.UserId = AnalyticsJson::OptionalGuidFrom(*v);
    if (auto v = member("PermanentUserProperties"); v && !v->is_null()) {
        for (auto it = v->begin(); it != v->end(); ++it) state.PermanentUserProperties[it.key()] = OptionalTextFrom(*it);
    }
    if (auto v = member("IsUserIdDirty")) state.IsUserIdDirty = v->get<bool>();
    if (auto v = member("LastTrackedVersion")) state.LastTrackedVersion = OptionalTextFrom(*v);
    if (auto v = member("StartVersion")) state.StartVersion = OptionalTextFrom(*v);
    if (auto v = member("LastSessionId"); v && !v->is_null()) state.LastSessionId = AnalyticsJson::GuidFrom(*v);
    if (auto v = member("LastSessionIndex")) state.LastSessionIndex = Dozered::Core::Controller::StateJson::Int32("LastSessionIndex", *v);
    if (auto v = member("LastUploadError")) state.LastUploadError = OptionalTextFrom(*v);
    if (auto v = member("UserEventCounter")) state.UserEventCounter = Dozered::Core::Controller::StateJson::Int32("UserEventCounter", *v);
    return state;
}

}  // namespace QF::Analytics
