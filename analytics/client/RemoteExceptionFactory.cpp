/*
 * Turns a failed request's HTTP status and error text into an exception_ptr of a matching
 * exception type, without throwing it. The server path judges the status code first and falls back
 * to the error text; the connection path has the text alone. Both end in an "other" exception, so
 * callers get a non-null pointer. The error text picks the type, while the separate message is
 * what the exception carries.
 */
#include "analytics/client/RemoteExceptionFactory.h"

#include <algorithm>
#include <cctype>

#include "analytics/client/AnalyticsExceptions.h"

namespace QF::Analytics {

namespace {

// The unsigned char parameter matters: std::tolower has undefined behaviour for negative values,
// which a plain char can hold for bytes above 127.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::exception_ptr RemoteExceptionFactory::FromErrorText(const std::string& error, const std::string& message) {
    std::string text = Lower(error);
    // Both sides are lowered, so the phrases below match in any letter case and anywhere in the
    // text.
    auto has = [&](const char* phrase) { return text.find(Lower(phrase)) != std::string::npos; };
    // The first match wins, so order decides for texts naming two problems: "SSL connection
    // timeout" becomes the SSL exception, not the timeout one.
    if (has("Cannot resolve")) return std::make_exception_ptr(ConnectionErrorCannotResolveHostException(message));
    if (has("Cannot connect")) return std::make_exception_ptr(ConnectionErrorCannotConnectException(message));
    if (has("SSL")) return std::make_exception_ptr(ConnectionErrorSslException(message));
    if (has("timeout")) return std::make_exception_ptr(ConnectionErrorTimeoutException(message));
    if (has("Received no data")) return std::make_exception_ptr(ConnectionErrorNoDataException(message));
    return nullptr;
}

std::exception_ptr RemoteExceptionFactory::CreateServerExceptionFromError(int64_t statusCode, const std::string& error,
                                                                          const std::string& message) {
    if (statusCode == 400) return std::make_exception_ptr(ClientErrorBadRequestException(message));
    if (statusCode > 400 && statusCode <= 499) return std::make_exception_ptr(ClientErrorOtherException(message));
    if (statusCode == 500) return std::make_exception_ptr(InternalServerErrorException(message));
    if (statusCode == 502) return std::make_exception_ptr(ServerErrorBadGatewayException(message));
    if (statusCode == 503) return std::make_exception_ptr(ServerErrorServerUnavailableException(message));
    if (statusCode == 504) return std::make_exception_ptr(ServerErrorGatewayTimeoutException(message));
    // Reached for codes without a branch above, such as 501 or anything below 400; 501 with
    // "Request timeout" gives the timeout exception.
    if (auto exception = FromErrorText(error, message)) return exception;
    return std::make_exception_ptr(ServerErrorOtherException(message));
}

std::exception_ptr RemoteExceptionFactory::CreateConnectionExceptionFromError(const std::string& error,
                                                                              const std::string& message) {
    if (auto exception = FromErrorText(error, message)) return exception;
    return std::make_exception_ptr(ConnectionErrorOtherException(message));
}

}  // namespace QF::Analytics
