#pragma once

#include <memory>
#include <string>

#include "engine/anim/VideoPlayer.h"
#include "engine/bundles/Asset.h"

namespace Quillfern::AdSystem::Units {

using SpritePtr = std::shared_ptr<const engine::Sprite>;
using VideoClipPtr = std::shared_ptr<engine::anim::VideoClip>;

// One own creative to show, as the ad window and the analytics read it.
class IAdUnitState {
public:
    virtual ~IAdUnitState() = default;
    virtual const std::string& Placement() const = 0;
    virtual const std::string& Id() const = 0;
    virtual const std::string& Url() const = 0;
    // "Video", "Image" or empty.
    virtual std::string Type() const = 0;
    virtual const VideoClipPtr& VideoClip() const = 0;
    // The local file of a cached video, or empty.
    virtual const std::string& VideoUrl() const = 0;
    // The version of the configuration the creative came from.
    virtual const std::string& Version() const = 0;
    virtual const SpritePtr& AppIcon() const = 0;
    virtual const std::string& AppTitle() const = 0;
    virtual const std::string& AppDescription() const = 0;
};

// What both kinds share; set when made, never changed.
struct AdUnitStateFields {
    std::string Id;
    std::string Placement;
    VideoClipPtr VideoClip;
    std::string VideoUrl;
    std::string Url;
    std::string Version;
    SpritePtr AppIcon;
    std::string AppTitle;
    std::string AppDescription;
};

class AdUnitStateBase : public IAdUnitState {
public:
    explicit AdUnitStateBase(AdUnitStateFields fields) : _fields(std::move(fields)) {}

    const std::string& Placement() const override { return _fields.Placement; }
    const std::string& Id() const override { return _fields.Id; }
    const std::string& Url() const override { return _fields.Url; }
    const VideoClipPtr& VideoClip() const override { return _fields.VideoClip; }
    const std::string& VideoUrl() const override { return _fields.VideoUrl; }
    const std::string& Version() const override { return _fields.Version; }
    const SpritePtr& AppIcon() const override { return _fields.AppIcon; }
    const std::string& AppTitle() const override { return _fields.AppTitle; }
    const std::string& AppDescription() const override { return _fields.AppDescription; }

protected:
    bool HasVideo() const { return _fields.VideoClip || !_fields.VideoUrl.empty(); }

private:
    AdUnitStateFields _fields;
};

// An interstitial: a video when it has one, else its picture.
class InterstitialAdUnitState final : public AdUnitStateBase {
public:
    InterstitialAdUnitState(AdUnitStateFields fields, SpritePtr sprite)
        : AdUnitStateBase(std::move(fields)), _sprite(std::move(sprite)) {}

    const SpritePtr& Sprite() const { return _sprite; }
    std::string Type() const override { return HasVideo() ? "Video" : _sprite ? "Image" : ""; }

private:
    SpritePtr _sprite;
};

// A rewarded creative is always a video.
class RewardedAdUnitState final : public AdUnitStateBase {
public:
    using AdUnitStateBase::AdUnitStateBase;
    std::string Type() const override { return "Video"; }
};

}  // namespace Quillfern::AdSystem::Units
