#pragma once

#include <exception>
#include <memory>
#include <string>

#include "content/bundles/CheckDiskSpaceResult.h"
#include "foundation/util/WrapperException.h"
#include "foundation/web/WebResponse.h"

namespace engine {
class BundleDownloadHandler;
class BundleWebRequest;
}  // namespace engine

namespace QF::Bundles::Exceptions {

using Utils::Exceptions::WrapperException;

// A bundle wrapper's asynchronous load found no such asset of the asked type.
class AssetNotFoundException : public WrapperException {
public:
    AssetNotFoundException(const std::string& bundleName, const std::string& assetName)
        : WrapperException("Asset '" + assetName + "' not found in asset bundle '" + bundleName + "'.") {}
};

// The bundles-info document has no entry for the bundle.
class BundleNotFoundException : public WrapperException {
public:
    explicit BundleNotFoundException(const std::string& bundleName)
        : WrapperException("Bundle not found: '" + bundleName + "'.") {}
};

// Every attempt to download a bundle failed; the details describe the last request.
class BundleRequestException : public WrapperException {
public:
    BundleRequestException(const std::string& baseUrl, const std::string& relativePath, const std::string& bundleName,
                           const engine::BundleWebRequest* request)
        : WrapperException("All requests to '" + relativePath + "' (last base url: '" + baseUrl + "') for bundle '" +
                           bundleName + "' failed (" + ExtractDetails(request) + ")") {}
    BundleRequestException(const std::string& absoluteUrl, const std::string& bundleName,
                           const engine::BundleWebRequest* request)
        : WrapperException("All requests to '" + absoluteUrl + "' for bundle '" + bundleName + "' failed (" +
                           ExtractDetails(request) + ")") {}

    static std::string ExtractDetails(const engine::BundleWebRequest* request);
    static std::string ExtractDownloadHandlerDetails(const engine::BundleDownloadHandler* handler);
};

// The downloaded bundles-info document could not be written.
class BundlesInfoSaveException : public WrapperException {
public:
    explicit BundlesInfoSaveException(std::exception_ptr innerException)
        : WrapperException("Save bundles xml error", std::move(innerException)) {}
};

// A bundles-info fetch ended without a usable document.
class BundlesInfoXmlException : public WrapperException {
public:
    explicit BundlesInfoXmlException(const Web::WebResponse& response)
        : WrapperException("Downloading bundles xml error ('" + response.Url() + "'): " + response.ToString() + ".") {}
};

class BundleSizeNotFoundException : public WrapperException {
public:
    explicit BundleSizeNotFoundException(const std::string& bundleName)
        : WrapperException("Bundle size not found: '" + bundleName + "'.") {}
};

class BundleTagSizeNotFoundException : public WrapperException {
public:
    explicit BundleTagSizeNotFoundException(const std::string& tag)
        : WrapperException("Tag size not found or incorrect: '" + tag + "'.") {}
};

// A bundle built into the application could not be loaded.
class BundleUnknownStreamingAssetsException : public WrapperException {
public:
    explicit BundleUnknownStreamingAssetsException(const std::string& bundleName)
        : WrapperException("Bundle '" + bundleName + "' unknown streaming assets error.") {}
};

// A download does not fit into the free storage; Result is the failed check.
class CheckDiskSpaceException : public WrapperException {
public:
    explicit CheckDiskSpaceException(const CheckDiskSpaceResult& result)
        : WrapperException("Not enough disk space: " + result.ToString()), _result(result) {}

    const CheckDiskSpaceResult& Result() const { return _result; }

private:
    CheckDiskSpaceResult _result;
};

// A batch download was asked for while one runs.
class DownloadAlreadyStartedException : public WrapperException {
public:
    DownloadAlreadyStartedException() : WrapperException("Download already started!") {}
};

}  // namespace QF::Bundles::Exceptions
