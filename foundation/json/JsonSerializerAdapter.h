#pragma once

#include <memory>

#include "foundation/json/IJsonSerializer.h"

namespace QF::Utils::Serializers {

// The application's JSON serializer: one configured JsonSerializer, never
// changed. Nothing is caught: syntax errors, values that don't fit and unknown
// type names reach the caller as JsonException.
class JsonSerializerAdapter : public IJsonSerializer {
public:
    explicit JsonSerializerAdapter(std::shared_ptr<const JsonSerializer> serializer)
        : _serializer(std::move(serializer)) {}

    const JsonSerializer& Serializer() const { return *_serializer; }

    // An object tree, parsed with the library's defaults (the serializer's settings don't apply).
    // Throws JsonReaderException also for valid JSON that is no object.
    Json ToJObject(std::string_view json, bool replaceTypePropertyName) const;

    // Fills an existing object (its from_json decides what a missing member means).
    template <typename T>
    void Populate(T& obj, std::string_view json, bool replaceTypePropertyName) const {
        Read(json, replaceTypePropertyName,
             [&obj](const Json& tree, const JsonSerializer& serializer) { serializer.FromTree(tree, obj); });
    }
    template <typename T>
    void PopulateFromToken(T& obj, const Json& startToken) const {
        _serializer->FromTree(startToken, obj);
    }

    // "$type" to "__type" where it stands between double quotes, and back.
    static std::string ToTransportTypeName(std::string text);
    static std::string FromTransportTypeName(std::string text);

protected:
    void Read(std::string_view json, bool replaceTypePropertyName, const Fill& fill) const override;
    std::string Write(const Build& build, bool replaceTypePropertyName) const override;

private:
    std::shared_ptr<const JsonSerializer> _serializer;
};

}  // namespace QF::Utils::Serializers
