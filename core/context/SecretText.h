#pragma once

#include <string>

namespace Dozered::Context {

// A key, secret or password. It has no text form of its own, so it cannot reach
// a log line or a formatted message by accident: only Reveal gives the value,
// for the one call that needs it.
class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::string value) : _value(std::move(value)) {}

    const std::string& Reveal() const { return _value; }
    bool Empty() const { return _value.empty(); }

private:
    std::string _value;
};

}  // namespace Dozered::Context
