#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "ads/adsystem/AdSystem.h"
#include "ads/window/AdWindowManager.h"
#include "ads/window/ExampleSceneSupport.h"
#include "engine/core/Component.h"
#include "engine/gui/GuiBackend.h"

namespace Dozered::Ads {

// A stand-alone scene for trying the in-house ad system by hand: it builds
// the ad system with test callbacks, shows its configuration and watch counts
// every frame and has a button for an interstitial and one for a rewarded
// video. Drawn with the debug menu's immediate-mode GUI; the game itself does
// not use it.
class AdSystemExampleSceneHandler : public engine::Component {
public:
    static constexpr const char* DefaultInterstitialPlacementName = "example_interstitial";
    static constexpr const char* DefaultRewardedPlacementName = "example_rewarded_video";

    // Set in the scene.
    std::string Platform = "QA";
    bool UseEditorResources = true;
    std::string AdWindowTemplatePath = Quillfern::AdCommon::AdWindowSettings::Defaults::AdWindowTemplatePath;
    bool UseRemoteAssets = false;
    std::string RemoteAssetBaseUrl;
    Quillfern::AdCommon::ExampleSceneSupport::MixerVolume Mixer;
    bool UseCustomStateMethods = false;
    std::string InterstitialPlacementName = DefaultInterstitialPlacementName;
    std::string RewardedPlacementName = DefaultRewardedPlacementName;
    Quillfern::AdCommon::LogType MinimumLogLevel = Quillfern::AdCommon::LogType::Log;
    Quillfern::AdCommon::LogCallback EngineLog;
    Quillfern::AdCommon::LogFormatCallback EngineLogFormat;
    Quillfern::AdCommon::LogExceptionCallback EngineLogException;
    // Where the scene's ad system keeps its device state and creatives.
    std::filesystem::path PersistentDataFolder;
    // This program never runs inside the engine's editor.
    bool IsEditor = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnGUI(engine::gui::GuiBackend& gui);

    bool ShowInterstitial();
    bool ShowRewardedVideo();

    // Configuration type, configuration version, next interstitial, next
    // rewarded video, interstitials watched, rewarded videos watched.
    const std::array<std::string, 6>& Labels() const { return _labels; }
    const std::shared_ptr<AdSystem>& System() const { return _adSystem; }
    const std::shared_ptr<Quillfern::AdSystem::AdSystemParts>& Parts() const { return _parts; }

private:
    std::shared_ptr<const Quillfern::AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<Quillfern::AdSystem::AdSystemParts> _parts;
    std::shared_ptr<Quillfern::AdCommon::AdWindowManager> _windowManager;
    std::shared_ptr<AdSystem> _adSystem;
    std::array<std::string, 6> _labels;
    uint64_t _drawer = 0;
};

}  // namespace Dozered::Ads
