#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "foundation/web/WebRequest.h"

namespace QF::Web {

// A finished exchange, read through its request handle. A response without
// request (Invalid) gives false, -1 or empty values.
class WebResponse {
public:
    static constexpr int64_t OkStatusCode = 200;
    static constexpr int64_t NotModifiedStatusCode = 304;
    static constexpr int64_t UnauthorizedStatusCode = 401;
    static constexpr int64_t ForbiddenStatusCode = 403;
    static constexpr int64_t NotFoundStatusCode = 404;
    static constexpr int64_t ConflictStatusCode = 409;

    static const WebResponse Invalid;

    WebResponse() = default;
    explicit WebResponse(std::shared_ptr<engine::HttpRequest> request) : _request(std::move(request)) {}

    // Done with a status from 200 to 299, or status 304.
    bool IsSuccess() const;
    // 0 when no response arrived; -1 without request.
    int64_t StatusCode() const;
    bool IsOk() const { return StatusCode() == OkStatusCode; }
    bool IsNotModified() const { return StatusCode() == NotModifiedStatusCode; }
    bool IsUnauthorized() const { return StatusCode() == UnauthorizedStatusCode; }
    bool IsForbidden() const { return StatusCode() == ForbiddenStatusCode; }
    bool IsNotFound() const { return StatusCode() == NotFoundStatusCode; }
    bool IsConflict() const { return StatusCode() == ConflictStatusCode; }
    // The exchange failed below HTTP: no connection, name lookup, time-out, refused or broken connection.
    bool IsTimeOut() const;
    const std::vector<uint8_t>& Data() const;
    std::string DataAsText() const;
    // A new 1x1 ARGB texture into which the downloaded bytes are decoded as a
    // PNG or JPEG (it takes the image's size; bytes that do not decode leave
    // it 1x1); nullptr without request.
    std::shared_ptr<engine::render::Texture2D> DataAsTexture2D() const;
    // The "ETag" response header; nullopt when absent.
    std::optional<std::string> ETag() const;
    std::string Error() const;
    std::string Url() const { return WebRequest(_request).Url(); }
    std::string Mode() const { return WebRequest(_request).Mode(); }
    // "Mode: '{0}', Url: '{1}', IsSuccess: {2}, IsTimeOut: {3}, StatusCode: {4}, Error: '{5}'"
    std::string ToString() const;

private:
    std::shared_ptr<engine::HttpRequest> _request;
};

}  // namespace QF::Web
