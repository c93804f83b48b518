/*
 * Walks one relative path along a list of CDN hosts until a response succeeds or the list ends.
 * Send picks the host for the chain's index and starts the request, OnSendFinished settles the
 * promise or hands the response to OnSendFailed, and that calls Send again with the next index.
 * The state travels in a Chain passed by value, whose copies all settle the same promise.
 */
#include "content/cdn/CdnRequest.h"

#include <stdexcept>

#include "foundation/logging/Log.h"

namespace QF::CDN {

using Utils::Logger::Log;
using Utils::Logger::LogTag;
using Web::WebResponse;

CdnRequest::CdnRequest(std::shared_ptr<ICdnUtility> cdnUtility, std::shared_ptr<Web::WebRequestManager> requestManager)
    : _services(std::make_shared<Services>(Services{std::move(cdnUtility), std::move(requestManager)})) {}

engine::Promise<WebResponse> CdnRequest::Get(const std::string& relativeUrl, bool isOptional,
                                             Web::RequestInit requestInit,
                                             std::optional<std::vector<std::string>> cdnOverride) {
    Chain chain;
    chain.relativeUrl = relativeUrl;
    chain.isOptional = isOptional;
    chain.requestInit = std::move(requestInit);
    chain.cdnOverride = std::move(cdnOverride);
    // Taken before the chain is moved away; this copy is settled through the chain's own.
    auto promise = chain.promise;
    Send(_services, std::move(chain));
    return promise;
}

std::string CdnRequest::GetRelativeCdn(const Services& services, int index,
                                       const std::optional<std::vector<std::string>>& cdnOverride) {
    return cdnOverride ? services.cdnUtility->GetCustomCdn(index, *cdnOverride) : services.cdnUtility->GetBaseCdn(index);
}

void CdnRequest::Send(const std::shared_ptr<Services>& services, Chain chain) {
    const std::string cdn = GetRelativeCdn(*services, chain.index, chain.cdnOverride);
    // OnSendFailed looks ahead before it sends, so this normally catches index 0: an empty list or
    // an empty first entry.
    if (cdn.empty()) {
        chain.promise.Reject(std::make_exception_ptr(std::invalid_argument("Invalid baseCdnIndex")));
        return;
    }
    const std::string url = services->cdnUtility->GetUrlFromCache(cdn, chain.relativeUrl);
    // A copy, because the chain captured below must keep its own requestInit for OnSendFailed to
    // take the limits from.
    auto init = chain.requestInit;
    services->requestManager->Get(
        url, [services, chain](const WebResponse& response) { OnSendFinished(services, response, chain); }, std::move(init));
}

void CdnRequest::OnSendFinished(const std::shared_ptr<Services>& services, const WebResponse& response, Chain chain) {
    try {
        // The chain is passed on as a copy, so the catch block still holds its promise if sending
        // to the next host throws.
        if (response.IsSuccess())
            chain.promise.Resolve(response);
        else
            OnSendFailed(services, response, chain);
    } catch (...) {
        Log::TraceException(std::current_exception(), true);
        // The throw may come after the promise was settled, and it must not be settled twice.
        if (chain.promise.IsPending()) chain.promise.Resolve(WebResponse::Invalid);
    }
}

void CdnRequest::OnSendFailed(const std::shared_ptr<Services>& services, const WebResponse& response, Chain chain) {
    const int next = chain.index + 1;
    // An empty entry ends the chain like the end of the list: with {"a", "", "c"}, "c" is never
    // asked.
    if (!GetRelativeCdn(*services, next, chain.cdnOverride).empty()) {
        chain.index = next;
        // The fallback hosts are asked with the default settings, but keep the
        // first attempt's time-out and body bound: no host may hold the chain
        // forever, nor hand it more than its reader takes.
        if (auto first = chain.requestInit)
            chain.requestInit = [first](Web::WebRequestSettings settings) {
                // Runs the earlier function on fresh settings just to read its limits. For a third
                // host, first is already this wrapper, so the limits pass through it unchanged
                // while headers still drop out.
                const Web::WebRequestSettings primary = first(Web::WebRequestSettings());
                if (const auto timeout = primary.Timeout()) settings.SetTimeout(*timeout);
                settings.SetMaxBodyBytes(primary.MaxBodyBytes());
                return settings;
            };
        Send(services, std::move(chain));
        return;
    }
    // Only the last host's status counts: an optional file answered with 500 and then 404 logs
    // nothing.
    const int64_t status = response.StatusCode();
    if (!chain.isOptional || (status != WebResponse::NotFoundStatusCode && status != WebResponse::ForbiddenStatusCode))
        Log::TraceErrorFormat(LogTag::Cdn, "OnSendFailed: All requests to '{0}' failed (statusCode: {1})", chain.relativeUrl,
                              status);
    // A failed chain resolves too, so callers have to check IsSuccess() on the response.
    chain.promise.Resolve(response);
}

}  // namespace QF::CDN
