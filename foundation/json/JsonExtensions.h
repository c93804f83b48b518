#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "foundation/json/JsonSerializer.h"

namespace QF::Utils::Extensions {

using QF::Utils::Serializers::Json;

// A value of a loosely typed tree that is not of the kind asked for.
class InvalidCastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Readers of loosely typed JSON trees: objects of string keys and lists. They
// never throw for bad input; a conversion error is logged (important).
class JsonExtensions {
public:
    // The string; "" for a missing key; nullopt for a value of another kind.
    static std::optional<std::string> GetStr(const Json& dict, const std::string& key);
    // false for a missing key or a value of another kind (logged).
    static bool GetBool(const Json& dict, const std::string& key);
    // A 64-bit integer as it is; otherwise a text read as long, as float (truncated
    // toward zero) or as int; 0 for a missing key or when none applies (logged).
    static int64_t GetLong(const Json& dict, const std::string& key);
    // GetLong within 32 bits; 0 beyond them (logged).
    static int32_t GetInt(const Json& dict, const std::string& key);
    // The object or list under the key; nullptr otherwise.
    static const Json* GetDict(const Json& dict, const std::string& key);
    static const Json* GetList(const Json& dict, const std::string& key);
    static const Json* AsDict(const Json* obj) { return obj && obj->is_object() ? obj : nullptr; }
    static const Json* AsList(const Json* obj) { return obj && obj->is_array() ? obj : nullptr; }
};

}  // namespace QF::Utils::Extensions
