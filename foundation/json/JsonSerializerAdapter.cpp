#include "foundation/json/JsonSerializerAdapter.h"

namespace QF::Utils::Serializers {
namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

std::string JsonSerializerAdapter::ToTransportTypeName(std::string text) {
    return ReplaceAll(std::move(text), "\"$type\"", "\"__type\"");
}

std::string JsonSerializerAdapter::FromTransportTypeName(std::string text) {
    return ReplaceAll(std::move(text), "\"__type\"", "\"$type\"");
}

Json JsonSerializerAdapter::ToJObject(std::string_view json, bool replaceTypePropertyName) const {
    Json tree = replaceTypePropertyName ? JsonSerializer::Parse(FromTransportTypeName(std::string(json)))
                                        : JsonSerializer::Parse(json);
    if (!tree.is_object())
        throw JsonReaderException("Error reading JObject from JsonReader. Current JsonReader item is not an object: " +
                                  std::string(tree.type_name()));
    return tree;
}

void JsonSerializerAdapter::Read(std::string_view json, bool replaceTypePropertyName, const Fill& fill) const {
    const Json tree = replaceTypePropertyName ? JsonSerializer::Parse(FromTransportTypeName(std::string(json)))
                                              : JsonSerializer::Parse(json);
    fill(tree, *_serializer);
}

std::string JsonSerializerAdapter::Write(const Build& build, bool replaceTypePropertyName) const {
    std::string text = _serializer->Write(build(*_serializer));
    return replaceTypePropertyName ? ToTransportTypeName(std::move(text)) : text;
}

}  // namespace QF::Utils::Serializers
