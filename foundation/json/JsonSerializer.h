#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/json/JsonExceptions.h"
#include "foundation/json/JsonTypeRegistry.h"

namespace QF::Utils::Serializers {

struct JsonSerializerSettings {
    // Object properties whose value is null are not written.
    bool ignoreNullValues = false;
    // Besides the usual escapes, < > & ' and " inside strings are written as \u003c, \u003e, \u0026, \u0027, \u0022.
    bool escapeHtml = false;
    // Spaces per level; below 0 everything stays on one line.
    int indentation = -1;
    // "$type" is written for an object whose run-time type differs from the
    // declared one, and honoured when reading (needs the registry).
    bool typeNames = false;
};

// A configured serializer: values become trees through their to_json and
// from_json (the converters), and trees become text under the settings.
// Pointers declared as std::shared_ptr<Base> carry "$type" through the registry.
// Stateless after construction; usable from any thread.
class JsonSerializer {
public:
    static constexpr const char* TypePropertyName = "$type";

    explicit JsonSerializer(JsonSerializerSettings settings = {}, std::shared_ptr<const JsonTypeRegistry> types = {})
        : _settings(settings), _types(std::move(types)) {}

    const JsonSerializerSettings& Settings() const { return _settings; }
    const JsonTypeRegistry* Types() const { return _types.get(); }

    // The serializer whose conversion runs on this thread (nullptr outside one).
    static const JsonSerializer* Current();

    template <typename T>
    Json ToTree(const T& value) const {
        Scope scope(this);
        return Convert([&] { return Json(value); });
    }
    template <typename T>
    void FromTree(const Json& tree, T& value) const {
        Scope scope(this);
        Convert([&] {
            tree.get_to(value);
            return 0;
        });
    }

    std::string Write(const Json& tree) const;
    // Empties a tree from its leaves up. The library's own destructor first
    // moves every value of a tree onto a stack of its own (so that no depth can
    // overflow the call stack), which costs as much as building the tree again;
    // the trees written here are shallow (a deeper part is left to the library).
    static void Release(Json& tree);
    template <typename T>
    std::string Serialize(const T& value) const {
        return Write(ToTree(value));
    }
    // Throws JsonReaderException for text that is no JSON (comments are allowed).
    static Json Parse(std::string_view text);

private:
    class Scope {
    public:
        explicit Scope(const JsonSerializer* serializer);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const JsonSerializer* _previous;
    };
    // The library's type and range errors become JsonSerializationException.
    template <typename F>
    static auto Convert(F&& convert) {
        try {
            return convert();
        } catch (const nlohmann::json::exception& e) {
            throw JsonSerializationException(e.what());
        }
    }

    JsonSerializerSettings _settings;
    std::shared_ptr<const JsonTypeRegistry> _types;
};

}  // namespace QF::Utils::Serializers

// Shared pointers: null, or the object; with a serializer that writes type names,
// "$type" first where the object's run-time type is not the declared one.
template <typename T>
struct nlohmann::adl_serializer<std::shared_ptr<T>> {
    template <typename BasicJson>
    static void to_json(BasicJson& json, const std::shared_ptr<T>& value) {
        namespace S = QF::Utils::Serializers;
        if (!value) {
            json = nullptr;
            return;
        }
        const S::JsonSerializer* serializer = S::JsonSerializer::Current();
        const S::JsonTypeRegistry* types = serializer ? serializer->Types() : nullptr;
        const bool differs = typeid(*value) != typeid(T);
        if (types) {
            if (auto members = types->WriteMembers(*value)) {
                if (!differs || !serializer->Settings().typeNames) {
                    json = std::move(*members);
                    return;
                }
                if (!members->is_object())
                    throw S::JsonSerializationException("a value under \"$type\" must be written as an object");
                // The members' keys are already unique: appended as they are, with no
                // lookup of each key in the ordered object.
                auto& from = members->template get_ref<typename BasicJson::object_t&>();
                typename BasicJson::object_t to;
                to.reserve(from.size() + 1);
                to.emplace_back(S::JsonSerializer::TypePropertyName, *types->NameOf(typeid(*value)));
                for (auto& member : from) {
                    if (member.first == S::JsonSerializer::TypePropertyName)
                        to.front().second = std::move(member.second);
                    else
                        to.emplace_back(member.first, std::move(member.second));
                }
                json = BasicJson(std::move(to));
                return;
            }
        }
        if constexpr (requires { BasicJson(*value); }) {
            if (!differs) {
                json = BasicJson(*value);
                return;
            }
        }
        throw S::JsonSerializationException(std::string("no JSON type is registered for ") + typeid(*value).name());
    }

    template <typename BasicJson>
    static void from_json(const BasicJson& json, std::shared_ptr<T>& value) {
        namespace S = QF::Utils::Serializers;
        if (json.is_null()) {
            value = nullptr;
            return;
        }
        const S::JsonSerializer* serializer = S::JsonSerializer::Current();
        const S::JsonTypeRegistry* types = serializer ? serializer->Types() : nullptr;
        if (types && serializer->Settings().typeNames && json.is_object()) {
            const auto typeName = json.find(S::JsonSerializer::TypePropertyName);
            if (typeName != json.end() && typeName->is_string()) {
                value = types->template Create<T>(typeName->template get<std::string>(), json);
                return;
            }
        }
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            auto created = std::make_shared<T>();
            json.get_to(*created);
            value = std::move(created);
        } else {
            throw S::JsonSerializationException(std::string("no type given for an abstract ") + typeid(T).name());
        }
    }
};
