#include "foundation/util/CultureCompare.h"

#include <array>
#include <cstdint>

namespace QF::Utils {
namespace {

// Primary weight of each ASCII character: the collation order of the root
// locale for blanks, punctuation and symbols, then digits, then letters.
constexpr std::string_view PunctuationOrder = "\t\n\v\f\r _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";

constexpr std::array<uint16_t, 128> BuildWeights() {
    std::array<uint16_t, 128> weights{};
    uint16_t next = 1;
    for (char c : PunctuationOrder) weights[static_cast<unsigned char>(c)] = next++;
    for (char c = '0'; c <= '9'; ++c) weights[static_cast<unsigned char>(c)] = next++;
    for (char c = 'a'; c <= 'z'; ++c) {
        weights[static_cast<unsigned char>(c)] = next;
        weights[static_cast<unsigned char>(c - 'a' + 'A')] = next++;
    }
    for (auto& w : weights)
        if (w == 0) w = next++;  // control characters and the rest, after everything
    return weights;
}

constexpr auto Weights = BuildWeights();

uint32_t Primary(unsigned char c) { return c < 128 ? Weights[c] : 1000u + c; }

}  // namespace

int CultureCompare(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t pa = Primary(static_cast<unsigned char>(a[i]));
        const uint32_t pb = Primary(static_cast<unsigned char>(b[i]));
        if (pa != pb) return pa < pb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < n; ++i) {
        const bool upperA = a[i] >= 'A' && a[i] <= 'Z';
        const bool upperB = b[i] >= 'A' && b[i] <= 'Z';
        if (upperA != upperB) return upperA ? 1 : -1;
    }
    return 0;
}

}  // namespace QF::Utils
