/*
 * Moves between JSON text and trees for the adapter, renaming the type property on the raw text
 * rather than in the tree. Going in, the rename runs before the parse, so converters find "$type"
 * where they look for it; going out, it runs last, on the finished text. The caller's callback
 * does the conversion between tree and object.
 */
#include "foundation/json/JsonSerializerAdapter.h"

#include <string_view>

namespace QF::Utils::Serializers {
namespace {

// One pass over the text: replacing in place moves the rest of it at each
// match, quadratic in a document with many of them.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    size_t at = text.find(from);
    // Without a match the text goes back as it came, with no second buffer.
    if (at == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    size_t done = 0;
    for (; at != std::string::npos; at = text.find(from, done)) {
        out.append(text, done, at - done);
        out.append(to);
        // Resuming behind the match keeps replaced text from being searched again: in {"$type":1}
        // the match is at 1, "{" and the new name are appended, and done becomes 8.
        done = at + from.size();
    }
    out.append(text, done, std::string::npos);
    return out;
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
    // Unlike in ToJObject, an array or a plain value is passed on to the callback too.
    const Json tree = replaceTypePropertyName ? JsonSerializer::Parse(FromTransportTypeName(std::string(json)))
                                              : JsonSerializer::Parse(json);
    fill(tree, *_serializer);
}

std::string JsonSerializerAdapter::Write(const Build& build, bool replaceTypePropertyName) const {
    Json tree = build(*_serializer);
    std::string text = _serializer->Write(tree);
    // Only after the text is made, since this empties the tree.
    JsonSerializer::Release(tree);
    return replaceTypePropertyName ? ToTransportTypeName(std::move(text)) : text;
}

}  // namespace QF::Utils::Serializers
