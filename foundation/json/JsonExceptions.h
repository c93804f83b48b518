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

// A stored value refused where it stands: the path of its member ("a.b[2].c"),
// then what was wanted, the value's start and why. Readers of nested records
// rethrow it `Under` the member that holds the record, so that the line
// names the whole path.
class JsonValueException : public JsonSerializationException {
public:
    JsonValueException(std::string path, std::string refusal)
        : JsonSerializationException("\"" + path + "\" " + refusal), _path(std::move(path)), _refusal(std::move(refusal)) {}

    const std::string& Path() const { return _path; }
    JsonValueException Under(const std::string& parent) const {
        if (_path.empty()) return JsonValueException(parent, _refusal);
        return JsonValueException(parent + (_path.front() == '[' ? "" : ".") + _path, _refusal);
    }

private:
    std::string _path;
    std::string _refusal;
};

}  // namespace QF::Utils::Serializers
