/*
 * Converts version hashes to and from text and computes them from bytes. ToString writes
 * lowercase, so text that Parse read in upper case comes back in lower case. Compute takes 16-byte
 * blocks, then the tail, then a final mixing in which each half affects the other.
 */
#include "engine/bundles/Hash128.h"


namespace engine {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr uint64_t Rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

constexpr uint64_t Mix(uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    k ^= k >> 33;
    return k;
}

// Assembles the value byte by byte, so the machine's byte order doesn't matter; missing upper
// bytes stay zero, and the bytes 01 02 give 0x0201.
uint64_t ReadLittleEndian(const uint8_t* p, size_t count) {
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i) value |= static_cast<uint64_t>(p[i]) << (8 * i);
    return value;
}

}  // namespace

Hash128 Hash128::Parse(std::string_view text) {
    if (text.size() != 32) return {};
    uint64_t halves[2] = {0, 0};
    for (size_t i = 0; i < 32; ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0) return {};
        halves[i / 16] = (halves[i / 16] << 4) | static_cast<uint64_t>(digit);
    }
    return {halves[0], halves[1]};
}

std::string Hash128::ToString() const {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text(32, '0');
    // Fills each half from its last digit backwards: i = 0 writes positions 15 and 31.
    for (int i = 0; i < 16; ++i) {
        text[15 - i] = Digits[(_high >> (4 * i)) & 0xf];
        text[31 - i] = Digits[(_low >> (4 * i)) & 0xf];
    }
    return text;
}

Hash128 Hash128::Compute(const void* data, size_t size) {
    constexpr uint64_t C1 = 0x87c37b91114253d5ULL;
    constexpr uint64_t C2 = 0x4cf5ad432745937fULL;
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint64_t h1 = 0;
    uint64_t h2 = 0;

    const size_t blocks = size / 16;
    for (size_t i = 0; i < blocks; ++i) {
        uint64_t k1 = ReadLittleEndian(bytes + i * 16, 8);
        uint64_t k2 = ReadLittleEndian(bytes + i * 16 + 8, 8);
        k1 *= C1;
        k1 = Rotl(k1, 31);
        k1 *= C2;
        h1 ^= k1;
        h1 = Rotl(h1, 27);
        h1 += h2;
        h1 = h1 * 5 + 0x52dce729;
        k2 *= C2;
        k2 = Rotl(k2, 33);
        k2 *= C1;
        h2 ^= k2;
        h2 = Rotl(h2, 31);
        h2 += h1;
        h2 = h2 * 5 + 0x38495ab5;
    }

    const uint8_t* tail = bytes + blocks * 16;
    // For 43 bytes, two blocks leave a rest of 11: k1 takes 8 bytes and k2 takes 3.
    const size_t rest = size & 15;
    if (rest > 8) {
        uint64_t k2 = ReadLittleEndian(tail + 8, rest - 8);
        k2 *= C2;
        k2 = Rotl(k2, 33);
        k2 *= C1;
        h2 ^= k2;
    }
    if (rest > 0) {
        uint64_t k1 = ReadLittleEndian(tail, rest > 8 ? 8 : rest);
        k1 *= C1;
        k1 = Rotl(k1, 31);
        k1 *= C2;
        h1 ^= k1;
    }

    // Zero bytes in the tail leave h1 and h2 unchanged, so the length must tell such inputs apart.
    // Empty input stays zero throughout and gives the hash that IsValid rejects.
    h1 ^= size;
    h2 ^= size;
    h1 += h2;
    h2 += h1;
    h1 = Mix(h1);
    h2 = Mix(h2);
    h1 += h2;
    h2 += h1;
    return {h1, h2};
}

}  // namespace engine
