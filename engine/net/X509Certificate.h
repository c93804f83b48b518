#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// A certificate decoded from its DER bytes, as certificate validators see it.
class X509Certificate {
public:
    // nullopt when the bytes are no X.509 certificate.
    static std::optional<X509Certificate> FromDer(const std::vector<uint8_t>& der);

    // The bytes of the subject's public key (the bit string of its key info:
    // for RSA the DER of modulus and exponent, for EC the point).
    const std::vector<uint8_t>& PublicKey() const { return _publicKey; }

private:
    std::vector<uint8_t> _publicKey;
};

}  // namespace engine
