#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "foundation/logging/HandlerType.h"
#include "foundation/logging/LogType.h"

namespace QF::Utils::Logger {

// The logger's settings: which tags and types are active and which sinks
// are used. The built-in resource "LogSettings" holds one as JSON:
//   {"Tags": [7, 100], "Types": ["Error", "Exception"], "AnyTag": false,
//    "AnyType": false, "EditorHandlers": ["EngineHandler"], "BuildHandlers": ["EngineHandler"]}
struct LogSettings {
    std::vector<int> Tags;
    std::vector<LogType> Types;
    bool AnyTag = false;
    bool AnyType = false;
    std::vector<HandlerType> EditorHandlers;
    std::vector<HandlerType> BuildHandlers;

    // Every known tag; the types Error and Exception; the engine console sink.
    static LogSettings CreateDefaultSettings();
    // The record in a resource text; none when the text is not one.
    static std::optional<LogSettings> FromJson(std::string_view text);

    void SetTags(bool any, std::vector<int> tags) {
        AnyTag = any;
        Tags = std::move(tags);
    }
    void SetTypes(bool any, std::vector<LogType> types) {
        AnyType = any;
        Types = std::move(types);
    }
};

}  // namespace QF::Utils::Logger
