/*
 * Builds one engine request from a URL, a method and the settings returned by the caller's `init`,
 * starts it and returns a handle to it. All settings are applied before the request is started. A
 * header that the engine refuses is logged, with credentials hidden, and the loop goes on with the
 * next one. On completion the handler gets a response wrapping the same engine request, and what
 * the handler throws goes to the exception log.
 */
#include "foundation/web/EngineWebRequestManager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/net/HttpRequest.h"
#include "foundation/web/CustomCertificateValidator.h"

namespace QF::Web {
namespace {

// Each char is taken as unsigned because tolower is undefined for the negative values that bytes
// above 127 could otherwise give.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A value cast from outside the enum matches no case and falls through to the throw.
engine::HttpMethod ToEngine(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return engine::HttpMethod::Get;
        case HttpMethod::Post: return engine::HttpMethod::Post;
        case HttpMethod::Put: return engine::HttpMethod::Put;
    }
    throw std::logic_error(std::string("Unknown method: ") + ToString(method));
}

}  // namespace

std::string EngineWebRequestManager::LoggableHeaderValue(const std::string& name, const std::string& value) {
    const std::string lower = Lower(name);
    bool secret = false;
    // Matched anywhere in the lower-cased name, so "Proxy-Authorization" is caught by "auth" and
    // "X-Api-Key" by "api-key".
    for (const char* part : {"auth", "token", "secret", "password", "cookie", "api-key", "apikey", "session"})
        secret = secret || lower.find(part) != std::string::npos;
    if (!secret) return value;
    // The scheme ("Basic", "Bearer") helps a reader and says nothing of the credentials.
    const size_t blank = value.find(' ');
    // "Basic abc=" has its blank at 5 after letters only and becomes "Basic <redacted>"; "id=7; x"
    // has other characters before its blank and is hidden whole.
    const bool hasScheme = blank != std::string::npos && blank > 0 &&
                           std::all_of(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(blank),
                                       [](unsigned char c) { return std::isalpha(c); });
    return hasScheme ? value.substr(0, blank) + " <redacted>" : "<redacted>";
}

void EngineWebRequestManager::LogException(std::exception_ptr exception) const {
    if (_logException) _logException(std::move(exception));
}

WebRequest EngineWebRequestManager::Send(const std::string& url, HttpMethod method, ResponseHandler responseHandler,
                                         RequestInit init) {
    WebRequestSettings settings;
    if (init) settings = init(settings);

    auto request = engine::HttpRequest::Create(ToEngine(method), url);
    for (const auto& [name, value] : settings.Headers()) {
        if (name == "Content-Length") continue;  // the transport computes it
        try {
            request->SetHeader(name, value);
        } catch (...) {
            if (_logFormat)
                _logFormat(QF::Utils::Logger::LogType::Error, "Failed to set header: '{0}' => '{1}'",
                           {name, LoggableHeaderValue(name, value)});
            LogException(std::current_exception());
        }
    }
    // Tests for presence, not length: an empty text set as body is still sent as a body.
    if (settings.Body()) {
        request->SetUseHttpContinue(false);
        request->SetBody(*settings.Body());
    }
    // Kept to the millisecond: a time-out below one second still is one.
    if (settings.Timeout()) request->SetTimeout(*settings.Timeout());
    request->SetMaxBodyBytes(settings.MaxBodyBytes());
    // AllowAnySslPublicKey wins over a pin: with both set, no validator is installed here.
    if (!settings.CustomSslPublicKey().empty() && !settings.AnySslPublicKey())
        request->SetCertificateValidator(CustomCertificateValidator(settings.CustomSslPublicKey()));

    // The completion holds copies, not the manager, which may be gone by then.
    request->Send([logException = _logException, handler = std::move(responseHandler)](engine::HttpRequest& done) {
        if (!handler) return;
        try {
            // The response shares ownership of the request, so the handler may keep a copy after
            // it returns.
            handler(WebResponse(done.shared_from_this()));
        } catch (...) {
            if (logException) logException(std::current_exception());
        }
    });
    return WebRequest(request);
}

}  // namespace QF::Web
