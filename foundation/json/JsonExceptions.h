#pragma once

#include <stdexcept>
#include <string>

namespace QF::Utils::Serializers {

// The JSON layer's errors. Syntax errors are JsonReaderException; values that
// don't fit their type, unknown or incompatible "$type" names are
// JsonSerializationException.
class JsonException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonReaderException : public JsonException {
public:
    using JsonException::JsonException;
};

class JsonSerializationException : public JsonException {
public:
    using JsonException::JsonException;
};

}  // namespace QF::Utils::Serializers
