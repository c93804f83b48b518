#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "foundation/json/JsonSerializer.h"

namespace QF::Utils::Serializers {

// Objects to JSON text and back. With `replaceTypePropertyName` the type
// property travels as "__type" in the text (a plain replacement of the quoted
// name) and is "$type" to the serializer.
class IJsonSerializer {
public:
    virtual ~IJsonSerializer() = default;

    template <typename T>
    T ToObject(std::string_view json, bool replaceTypePropertyName) const {
        T value{};
        Read(json, replaceTypePropertyName,
             [&value](const Json& tree, const JsonSerializer& serializer) { serializer.FromTree(tree, value); });
        return value;
    }
    template <typename T>
    std::string ToJson(const T& obj, bool replaceTypePropertyName) const {
        return Write([&obj](const JsonSerializer& serializer) { return serializer.ToTree(obj); },
                     replaceTypePropertyName);
    }

protected:
    using Fill = std::function<void(const Json& tree, const JsonSerializer& serializer)>;
    using Build = std::function<Json(const JsonSerializer& serializer)>;
    virtual void Read(std::string_view json, bool replaceTypePropertyName, const Fill& fill) const = 0;
    virtual std::string Write(const Build& build, bool replaceTypePropertyName) const = 0;
};

}  // namespace QF::Utils::Serializers
