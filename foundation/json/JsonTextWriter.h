#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/json/JsonSerializer.h"

namespace QF::Utils::Serializers {

// A document written piece by piece under a serializer's settings, as its
// Write would write the same tree: for a large document whose parts need not
// all be trees at once (each member's tree is made, written and freed before
// the next one), or that write themselves with no tree at all. While it lives,
// conversions on this thread run under its serializer. The caller keeps the
// objects balanced.
class JsonTextWriter {
public:
    explicit JsonTextWriter(const JsonSerializer& serializer);
    ~JsonTextWriter();
    JsonTextWriter(const JsonTextWriter&) = delete;
    JsonTextWriter& operator=(const JsonTextWriter&) = delete;

    const JsonSerializer& Serializer() const { return _serializer; }

    // An object at the top (or one inside an array) and one as the value of a member.
    void BeginObject();
    void BeginObject(std::string_view key);
    void EndObject();

    // A member and its value (left out when it is null and the settings leave nulls out).
    void Member(std::string_view key, const Json& value);
    // A member whose value is a text, written with no tree of it.
    void Member(std::string_view key, std::string_view text);
    // A member whose value becomes a tree through its to_json first.
    template <typename T>
    void Member(std::string_view key, const T& value) {
        Json tree;
        try {
            tree = Json(value);
        } catch (const nlohmann::json::exception& e) {
            throw JsonSerializationException(e.what());
        }
        Member(key, tree);
        JsonSerializer::Release(tree);
    }

    // The text written; the writer is done with it.
    std::string Take();

private:
    void Open(bool member, std::string_view key);
    void Separate(std::string_view key);

    static constexpr size_t InitialRoom = 2048;

    const JsonSerializer& _serializer;
    const JsonSerializer* _previous;
    std::string _text;
    size_t _used = 0;
    // For each open object: whether a member was written in it.
    std::vector<bool> _filled;
};

}  // namespace QF::Utils::Serializers
