#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace QF::Utils {

// Raised for a format text that does not match its arguments.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One argument of a composite format, converted to text only when formatted.
// Numbers format in the invariant culture: floats in their shortest round-trip
// form, booleans as "True"/"False", an absent value as the empty text.
class FormatArg {
public:
    FormatArg() = default;  // the absent value
    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : _value(v) {}
    FormatArg(char v) : _value(std::string(1, v)) {}
    template <std::signed_integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T v) : _value(static_cast<int64_t>(v)) {}
    template <std::unsigned_integral T>
        requires(!std::same_as<T, bool>)
    FormatArg(T v) : _value(static_cast<uint64_t>(v)) {}
    FormatArg(float v) : _value(v) {}
    FormatArg(double v) : _value(v) {}
    FormatArg(const char* v) : _value(v ? std::string(v) : std::string()) {}
    FormatArg(std::string_view v) : _value(std::string(v)) {}
    FormatArg(const std::string& v) : _value(v) {}
    FormatArg(std::string&& v) : _value(std::move(v)) {}
    // Any type with a ToString() member.
    template <typename T>
        requires requires(const T& t) {
            { t.ToString() } -> std::convertible_to<std::string>;
        }
    FormatArg(const T& v) : _value(std::string(v.ToString())) {}
    // Enumerations format as their number unless converted first.
    template <typename T>
        requires std::is_enum_v<T>
    FormatArg(T v) : _value(static_cast<int64_t>(v)) {}

    // The text for one placeholder's format specifier ("" for none).
    std::string ToText(std::string_view spec) const;

private:
    std::variant<std::monostate, bool, int64_t, uint64_t, float, double, std::string> _value;
};

// C#-style composite formatting: "{0}", "{1,-8}", "{0:F2}", "{{" and "}}".
// Throws FormatException for a placeholder beyond the arguments or a malformed brace.
std::string FormatComposite(std::string_view format, const std::vector<FormatArg>& args);

template <typename... Args>
std::string Format(std::string_view format, Args&&... args) {
    return FormatComposite(format, std::vector<FormatArg>{FormatArg(std::forward<Args>(args))...});
}

// Text of a float or double as C# prints it by default (shortest round trip, invariant).
std::string ToInvariantString(float value);
std::string ToInvariantString(double value);

}  // namespace QF::Utils
