/*
 * Turns the public key of a DER certificate into hexadecimal text and compares that text with the
 * pinned one.
 */
#include "foundation/web/CustomCertificateValidator.h"

#include <stdexcept>

#include "engine/net/X509Certificate.h"

namespace QF::Web {

std::string CustomCertificateValidator::PublicKeyString(const std::vector<uint8_t>& certificateDer) {
    const auto certificate = engine::X509Certificate::FromDer(certificateDer);
    // Bytes that do not decode end in an exception, so ValidateCertificate never reports them as a
    // plain mismatch.
    if (!certificate) throw std::invalid_argument("The server's certificate could not be decoded");
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(certificate->PublicKey().size() * 2);
    for (uint8_t b : certificate->PublicKey()) {
        // High half first: byte 0x3A gives "3", then "A".
        text.push_back(Hex[b >> 4]);
        text.push_back(Hex[b & 15]);
    }
    return text;
}

bool CustomCertificateValidator::ValidateCertificate(const std::vector<uint8_t>& certificateDer) const {
    return PublicKeyString(certificateDer) == _publicKey;
}

}  // namespace QF::Web
