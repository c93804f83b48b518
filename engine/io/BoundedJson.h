#pragma once

#include <nlohmann/json.hpp>

#include <cstring>
#include <deque>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/io/InputLimits.h"

namespace engine {

// The bounds one read keeps; the defaults are the limits for any document of
// outside or stored input, a reader with a tighter bound of its own passes it.
struct JsonReadLimits {
    size_t maxBytes = InputLimits::MaxJsonDocumentBytes;
    size_t maxMembers = InputLimits::MaxJsonMembers;
    size_t maxStringBytes = InputLimits::MaxJsonStringBytes;
    int maxDepth = InputLimits::MaxJsonDepth;
};

// Reads a JSON document of outside or stored input into a tree, in time linear
// in its size, refusing one that is larger, holds more members, a longer string
// or nests deeper than the limits: everything that later walks the tree
// (copies, writers, converters) recurses, and a deep enough document would
// overflow the stack. Nullopt with the reason in `error` for text that is no
// JSON or meets a limit.
//
// The tree is built here rather than by the library's own builder: that one
// looks each key up in an insertion-ordered object by walking its members, so
// a document with many keys in one object took time quadratic in them. A key
// that comes twice keeps its first place and takes its last value, as the
// library reads it.
template <typename BasicJson>
class BoundedJson {
public:
    template <typename Input>
    static std::optional<BasicJson> TryParse(Input&& input, std::string& error, bool ignoreComments = false,
                                             const JsonReadLimits& limits = {}) {
        const size_t bytes = SizeOf(input);
        if (bytes > limits.maxBytes) {
            error = "the JSON document is larger than " + std::to_string(limits.maxBytes) + " bytes";
            return std::nullopt;
        }
        BasicJson result;
        Sax sax(result, limits);
        const bool parsed = BasicJson::sax_parse(std::forward<Input>(input), &sax, nlohmann::json::input_format_t::json,
                                                 true, ignoreComments);
        if (parsed && !sax.failed) return std::optional<BasicJson>(std::move(result));
        error = sax.error.empty() ? std::string("the JSON text is incomplete") : sax.error;
        return std::nullopt;
    }

private:
    using Number = typename BasicJson::number_integer_t;
    using Unsigned = typename BasicJson::number_unsigned_t;
    using Float = typename BasicJson::number_float_t;
    using String = typename BasicJson::string_t;
    using Binary = typename BasicJson::binary_t;
    using Object = typename BasicJson::object_t;
    using Array = typename BasicJson::array_t;
    // An insertion-ordered object is a list of members; a sorted one finds keys itself.
    static constexpr bool OrderedObject = requires(Object& object) { object.back(); };
    // Below this many members a key is found by walking them; above, through an index.
    static constexpr size_t IndexedFrom = 16;

    template <typename Input>
    static size_t SizeOf(const Input& input) {
        if constexpr (std::is_convertible_v<const Input&, const char*>)
            return std::strlen(input);
        else
            return std::size(input);
    }

    // An object or array being read. An insertion-ordered object's members
    // are gathered beside it and moved into it once it closes: its own list
    // holds constant keys, so each time it grew it copied every member value
    // read so far (with every long text in them) instead of moving it.
    struct Open {
        BasicJson* value;
        std::vector<std::pair<String, BasicJson>> members;
        std::unordered_map<String, size_t> index;  // key to member position, once the object is large
    };

    struct Sax {
        Sax(BasicJson& result, const JsonReadLimits& limits) : root(result), limits(limits) {}

        bool null() { return Put(nullptr) != nullptr; }
        bool boolean(bool value) { return Put(value) != nullptr; }
        bool number_integer(Number value) { return Put(value) != nullptr; }
        bool number_unsigned(Unsigned value) { return Put(value) != nullptr; }
        bool number_float(Float value, const String&) { return Put(value) != nullptr; }
        // The reader's buffer is cleared before its next token: the text moves into the tree.
        bool string(String& value) { return CheckString(value) && Put(std::move(value)) != nullptr; }
        bool binary(Binary& value) { return Put(BasicJson::binary(std::move(value))) != nullptr; }
        bool start_object(std::size_t) { return Enter(BasicJson::value_t::object); }
        bool start_array(std::size_t) { return Enter(BasicJson::value_t::array); }
        bool end_object() { return Leave(); }
        bool end_array() { return Leave(); }

