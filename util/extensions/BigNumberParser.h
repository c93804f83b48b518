#pragma once

#include <cstdint>
#include <string>

namespace Dozered::Utils::Texts {

// Short texts for big numbers: 1500 reads "1.5K", 2000000 reads "2M".
class BigNumberParser {
public:
    // Plain digits below minNumber, below a thousand and from a billion on;
    // otherwise thousands ("K") or millions ("M") at one decimal place, a tie
    // going to the even digit. Invariant culture.
    static std::string ToBigNumberString(int32_t number, int32_t minNumber);
};

}  // namespace Dozered::Utils::Texts
