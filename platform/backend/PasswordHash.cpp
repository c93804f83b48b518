/*
 * Hashes passwords with PBKDF2 over HMAC-SHA-256 and checks them later. Create draws a new salt
 * and stores it beside the hash; Verify reads that salt back and runs the same Derive, so equal
 * passwords give equal bytes.
 */
#include "platform/backend/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace platform::backend {
namespace {

constexpr int Iterations = 20000;
constexpr size_t SaltBytes = 16;
constexpr size_t HashBytes = 32;

std::string ToHex(const unsigned char* data, size_t size) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        text.push_back(Digits[data[i] >> 4]);
        text.push_back(Digits[data[i] & 0xF]);
    }
    return text;
}

// Reads lower-case digits only, as ToHex writes them: "3f" gives 3 * 16 + 15 = 63. On false, out
// may hold the bytes read so far.
bool FromHex(const std::string& text, std::vector<unsigned char>& out) {
    if (text.size() % 2 != 0) return false;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    out.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = digit(text[i]), lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

std::array<unsigned char, HashBytes> Derive(const std::string& password, const std::vector<unsigned char>& salt) {
    std::array<unsigned char, HashBytes> hash{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), Iterations, EVP_sha256(), static_cast<int>(hash.size()),
                          hash.data()) != 1)
        throw std::runtime_error("password hashing failed");
    return hash;
}

}  // namespace

std::string PasswordHash::Create(const std::string& password) {
    std::vector<unsigned char> salt(SaltBytes);
    // A new salt each time gives two profiles with the same password different texts, each 32 + 1
    // + 64 = 97 characters.
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) throw std::runtime_error("no random salt");
    const auto hash = Derive(password, salt);
    return ToHex(salt.data(), salt.size()) + ":" + ToHex(hash.data(), hash.size());
}

bool PasswordHash::Verify(const std::string& password, const std::string& stored) {
    const auto colon = stored.find(':');
    if (colon == std::string::npos) return false;
    std::vector<unsigned char> salt, expected;
    if (!FromHex(stored.substr(0, colon), salt) || !FromHex(stored.substr(colon + 1), expected)) return false;
    // Empty text passes FromHex as zero bytes, so a missing salt is caught here. The length check
    // keeps the comparison below inside both buffers.
    if (salt.empty() || expected.size() != HashBytes) return false;
    const auto actual = Derive(password, salt);
    return CRYPTO_memcmp(actual.data(), expected.data(), HashBytes) == 0;
}

}  // namespace platform::backend
