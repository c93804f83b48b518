/*
 * Sorts state text into four outcomes, cheapest test first: the exact empty forms, then the outer
 * brackets, and only then a real parse through the adapter. A tree is handed over only with
 * Success; with the other results the caller's optional is empty.
 */
#include "foundation/json/JsonStateUtils.h"

#include <algorithm>

#include "foundation/logging/Log.h"

namespace QF::Utils::Serializers {

const char* ToString(JsonStateUtils::JsonTokenizeResult result) {
    switch (result) {
        case JsonStateUtils::JsonTokenizeResult::Success: return "Success";
        case JsonStateUtils::JsonTokenizeResult::NullInput: return "NullInput";
        case JsonStateUtils::JsonTokenizeResult::InvalidStartToken: return "InvalidStartToken";
        case JsonStateUtils::JsonTokenizeResult::TokenizeException: return "TokenizeException";
    }
    return "Unknown";
}

bool JsonStateUtils::IsEmptyJson(std::string_view json) { return json.empty() || json == "{}" || json == "[]"; }

bool JsonStateUtils::IsValidJson(std::string_view rawJson) {
    const bool blank = std::all_of(rawJson.begin(), rawJson.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
    // Empty text counts as blank too (all_of over nothing is true), so front() and back() below
    // have a character to read.
    if (blank) return false;
    return (rawJson.front() == '{' && rawJson.back() == '}') || (rawJson.front() == '[' && rawJson.back() == ']');
}

JsonStateUtils::JsonTokenizeResult JsonStateUtils::TokenizeStateJson(const JsonSerializerAdapter& serializer,
                                                                     std::string_view json,
                                                                     bool replaceTypePropertyName,
                                                                     std::optional<Json>& result) {
    // Drops a tree left from an earlier call before the early returns.
    result.reset();
    if (IsEmptyJson(json)) return JsonTokenizeResult::NullInput;
    if (!IsValidJson(json)) return JsonTokenizeResult::InvalidStartToken;
    try {
        // "[1]" gets past the bracket test, but ToJObject throws for an array, which gives
        // TokenizeException; "{ }" is not one of the exact empty forms and succeeds with an empty
        // object.
        result = serializer.ToJObject(json, replaceTypePropertyName);
        return JsonTokenizeResult::Success;
    } catch (...) {
        result.reset();
        Logger::Log::TraceException(std::current_exception(), true);
        return JsonTokenizeResult::TokenizeException;
    }
}

}  // namespace QF::Utils::Serializers
