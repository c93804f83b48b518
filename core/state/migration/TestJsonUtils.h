#pragma once

#include <string>

#include "foundation/json/JsonSerializer.h"
#include "foundation/logging/EngineConsole.h"

namespace Dozered::Core::State::StateMigration {

// Helpers of the migrators for the loosely shaped records of old documents.
class TestJsonUtils {
public:
    using Json = QF::Utils::Serializers::Json;

    // A string, number, boolean or null.
    static bool IsPlainValue(const Json& token) { return token.is_primitive(); }

    // Sets the value of a plain value; anything else is left as it is, and the
    // engine's log says so.
    template <typename T>
    static void SetValue(Json& token, T value) {
        Json next(std::move(value));
        if (!IsPlainValue(token)) {
            QF::Utils::Logger::EngineConsole::LogError("Can't set value " + next.dump() + " to token " +
                                                       token.dump() + ". Token is not JValue");
            return;
        }
        token = std::move(next);
    }

    // Sets property `name` of an object: a plain value changes, a missing one is
    // added, an object or array is left as it is.
    static void SetProperty(Json& obj, const std::string& name, Json value);

    // The 32-bit integer a value converts to: integers as they are, other
    // numbers rounded half to even, numeric texts parsed, booleans as 1 or 0.
    // Throws for anything else.
    static int ToInt(const Json& value, const std::string& context);
};

}  // namespace Dozered::Core::State::StateMigration
