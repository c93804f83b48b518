/*
 * Turns a text into its SHA-1 or MD5 digest, written as hexadecimal digits. The two public methods
 * only choose the algorithm and the log message; Compute runs Digest, converts the bytes and turns
 * an exception into log entries and an empty result, so callers test for the empty text instead of
 * catching.
 */
#include "adnetwork/utils/HashUtility.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Quillfern::VelloranAdNetwork::Internal::Utils {

using AdCommon::LogType;

namespace {

std::vector<uint8_t> Digest(const EVP_MD* kind, std::string_view text) {
    // The buffer starts at OpenSSL's largest digest size and is cut to the reported one below: 20
    // bytes for SHA-1, 16 for MD5.
    std::vector<uint8_t> digest(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &size, kind, nullptr) != 1)
        throw std::runtime_error("the digest could not be computed");
    digest.resize(size);
    return digest;
}

std::string Compute(const AdCommon::AdCommonSettings& log, const EVP_MD* kind, std::optional<std::string_view> text,
                    const char* failure) {
    try {
        // Thrown inside the try so that an absent text takes the same logging path as a failed
        // digest.
        if (!text) throw std::invalid_argument("Value cannot be null. (Parameter 's')");
        return HashUtility::ConvertToStringWithoutSeparators(Digest(kind, *text));
    } catch (const std::exception& e) {
        log.LogFormat(LogType::Error, failure, {std::string(e.what())});
        log.LogException(std::current_exception());
        return {};
    }
}

}  // namespace

std::string HashUtility::ComputeSHA1(std::optional<std::string_view> text) const {
    return Compute(*_commonSettings, EVP_sha1(), text, "Quillfern.HashUtility.ComputeSHA1: failed to compute SHA1 hash: {0}");
}

std::string HashUtility::ComputeMD5(std::optional<std::string_view> text) const {
    return Compute(*_commonSettings, EVP_md5(), text, "Quillfern.HashUtility.ComputeMD5: failed to compute MD5 hash: {0}");
}

std::string HashUtility::ConvertToStringWithoutSeparators(const std::vector<uint8_t>& bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        // High half first, so 0x0A gives "0A" and keeps its leading zero.
        text += Digits[byte >> 4];
        text += Digits[byte & 0x0F];
    }
    return text;
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Utils
