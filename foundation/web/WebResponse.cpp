/*
 * Reads an engine request on behalf of the request handle and the response, which share ownership
 * of it, and answers with neutral values when there is none. Nothing is cached here: each call
 * asks the request again.
 */
#include "foundation/web/WebResponse.h"

#include "engine/net/HttpRequest.h"
#include "engine/sdl/SdlPlatform.h"
#include "foundation/util/CompositeFormat.h"

namespace QF::Web {

const WebResponse WebResponse::Invalid{};

std::string WebRequest::Url() const { return _request ? _request->Url() : std::string(); }

std::string WebRequest::ToString() const {
    return QF::Utils::Format("IsValid: {0}, Mode: '{1}', Url: '{2}'", IsValid(), Mode(), Url());
}

bool WebResponse::IsSuccess() const {
    if (!_request || !_request->IsDone()) return false;
    // Only a whole answer counts: a transfer cut after its headers (the length
    // the server announced not reached, the connection broken or timed out)
    // keeps the status it began with, and fails.
    if (_request->Result() != engine::HttpResult::Success) return false;
    const int64_t status = _request->StatusCode();
    // Status 304 answers a conditional request, such as one sent with AddIfNoneMatch, and carries
    // no body. Callers that send an ETag should test IsNotModified before they use the data.
    return (status >= 200 && status <= 299) || status == NotModifiedStatusCode;
}

int64_t WebResponse::StatusCode() const { return _request ? _request->StatusCode() : -1; }

bool WebResponse::IsTimeOut() const {
    return _request && _request->IsDone() && _request->Result() == engine::HttpResult::ConnectionError;
}

const std::vector<uint8_t>& WebResponse::Data() const {
    // Static because the method returns a reference, which must stay valid after the call when
    // there is no request.
    static const std::vector<uint8_t> None;
    return _request ? _request->Data() : None;
}

std::string WebResponse::DataAsText() const { return _request ? _request->Text() : std::string(); }

// Every call decodes the bytes again into a texture of its own, so a caller that needs the image
// repeatedly should keep the result.
std::shared_ptr<engine::render::Texture2D> WebResponse::DataAsTexture2D() const {
    if (!_request) return nullptr;
    auto texture = std::make_shared<engine::render::Texture2D>(1, 1);
    engine::sdl::LoadImage(*texture, _request->Data());
    return texture;
}

std::optional<std::string> WebResponse::ETag() const {
    if (!_request) return std::nullopt;
    return _request->GetResponseHeader("ETag");
}

std::string WebResponse::Error() const { return _request ? _request->Error() : std::string(); }

std::string WebResponse::ToString() const {
    return QF::Utils::Format("Mode: '{0}', Url: '{1}', IsSuccess: {2}, IsTimeOut: {3}, StatusCode: {4}, Error: '{5}'",
                             Mode(), Url(), IsSuccess(), IsTimeOut(), StatusCode(), Error());
}

}  // namespace QF::Web
