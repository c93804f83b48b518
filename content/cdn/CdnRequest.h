#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/cdn/ICdnUtility.h"
#include "engine/async/Promise.h"
#include "foundation/web/WebRequestManager.h"

namespace QF::CDN {

// A GET of one CDN-relative path that falls back from host to host: the base
// CDN at index 0, then 1 and so on (or the caller's own list), each host once,
// without delay. Main thread.
class CdnRequest {
public:
    CdnRequest(std::shared_ptr<ICdnUtility> cdnUtility, std::shared_ptr<Web::WebRequestManager> requestManager);

    Web::WebRequestManager& RequestManager() const { return *_services->requestManager; }

    // Resolves with the first successful response (200 to 299, or 304), else with
    // the last failed one, or with WebResponse::Invalid when handling a response
    // threw. Rejected ("Invalid baseCdnIndex") only when the list has no entry 0.
    // relativeUrl goes without a leading "/"; isOptional only silences the log of
    // a file missing (404) or forbidden (403) everywhere; requestInit shapes the
    // first attempt only (so only the primary host sees an "If-None-Match"); its
    // time-out and body bound alone carry over to the fallback hosts.
    engine::Promise<Web::WebResponse> Get(const std::string& relativeUrl, bool isOptional,
                                          Web::RequestInit requestInit = {},
                                          std::optional<std::vector<std::string>> cdnOverride = std::nullopt);

private:
    struct Chain {
        int index = 0;
        std::string relativeUrl;
        bool isOptional = false;
        engine::Promise<Web::WebResponse> promise;
        Web::RequestInit requestInit;
        std::optional<std::vector<std::string>> cdnOverride;
    };
    struct Services {
        std::shared_ptr<ICdnUtility> cdnUtility;
        std::shared_ptr<Web::WebRequestManager> requestManager;
    };

    static void Send(const std::shared_ptr<Services>& services, Chain chain);
    static void OnSendFinished(const std::shared_ptr<Services>& services, const Web::WebResponse& response, Chain chain);
    static void OnSendFailed(const std::shared_ptr<Services>& services, const Web::WebResponse& response, Chain chain);
    static std::string GetRelativeCdn(const Services& services, int index,
                                      const std::optional<std::vector<std::string>>& cdnOverride);

    // Shared with the running chains, which may outlive this object.
    std::shared_ptr<Services> _services;
};

}  // namespace QF::CDN