        bool key(String& value) {
            if (!CheckString(value) || !CountMember()) return false;
            Open& open = stack.back();
            if constexpr (OrderedObject) {
                auto& members = open.members;
                if (members.size() < IndexedFrom) {
                    for (auto& member : members)
                        if (member.first == value) return Pending(member.second);
                } else {
                    if (open.index.empty())
                        for (size_t i = 0; i < members.size(); ++i) open.index.emplace(members[i].first, i);
                    const auto [at, added] = open.index.try_emplace(value, members.size());
                    if (!added) return Pending(members[at->second].second);
                }
                members.emplace_back(std::move(value), nullptr);
                return Pending(members.back().second);
            } else {
                auto& object = open.value->template get_ref<Object&>();
                return Pending(object.emplace(std::move(value), nullptr).first->second);
            }
        }

        template <class Exception>
        bool parse_error(std::size_t, const std::string&, const Exception& exception) {
            if (!failed) error = exception.what();
            failed = true;
            return false;
        }

        // The value just read, placed where the document puts it.
        template <typename Value>
        BasicJson* Put(Value&& value) {
            if (stack.empty()) {
                root = BasicJson(std::forward<Value>(value));
                return &root;
            }
            BasicJson* container = stack.back().value;
            if (container->is_array()) {
                if (!CountMember()) return nullptr;
                auto& array = container->template get_ref<Array&>();
                array.emplace_back(std::forward<Value>(value));
                return &array.back();
            }
            BasicJson* member = pending;
            pending = nullptr;
            *member = BasicJson(std::forward<Value>(value));
            return member;
        }
        bool Pending(BasicJson& member) {
            pending = &member;
            return true;
        }
        bool Enter(typename BasicJson::value_t type) {
            if (stack.size() >= static_cast<size_t>(limits.maxDepth))
                return Fail("the JSON document nests deeper than " + std::to_string(limits.maxDepth) + " levels");
            BasicJson* value = Put(BasicJson(type));
            if (!value) return false;
            stack.push_back(Open{value, {}, {}});
            return true;
        }
        bool Leave() {
            if constexpr (OrderedObject) {
                Open& open = stack.back();
                if (open.value->is_object()) {
                    auto& object = open.value->template get_ref<Object&>();
                    object.reserve(open.members.size());
                    for (auto& [key, member] : open.members) object.emplace_back(std::move(key), std::move(member));
                }
            }
            stack.pop_back();
            return true;
        }
        bool CountMember() {
            if (++members <= limits.maxMembers) return true;
            return Fail("the JSON document holds more than " + std::to_string(limits.maxMembers) + " members");
        }
        bool CheckString(const String& value) {
            if (value.size() <= limits.maxStringBytes) return true;
            return Fail("a JSON string is longer than " + std::to_string(limits.maxStringBytes) + " bytes");
        }
        bool Fail(std::string reason) {
            if (!failed) error = std::move(reason);
            failed = true;
            return false;
        }

        BasicJson& root;
        const JsonReadLimits& limits;
        // A deque: an open value's gathered members never move while it grows.
        std::deque<Open> stack;
        BasicJson* pending = nullptr;  // the object member the next value fills
        size_t members = 0;
        bool failed = false;
        std::string error;
    };
};

// A JSON number as an integer of type T: nullopt for a value that is no integer
// or lies outside T's range (the library's own conversion of a float such as
// 1e300, or of a too large integer, is undefined or wraps).
template <typename T, typename BasicJson>
std::optional<T> JsonInteger(const BasicJson& value) {
    static_assert(std::is_integral_v<T>);
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) {
        const auto number = value.template get<typename BasicJson::number_unsigned_t>();
        if (!std::in_range<T>(number)) return std::nullopt;
        return static_cast<T>(number);
    }
    const auto number = value.template get<typename BasicJson::number_integer_t>();
    if (!std::in_range<T>(number)) return std::nullopt;
    return static_cast<T>(number);
}

}  // namespace engine
