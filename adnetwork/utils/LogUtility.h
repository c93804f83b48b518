#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/window/AdCommonSettings.h"

namespace Quillfern::VelloranAdNetwork::Internal::Utils {

// Long texts (request and answer bodies) logged in numbered chunks that the
// platform's log does not cut.
class LogUtility {
public:
    static constexpr size_t AndroidChunkLimit = 800;
    static constexpr size_t DefaultChunkLimit = 15000;
    static constexpr size_t MaxLinesPerChunk = 390;

    explicit LogUtility(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings)
        : _commonSettings(std::move(commonSettings)) {}

    void LogWithoutTruncation(AdCommon::LogType logType, const std::string& header, const std::string& text) const;
    // The chunks of the text, each its lines joined by line feeds; a line
    // alone over the limit ends the splitting.
    static std::vector<std::string> Split(const std::string& text, size_t limit);

private:
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
};

// Tests of a finished request's result; the three are exclusive.
class WebRequestExtensions {
public:
    template <class Request>
    static bool IsSuccess(const Request& request) {
        return request.Result() == decltype(request.Result())::Success;
    }
    template <class Request>
    static bool IsConnectionError(const Request& request) {
        return request.Result() == decltype(request.Result())::ConnectionError;
    }
    template <class Request>
    static bool IsProtocolError(const Request& request) {
        return request.Result() == decltype(request.Result())::ProtocolError;
    }
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Utils
