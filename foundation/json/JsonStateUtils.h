#pragma once

#include <optional>
#include <string_view>

#include "foundation/json/JsonSerializerAdapter.h"

namespace QF::Utils::Serializers {

// Pre-checks and tokenizing of state JSON.
class JsonStateUtils {
public:
    enum class JsonTokenizeResult { Success = 0, NullInput = 1, InvalidStartToken = 2, TokenizeException = 3 };

    // "", exactly "{}" and exactly "[]".
    static bool IsEmptyJson(std::string_view json);
    // Not blank, and starts with "{" and ends with "}", or "[" and "]"; nothing is trimmed.
    static bool IsValidJson(std::string_view rawJson);
    // The object tree of the text; a parse failure is logged (important) and gives TokenizeException.
    static JsonTokenizeResult TokenizeStateJson(const JsonSerializerAdapter& serializer, std::string_view json,
                                                bool replaceTypePropertyName, std::optional<Json>& result);
};

const char* ToString(JsonStateUtils::JsonTokenizeResult result);

}  // namespace QF::Utils::Serializers
