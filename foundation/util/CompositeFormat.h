#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "foundation/util/DateTime.h"
#include "foundation/util/EnumDescription.h"

namespace QF::Utils {

// Raised for a format text that does not match its arguments (a placeholder
// beyond them, a malformed brace) or for an unknown format specifier.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One argument of a composite format, converted to text only when formatted,
// in the invariant culture:
//  - integers: "D2" (at least 2 digits), "X"/"x" (hexadecimal, negatives in
//    the two's complement of their own width), "F2", "N2" (grouped), "P1";
//  - floats: their shortest round-trip text by default ("R", "G"), "F2", "N2",
//    "P1"; fixed forms round halves away from zero;
//  - both: custom patterns of "0", "#", ".", "," and "%" such as "0.#" or "#,##0";
//  - booleans "True"/"False"; an absent value the empty text;
//  - described enumerations their member name ("D": the number, "X": hexadecimal);
//  - DateTime its date format ("HH:mm:ss"; by default "MM/dd/yyyy HH:mm:ss").
class FormatArg {
public:
    FormatArg() = default;  // the absent value
    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : _value(v) {}
    FormatArg(char v) : _value(std::string(1, v)) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T v) : _value(Integer{static_cast<uint64_t>(v), sizeof(T), std::is_signed_v<T>}) {}
    FormatArg(float v) : _value(Real{v, true}) {}
    FormatArg(double v) : _value(Real{v, false}) {}
    FormatArg(const char* v) : _value(v ? std::string(v) : std::string()) {}
    FormatArg(std::string_view v) : _value(std::string(v)) {}
    FormatArg(const std::string& v) : _value(v) {}
    FormatArg(std::string&& v) : _value(std::move(v)) {}
    FormatArg(const DateTime& v) : _value(v) {}
    // Any type with a ToString() member.
    template <typename T>
        requires requires(const T& t) {
            { t.ToString() } -> std::convertible_to<std::string>;
        } && (!std::same_as<T, DateTime>)
    FormatArg(const T& v) : _value(std::string(v.ToString())) {}
    template <typename T>
        requires std::is_enum_v<T>
    FormatArg(T v) : _value(MakeEnum(v)) {}

    // The text for one placeholder's format specifier ("" for none).
    std::string ToText(std::string_view spec) const;
    bool IsAbsent() const { return std::holds_alternative<std::monostate>(_value); }

private:
    struct Integer {
        uint64_t bits;  // the value, sign-extended for signed types
        uint8_t bytes;
        bool isSigned;
    };
    struct Real {
        double value;
        bool isFloat;
    };
    struct Enum {
        Integer number;
        std::string_view name;  // empty: no member has the value
    };
    template <typename T>
    static Enum MakeEnum(T v) {
        using U = std::underlying_type_t<T>;
        Enum e{Integer{static_cast<uint64_t>(static_cast<U>(v)), sizeof(U), std::is_signed_v<U>}, {}};
        if constexpr (Enums::DescribedEnum<T>) e.name = Enums::MemberName(v);
        return e;
    }
    static std::string IntegerText(const Integer& v, std::string_view spec);
    static std::string RealText(const Real& v, std::string_view spec);

    std::variant<std::monostate, bool, Integer, Real, std::string, DateTime, Enum> _value;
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
