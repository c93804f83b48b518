#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QF::Web {

// Accepts a server certificate exactly when its public key, as upper-case
// hexadecimal text of the key bytes, equals the pinned text (case-sensitive).
// Nothing else of the certificate is checked.
class CustomCertificateValidator {
public:
    explicit CustomCertificateValidator(std::string publicKey) : _publicKey(std::move(publicKey)) {}

    // Throws std::invalid_argument for bytes that are no X.509 certificate.
    bool ValidateCertificate(const std::vector<uint8_t>& certificateDer) const;
    bool operator()(const std::vector<uint8_t>& certificateDer) const { return ValidateCertificate(certificateDer); }

    static std::string PublicKeyString(const std::vector<uint8_t>& certificateDer);

private:
    std::string _publicKey;
};

}  // namespace QF::Web
