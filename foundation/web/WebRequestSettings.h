#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class WebForm;
}

namespace QF::Web {

// How one request is sent: headers, body, time-out and certificate pinning.
// A value: each builder changes it and returns it, so calls chain.
class WebRequestSettings {
public:
    static constexpr const char* BasicPrefix = "Basic ";
    static constexpr const char* BearerPrefix = "Bearer ";

    using HeaderList = std::vector<std::pair<std::string, std::string>>;

    // Names are unique: adding one twice throws std::invalid_argument.
    WebRequestSettings& AddHeader(const std::string& name, const std::string& value);
    WebRequestSettings& AddContentTypeHeader(const std::string& contentType);
    WebRequestSettings& AddJsonContentTypeHeader() { return AddContentTypeHeader("application/json"); }
    WebRequestSettings& AddTextContentTypeHeader() { return AddContentTypeHeader("text/plain"); }
    WebRequestSettings& AddFormContentTypeHeader() { return AddContentTypeHeader("application/x-www-form-urlencoded"); }
    // The body's length in bytes ("" without a body); never sent: the transport computes it.
    WebRequestSettings& AddContentLength();
    WebRequestSettings& SetJsonBody(const std::string& json);
    WebRequestSettings& SetTextBody(const std::string& text);
    WebRequestSettings& SetFormBody(const engine::WebForm& form);
    WebRequestSettings& AddBasicAuthorization(const std::string& base64Credentials);
    WebRequestSettings& AddBasicAuthorization(const std::string& username, const std::string& password);
    WebRequestSettings& AddBearerAuthorization(const std::string& token);
    WebRequestSettings& AddIfNoneMatch(const std::string& etag);
    WebRequestSettings& SetTimeout(std::chrono::milliseconds timeout);
    template <typename Rep, typename Period>
    WebRequestSettings& SetTimeout(std::chrono::duration<Rep, Period> timeout) {
        return SetTimeout(std::chrono::round<std::chrono::milliseconds>(timeout));
    }
    WebRequestSettings& SetCustomSslPublicKey(const std::string& publicKey);
    WebRequestSettings& AllowAnySslPublicKey();
    // The most bytes of the answer's body the caller reads (0: no bound); a longer
    // answer fails as it arrives (engine::HttpRequest::SetMaxBodyBytes).
    WebRequestSettings& SetMaxBodyBytes(uint64_t bytes);

    // In the order added.
    const HeaderList& Headers() const { return _headers; }
    const std::optional<std::vector<uint8_t>>& Body() const { return _body; }
    const std::optional<std::chrono::milliseconds>& Timeout() const { return _timeout; }
    const std::string& CustomSslPublicKey() const { return _customSslPublicKey; }
    bool AnySslPublicKey() const { return _anySslPublicKey; }
    uint64_t MaxBodyBytes() const { return _maxBodyBytes; }

private:
    WebRequestSettings& SetBody(std::vector<uint8_t> body);

    HeaderList _headers;
    std::optional<std::vector<uint8_t>> _body;
    std::optional<std::chrono::milliseconds> _timeout;
    std::string _customSslPublicKey;
    bool _anySslPublicKey = false;
    uint64_t _maxBodyBytes = 0;
};

}  // namespace QF::Web
