#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adnetwork/AdNetworkSettings.h"
#include "adnetwork/IAdNetwork.h"
#include "ads/window/ExampleSceneSupport.h"
#include "engine/core/Component.h"
#include "engine/gui/GuiBackend.h"

namespace Quillfern::VelloranAdNetwork::Example {

// What the test scene hands the network's factory: the host callbacks, the
// chosen platform key (none: a network without app configuration) and the
// scene's two switches.
struct ExampleNetworkArguments {
    AdCommon::BackgroundMuteCallback mute;
    std::optional<std::string> platformKey;
    AdCommon::LogCallback log;
    AdCommon::LogFormatCallback logFormat;
    AdCommon::LogExceptionCallback logException;
    BoolCallback isTestMode;
    BoolCallback isDebugMode;
    bool alwaysResolveIp = true;
    bool sendAmplitudeEvents = true;
};

// A stand-alone scene for trying the ad network by hand: one button per
// platform key of the built-in app configuration (and one without a key)
// builds the network for it; then every public operation has its button and
// three labels show whether the network is ready and the two switches. Drawn
// with the debug menu's immediate-mode GUI; the game's own scenes never use it.
class AdNetworkExampleSceneHandler : public engine::Component {
public:
    using NetworkFactory = std::function<std::shared_ptr<IAdNetwork>(ExampleNetworkArguments arguments)>;
    static constexpr const char* DefaultInterstitialPlacementName = "example_interstitial";
    static constexpr const char* DefaultRewardedPlacementName = "example_rewarded_video";
    static constexpr const char* TestContentId = "example_content";
    static constexpr const char* NoPlatformKey = "No platform key";

    // Set in the scene.
    AdCommon::ExampleSceneSupport::MixerVolume Mixer;
    std::string InterstitialPlacementName = DefaultInterstitialPlacementName;
    std::string RewardedPlacementName = DefaultRewardedPlacementName;
    AdCommon::LogType MinimumLogLevel = AdCommon::LogType::Log;
    AdCommon::LogCallback EngineLog;
    AdCommon::LogFormatCallback EngineLogFormat;
    AdCommon::LogExceptionCallback EngineLogException;
    NetworkFactory Factory;
    // The built-in app configuration's text; the resource unless given.
    std::function<std::optional<std::string>()> ConfigSource;
    // The open-cache button shows only inside the engine's editor, which this program never is.
    bool IsEditor = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnGUI(engine::gui::GuiBackend& gui);

    // Builds the network for a key (none: without app configuration).
    void BuildNetwork(std::optional<std::string> platformKey);
    void ShowInterstitial();
    void ShowRewarded();
    void RegisterPurchase();
    void RegisterContent();
    void SwitchTestMode() { *_testMode = !*_testMode; }
    void SwitchDebugMode() { *_debugMode = !*_debugMode; }

    // The platform buttons' labels: the one without a key, then the document's keys in order.
    const std::vector<std::string>& PlatformButtons() const { return _platformButtons; }
    bool IsInitialized() const { return _isInitialized; }
    const std::array<std::string, 3>& StatusLabels() const { return _statusLabels; }
    const std::shared_ptr<IAdNetwork>& Network() const { return _network; }
    const std::shared_ptr<const AdCommon::AdCommonSettings>& CommonSettings() const { return _commonSettings; }

    // The platform keys of an app configuration document in its order; empty for a bad document.
    static std::vector<std::string> PlatformKeys(const std::string& text);

private:
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<IAdNetwork> _network;
    std::optional<std::string> _platformKey;
    bool _isInitialized = false;
    std::shared_ptr<bool> _testMode = std::make_shared<bool>(true);
    std::shared_ptr<bool> _debugMode = std::make_shared<bool>(false);
    std::vector<std::string> _platformButtons;
    std::array<std::string, 3> _statusLabels;
    uint64_t _drawer = 0;
};

}  // namespace Quillfern::VelloranAdNetwork::Example
