/*
 * Collects the headers, body, time-out and certificate options of one request, and gives the text
 * form of a method. The body setters store the bytes first and then add content type and length,
 * so each takes up two header names. As names are unique, a second body or a second authorization
 * on the same settings throws.
 */
#include "foundation/web/WebRequestSettings.h"

#include <algorithm>
#include <stdexcept>

#include "engine/net/WebForm.h"
#include "foundation/files/EncodingUtils.h"
#include "foundation/web/HttpMethod.h"

namespace QF::Web {

const char* ToString(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "Get";
        case HttpMethod::Post: return "Post";
        case HttpMethod::Put: return "Put";
    }
    // Reached only by a value outside the enum; ToEngine puts this text into its exception.
    return "Unknown";
}

WebRequestSettings& WebRequestSettings::AddHeader(const std::string& name, const std::string& value) {
    // Names are compared as spelled, case included. The check precedes the append, so a refused
    // duplicate leaves the list as it was.
    const bool present =
        std::any_of(_headers.begin(), _headers.end(), [&](const auto& header) { return header.first == name; });
    if (present) throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
    _headers.emplace_back(name, value);
    return *this;
}

WebRequestSettings& WebRequestSettings::AddContentTypeHeader(const std::string& contentType) {
    return AddHeader("Content-Type", contentType);
}

// Counts the body as it is at this moment, so it has to follow SetBody.
WebRequestSettings& WebRequestSettings::AddContentLength() {
    return AddHeader("Content-Length", _body ? std::to_string(_body->size()) : std::string());
}

WebRequestSettings& WebRequestSettings::SetBody(std::vector<uint8_t> body) {
    _body = std::move(body);
    return *this;
}

WebRequestSettings& WebRequestSettings::SetJsonBody(const std::string& json) {
    // The braces copy the iterator range into a byte vector, so the length counts bytes: a
    // two-byte UTF-8 character adds 2. If a content type is already present, the throw comes after
    // the body was replaced.
    return SetBody({json.begin(), json.end()}).AddJsonContentTypeHeader().AddContentLength();
}

WebRequestSettings& WebRequestSettings::SetTextBody(const std::string& text) {
    return SetBody({text.begin(), text.end()}).AddTextContentTypeHeader().AddContentLength();
}

WebRequestSettings& WebRequestSettings::SetFormBody(const engine::WebForm& form) {
    return SetBody(form.Data()).AddFormContentTypeHeader().AddContentLength();
}

WebRequestSettings& WebRequestSettings::AddBasicAuthorization(const std::string& base64Credentials) {
    return AddHeader("Authorization", BasicPrefix + base64Credentials);
}

WebRequestSettings& WebRequestSettings::AddBasicAuthorization(const std::string& username,
                                                              const std::string& password) {
    // In Basic authorization the first colon ends the user name, so the name itself can't contain
    // one.
    return AddBasicAuthorization(QF::Utils::Encoding::EncodingUtils::StringToBase64(username + ":" + password));
}

WebRequestSettings& WebRequestSettings::AddBearerAuthorization(const std::string& token) {
    return AddHeader("Authorization", BearerPrefix + token);
}

WebRequestSettings& WebRequestSettings::AddIfNoneMatch(const std::string& etag) { return AddHeader("If-None-Match", etag); }

WebRequestSettings& WebRequestSettings::SetTimeout(std::chrono::milliseconds timeout) {
    _timeout = timeout;
    return *this;
}

// An empty text means no pinning, since Send installs a validator only for a non-empty one.
WebRequestSettings& WebRequestSettings::SetCustomSslPublicKey(const std::string& publicKey) {
    _customSslPublicKey = publicKey;
    return *this;
}

WebRequestSettings& WebRequestSettings::AllowAnySslPublicKey() {
    _anySslPublicKey = true;
    return *this;
}

WebRequestSettings& WebRequestSettings::SetMaxBodyBytes(uint64_t bytes) {
    _maxBodyBytes = bytes;
    return *this;
}

}  // namespace QF::Web
