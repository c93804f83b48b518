#pragma once

#include <memory>
#include <optional>
#include <string>

#include "adnetwork/remote/brellix/OpenRtb.h"
#include "ads/window/AdCommonSettings.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix {

// Writes a bid request as indented JSON: members in the records' order,
// unset text, list and object members left out, numbers always written.
class BrellixRequestSerializer {
public:
    static std::string Serialize(const Dto::OpenRTB::Request::BidRequest& request);
};

// Reads the exchange's bid response by member name (in any letter case,
// unknown members skipped). A member whose JSON does not fit its type (a list
// for a text, a single value for a list) makes the whole response unreadable,
// and so does an answer beyond the input bounds: its size, its nesting, the
// entries of a list.
class BrellixResponseSerializer {
public:
    explicit BrellixResponseSerializer(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings)
        : _commonSettings(std::move(commonSettings)) {}

    // False, with the reason logged and reported, for text that is no bid
    // response; true and no record for the JSON null.
    bool TryDeserialize(const std::string& json, std::optional<Dto::OpenRTB::Response::BidResponse>& response) const;

    // The reading itself: throws std::runtime_error on text that is no bid response.
    static std::optional<Dto::OpenRTB::Response::BidResponse> Parse(const std::string& json);

private:
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix
