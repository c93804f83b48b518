#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/window/AdCommonSettings.h"

namespace Quillfern::VelloranAdNetwork::Internal::Vast {

struct VastVideoData {
    std::string Url;
};

// Finds the one media file of an inline VAST ad: exactly one creative with
// exactly one linear media file whose text is an absolute address. Wrapper
// ads, several creatives or several media files are refused; nothing else of
// the document (tracking, media file attributes) is read. The markup comes
// from the exchange, so it is read within the input bounds (its size, depth
// and attributes; no entities, nothing fetched).
class VastParser {
public:
    explicit VastParser(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings)
        : _commonSettings(std::move(commonSettings)) {}

    bool TryParse(const std::string& adm, VastVideoData& result) const;

    // A well-formed absolute address: a scheme, "://", a host, and only the
    // characters an address may hold (no spaces, no control characters).
    static bool IsWellFormedAbsoluteUri(const std::string& text);

private:
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Vast
