/*
 * Both constructors build the same message, ending in the asset's path; the second also hands the
 * base the exception that caused the failure, so a handler can still reach the cause.
 */
#pragma once

#include <exception>
#include <string>

#include "foundation/util/WrapperException.h"

namespace Dozered::Utils::WebRequests {

// An asset the content server does not have.
class CdnAssetNotFoundException : public QF::Utils::Exceptions::WrapperException {
public:
    explicit CdnAssetNotFoundException(const std::string& path)
        : WrapperException("CdnAssets: Could not get asset from path " + path) {}
    CdnAssetNotFoundException(const std::string& path, std::exception_ptr innerException)
        : WrapperException("CdnAssets: Could not get asset from path " + path, std::move(innerException)) {}
};

}  // namespace Dozered::Utils::WebRequests
