#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/bundles/Asset.h"
#include "engine/video/VideoPlayer.h"

namespace Quillfern::AdCommon {

// A loaded picture of an ad.
struct StaticAdUnit {
    std::shared_ptr<const engine::Sprite> Sprite;
};

// The video of an ad: an address or local file (may be empty), or a video
// shipped with the program (which wins).
struct VideoAdUnit {
    std::string VideoUrl;
    std::shared_ptr<const engine::video::VideoClip> VideoClip;
};

// The advertised application.
struct AppMetadata {
    std::string AppTitle;
    std::string AppDescription;
    std::shared_ptr<const engine::Sprite> AppIcon;
};

// One ad to show: a static picture or a video, with an end card after the
// video and the advertised application.
struct AdUnit {
    std::optional<StaticAdUnit> StaticAd;
    std::optional<VideoAdUnit> VideoAd;
    std::optional<StaticAdUnit> EndCard;
    AppMetadata Metadata;

    // "Video", "Image" or the empty text.
    std::string CreativeType() const { return VideoAd ? "Video" : StaticAd ? "Image" : ""; }
};

}  // namespace Quillfern::AdCommon
