#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace QF::Auth::BrainCloud::Dto {

// A response body whose shape does not fit the record it is read into.
class DtoShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

template <typename Json>
void RequireObject(const Json& j, const char* record) {
    if (!j.is_object()) throw DtoShapeError(std::string(record) + ": expected a JSON object");
}

// Members read like the original serializer reads them: a missing or null
// member keeps the default; a member of the wrong kind is an error.
template <typename Json, typename T>
void ReadMember(const Json& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) throw DtoShapeError(std::string("'") + name + "' is not a string");
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (!it->is_number()) throw DtoShapeError(std::string("'") + name + "' is not a number");
    }
    out = it->template get<T>();
}

template <typename Json, typename T>
void ReadMember(const Json& j, const char* name, std::optional<T>& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    T value{};
    ReadMember(j, name, value);
    out = std::move(value);
}

template <typename Json, typename T>
void ReadMember(const Json& j, const char* name, std::shared_ptr<T>& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    out = std::make_shared<T>(it->template get<T>());
}

// The text of a member for the records' text forms.
template <typename T>
std::string Text(const T& value) {
    if constexpr (requires { value.ToString(); }) {
        return std::string(value.ToString());
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(value);
    } else {
        return "{...}";
    }
}

template <typename T>
std::string Text(const std::optional<T>& value) {
    return value ? Text(*value) : std::string();
}

template <typename T>
std::string Text(const std::shared_ptr<T>& value) {
    return value ? Text(*value) : std::string();
}

}  // namespace detail
}  // namespace QF::Auth::BrainCloud::Dto
