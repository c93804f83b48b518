#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quillfern::VelloranAdNetwork::Internal::Dto::Epom {

struct Beacon {
    std::optional<std::string> Type;
    std::optional<std::string> Url;
};

// An icon, image or video of the answer; its size is not used.
struct Creative {
    int32_t Width = 0;
    int32_t Height = 0;
    std::optional<std::string> Url;
};
using Icon = Creative;
using Image = Creative;
using Video = Creative;

struct Customization {
    std::optional<std::string> campaign_name;
    std::optional<std::string> ad_id;
    std::optional<std::string> redirect_url;
};

// One native ad as the ad server answers it. A member the answer leaves out
// stays absent (texts, lists) or zero (numbers).
struct EpomResponse {
    std::optional<std::string> Type;
    std::optional<std::string> Version;
    std::optional<std::vector<Beacon>> Beacons;
    std::optional<int32_t> BannerId;
    int32_t PlacementId = 0;
    std::optional<std::string> Title;
    std::optional<std::string> Description;
    std::optional<std::string> CtaText;
    std::optional<std::string> Advertiser;
    double Rating = 0;
    std::optional<std::vector<Icon>> Icons;
    std::optional<std::vector<Image>> Images;
    std::optional<std::vector<Video>> Videos;
    std::optional<std::string> ClickUrl;
    std::optional<std::string> RefreshInterval;
    std::optional<Dto::Epom::Customization> Customization;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Dto::Epom
