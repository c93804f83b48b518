#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The 128-bit version key of a bundle. Its text form is 32 hexadecimal digits,
// the high half first.
class Hash128 {
public:
    constexpr Hash128() = default;
    constexpr Hash128(uint64_t high, uint64_t low) : _high(high), _low(low) {}

    // 32 hexadecimal digits of either case; any other text gives the all-zero hash.
    static Hash128 Parse(std::string_view text);
    // The content hash of a byte range (MurmurHash3, x64 128-bit variant, seed 0).
    static Hash128 Compute(const void* data, size_t size);

    // False for the all-zero hash, which names no version.
    constexpr bool IsValid() const { return _high != 0 || _low != 0; }
    std::string ToString() const;

    constexpr uint64_t High() const { return _high; }
    constexpr uint64_t Low() const { return _low; }

    friend constexpr bool operator==(const Hash128&, const Hash128&) = default;
    friend constexpr auto operator<=>(const Hash128&, const Hash128&) = default;

private:
    uint64_t _high = 0;
    uint64_t _low = 0;
};

}  // namespace engine

template <>
struct std::hash<engine::Hash128> {
    size_t operator()(const engine::Hash128& h) const noexcept { return std::hash<uint64_t>()(h.High() ^ (h.Low() * 31)); }
};
