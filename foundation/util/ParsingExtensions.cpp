/*
 * Hands the text to NumberParsing with NumberStyles::Any for three result types; the success flag
 * and the value in result come straight from there, with nothing caught or adjusted here.
 */
#include "foundation/util/ParsingExtensions.h"

#include "foundation/util/NumberParsing.h"

namespace QF::Utils::Extensions {

bool ParsingExtensions::TrySafeParseToInt(std::string_view text, int32_t& result) {
    return NumberParsing::TryParseInt32(text, NumberStyles::Any, result);
}

bool ParsingExtensions::TrySafeParseToLong(std::string_view text, int64_t& result) {
    return NumberParsing::TryParseInt64(text, NumberStyles::Any, result);
}

bool ParsingExtensions::TrySafeParseToFloat(std::string_view text, float& result) {
    return NumberParsing::TryParseSingle(text, NumberStyles::Any, result);
}

}  // namespace QF::Utils::Extensions
