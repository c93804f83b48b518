/*
 * Decodes a certificate with OpenSSL and copies its public key bytes out, so that the OpenSSL
 * object can be freed before returning.
 */
#include "engine/net/X509Certificate.h"

#include <openssl/x509.h>

namespace engine {

std::optional<X509Certificate> X509Certificate::FromDer(const std::vector<uint8_t>& der) {
    // d2i_X509 advances the pointer it is given.
    const unsigned char* cursor = der.data();
    X509* certificate = d2i_X509(nullptr, &cursor, static_cast<long>(der.size()));
    if (!certificate) return std::nullopt;
    X509Certificate result;
    if (const ASN1_BIT_STRING* key = X509_get0_pubkey_bitstr(certificate)) {
        const unsigned char* data = ASN1_STRING_get0_data(key);
        result._publicKey.assign(data, data + ASN1_STRING_length(key));
    }
    X509_free(certificate);
    // A certificate that yields no key bytes counts as undecodable too.
    if (result._publicKey.empty()) return std::nullopt;
    return result;
}

}  // namespace engine
