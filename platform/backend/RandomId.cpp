/*
 * Formats two 64-bit outputs of a per-thread generator, so callers share no state.
 */
#include "platform/backend/RandomId.h"

#include <cstdint>
#include <random>

namespace platform::backend {

std::string NewRandomId() {
    static constexpr char Digits[] = "0123456789abcdef";
    thread_local std::mt19937_64 random{std::random_device{}()};
    const uint64_t words[2] = {random(), random()};
    std::string id;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) id.push_back('-');
        // Takes each word from its lowest four bits up: i = 17 reads words[1] shifted by 4.
        id.push_back(Digits[(words[i / 16] >> ((i % 16) * 4)) & 0xF]);
    }
    return id;
}

}  // namespace platform::backend
