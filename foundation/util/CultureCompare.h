#pragma once

#include <string_view>

namespace QF::Utils {

// Text order of the invariant culture for display lists: blanks, then
// punctuation, symbols, digits and letters; letters compare alphabetically
// first ignoring case, and on a tie lower case comes before upper case.
// Returns <0, 0 or >0. Code units beyond ASCII sort after ASCII by value.
int CultureCompare(std::string_view a, std::string_view b);

}  // namespace QF::Utils
