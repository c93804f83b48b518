#pragma once

#include <string_view>

#include "foundation/json/IJsonSerializer.h"
#include "foundation/logging/Log.h"

namespace QF::Utils::Extensions {

class JsonSerializerExtensions {
public:
    // The object of the text (the type property travelling as "__type"); a failure
    // is logged (important) and gives false with a default-made result.
    template <typename T>
    static bool TryParse(const Serializers::IJsonSerializer& serializer, std::string_view json, T& result) {
        try {
            result = serializer.ToObject<T>(json, true);
            return true;
        } catch (...) {
            Logger::Log::TraceException(std::current_exception(), true);
            result = T{};
            return false;
        }
    }
};

}  // namespace QF::Utils::Extensions
