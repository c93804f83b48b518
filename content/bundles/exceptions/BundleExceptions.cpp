/*
 * Turns a bundle request and its download handler into the one-line text that ends a
 * BundleRequestException message.
 */
#include "content/bundles/exceptions/BundleExceptions.h"

#include "engine/bundles/BundleWebRequest.h"
#include "foundation/util/CompositeFormat.h"

namespace QF::Bundles::Exceptions {

// Must stay static: the constructors call it while building the base class's message. Only text is
// kept, so the request is read during construction alone.
std::string BundleRequestException::ExtractDetails(const engine::BundleWebRequest* request) {
    if (!request) return "null";
    return Utils::Format("isDone: {0}, isNetworkError: {1}, ", request->IsDone(), request->IsNetworkError()) +
           Utils::Format("isHttpError: {0}, responseCode: {1}, ", request->IsHttpError(), request->ResponseCode()) +
           "error: '" + request->Error() + "', url: '" + request->Url() +
           "', webHandler: " + ExtractDownloadHandlerDetails(&request->DownloadHandler());
}

std::string BundleRequestException::ExtractDownloadHandlerDetails(const engine::BundleDownloadHandler* handler) {
    if (!handler) return "null";
    // A handler without a bundle prints "null" here, as does a missing handler above.
    const auto& bundle = handler->GetBundle();
    return Utils::Format("[ isDone: {0}, assetBundle: {1} ]", handler->IsDone(), bundle ? bundle->ToString() : "null");
}

}  // namespace QF::Bundles::Exceptions
