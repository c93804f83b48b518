#pragma once

#include <memory>
#include <optional>
#include <string>

#include "adnetwork/remote/epom/EpomResponse.h"
#include "ads/window/AdCommonSettings.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Epom {

// Reads the ad server's answer. Member names match in any letter case and
// unknown members are ignored; an answer beyond the input bounds (its size,
// its nesting, the entries of a list) is refused like unreadable text.
class EpomResponseSerializer {
public:
    explicit EpomResponseSerializer(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings)
        : _commonSettings(std::move(commonSettings)) {}

    // False, with the reason logged and reported, for text that is no
    // answer; true and no record for the JSON null.
    bool TryDeserialize(const std::string& json, std::optional<Dto::Epom::EpomResponse>& response) const;

    // The reading itself: throws std::runtime_error on text that is no answer.
    static std::optional<Dto::Epom::EpomResponse> Parse(const std::string& json);

private:
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Epom
