#pragma once

#include <string>
#include <string_view>

namespace QF::Core::ConfigSerializer {

// Floats in configuration texts: rounded on reading and writing to the digit
// count that the property's format names (2 when it names none).
class FloatFormat {
public:
    static constexpr int DefaultRound = 2;

    // The digit count of a format: a plain integer text, else DefaultRound.
    static int ParseRoundFormat(std::string_view format);
    // The text read with the number grammar, also "NaN" and "Infinity"; 0 when malformed.
    static float ReadNumber(std::string_view text);
    // 0 for empty or malformed text. Throws std::out_of_range for a digit count above 15.
    static float ParseValue(std::string_view value, std::string_view format);
    static std::string SerializeValue(float value, std::string_view format);

    // `value` rounded to `digits` decimals, halves to even. Throws std::out_of_range
    // for a digit count outside 0..15.
    static double Round(double value, int digits);
};

}  // namespace QF::Core::ConfigSerializer
