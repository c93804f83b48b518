/*
 * Runs the manual test scene: Start routes the host's log callbacks through the scene's settings
 * and turns the configuration's platform keys into button labels, the drawer added in Awake paints
 * them, and a press builds the network through the injected factory. Once a network exists the
 * drawing offers its operations instead, and Update refreshes the status labels above them. The
 * two switches are shared flags, so a callback reading one later sees the flip without a rebuild.
 * BuildNetwork must come after Start, because it copies the settings pointer into the callbacks it
 * hands over.
 */
#include "adnetwork/example/AdNetworkExampleSceneHandler.h"

#include <nlohmann/json.hpp>

#include "adnetwork/config/AppConfigProvider.h"
#include "ads/window/CloseReason.h"
#include "engine/device/Screen.h"
#include "engine/gui/GuiSystem.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/InputLimits.h"
#include "engine/io/Resources.h"

namespace Quillfern::VelloranAdNetwork::Example {

using AdCommon::CloseReason;
using AdCommon::ExampleSceneSupport;
using AdCommon::LogType;
using engine::InputLimits;

std::vector<std::string> AdNetworkExampleSceneHandler::PlatformKeys(const std::string& text) {
    std::vector<std::string> keys;
    if (text.size() > InputLimits::MaxAdNetworkRuntimeConfigBytes) return keys;
    std::string error;
    // The ordered type keeps the keys as written, where plain nlohmann::json would sort them:
    // {"Apps":{"ios":{},"android":{}}} gives ios, then android.
    const auto document = engine::BoundedJson<nlohmann::ordered_json>::TryParse(text, error);
    if (!document || !document->is_object()) return keys;
    const auto apps = document->find("Apps");
    if (apps == document->end() || !apps->is_object()) return keys;
    // Keys past the limit are dropped without a message.
    for (auto it = apps->begin(); it != apps->end() && keys.size() < InputLimits::MaxAdNetworkApps; ++it)
        keys.push_back(it.key());
    return keys;
}

void AdNetworkExampleSceneHandler::Awake() {
    // The lambda holds a bare this, so the drawer must not outlive the component; OnDestroy
    // removes it.
    _drawer = engine::gui::GuiSystem::Current().AddDrawer([this](engine::gui::GuiBackend& gui) { OnGUI(gui); });
}

void AdNetworkExampleSceneHandler::OnDestroy() {
    // The GUI system may already be gone at teardown, and a zero id means no drawer was added or
    // it was already removed.
    if (auto* gui = engine::gui::GuiSystem::TryCurrent(); gui && _drawer) gui->RemoveDrawer(_drawer);
    _drawer = 0;
}

void AdNetworkExampleSceneHandler::Start() {
    // The scene's fields are set once the component is made, so its host callbacks are read here.
    _commonSettings = ExampleSceneSupport::FilteredSettings(ExampleSceneSupport::MuteMixer(Mixer), MinimumLogLevel,
                                                            EngineLog, EngineLogFormat, EngineLogException);
    std::optional<std::string> text;
    // A source that throws leaves the text unset, so the missing-configuration error is logged as
    // well and the scene goes on with just the keyless button.
    try {
        text = ConfigSource ? ConfigSource() : engine::Resources::LoadText(Internal::Config::AppConfigProvider::RuntimeConfigPath);
    } catch (...) {
        _commonSettings->LogException(std::current_exception());
    }
    if (!text) _commonSettings->Log(LogType::Error, "You need to add config at 'Resources/VelloranAdNetwork/adNetworkRuntimeConfig.json'");
    // The keyless label must stay first: OnGUI takes index 0, not the label's text, to mean no
    // key.
    _platformButtons = {NoPlatformKey};
    for (auto& key : PlatformKeys(text.value_or("{}"))) _platformButtons.push_back(std::move(key));
}

void AdNetworkExampleSceneHandler::BuildNetwork(std::optional<std::string> platformKey) {
    if (!Factory) {
        _commonSettings->Log(LogType::Error, "AdNetworkExampleSceneHandler: no network factory is set");
        return;
    }
    ExampleNetworkArguments arguments;
    arguments.mute = ExampleSceneSupport::MuteMixer(Mixer);
    // Copied before the move on the next line, which leaves the parameter's string unspecified;
    // OnGUI shows this copy.
    _platformKey = platformKey;
    arguments.platformKey = std::move(platformKey);
    // These callbacks share ownership of the settings and flags instead of capturing this, so they
    // stay valid if the network outlives the scene.
    arguments.log = [common = _commonSettings](LogType type, std::string_view message) { common->Log(type, message); };
    arguments.logFormat = [common = _commonSettings](LogType type, std::string_view format,
                                                     const AdCommon::FormatArgs& args) {
        common->LogFormat(type, format, args);
    };
    arguments.logException = EngineLogException;
    arguments.isTestMode = [flag = _testMode] { return *flag; };
    arguments.isDebugMode = [flag = _debugMode] { return *flag; };
    _network = Factory(std::move(arguments));
    // A factory that returns null leaves the scene on the key buttons, so another key can be
    // tried.
    _isInitialized = _network != nullptr;
}

void AdNetworkExampleSceneHandler::Update() {
    if (!_isInitialized) return;
    _statusLabels = {"IsReadyToUse = " + std::string(_network->IsReadyToUse() ? "True" : "False"),
                     "TestMode = " + std::string(*_testMode ? "True" : "False"),
                     "DebugMode = " + std::string(*_debugMode ? "True" : "False")};
}

void AdNetworkExampleSceneHandler::ShowInterstitial() {
    if (!_network) return;
    // The ad may finish after the scene is destroyed, so the callback captures the settings, not
    // the component.
    _network->ShowInterstitialAd(InterstitialPlacementName, [common = _commonSettings](CloseReason reason, const AdData&) {
        common->LogFormat(LogType::Log, "AdNetwork.ShowInterstitialAd() finished with close reason '{0}'",
                          {std::string(AdCommon::CloseReasonName(reason))});
    });
}

void AdNetworkExampleSceneHandler::ShowRewarded() {
    if (!_network) return;
    _network->ShowRewardedAd(RewardedPlacementName, [common = _commonSettings](CloseReason reason, const AdData&) {
        // The reward flag is derived from the reason: Completed passes true, any other reason
        // false.
        common->LogFormat(LogType::Log, "AdNetwork.ShowRewardedAd() finished with close reason '{0}' (with reward? {1})",
                          {std::string(AdCommon::CloseReasonName(reason)), reason == CloseReason::Completed});
    });
}

void AdNetworkExampleSceneHandler::RegisterPurchase() {
    if (_network) _network->RegisterIAP(0.0);
}

void AdNetworkExampleSceneHandler::RegisterContent() {
    if (_network) _network->RegisterDLC(TestContentId);
}

void AdNetworkExampleSceneHandler::OnGUI(engine::gui::GuiBackend& gui) {
    // The drawer exists from Awake on but the settings only from Start, so a draw between the two
    // is skipped.
    if (!_commonSettings) return;
    ExampleSceneSupport::Begin(gui, engine::Screen::Width(), engine::Screen::Height(), "Ad network test scene");
    if (!_isInitialized) {
        ExampleSceneSupport::Label(gui, "Build the network for a platform key:");
        // With the keys ios and android, index 0 builds without a key and index 2 with "android".
        // A press does not end the loop: the remaining key buttons are still drawn, and the
        // operations appear on the next draw.
        for (size_t i = 0; i < _platformButtons.size(); ++i)
            if (ExampleSceneSupport::Button(gui, _platformButtons[i]))
                BuildNetwork(i == 0 ? std::nullopt : std::optional<std::string>(_platformButtons[i]));
    } else {
        ExampleSceneSupport::Label(gui, "Platform key: " + _platformKey.value_or("none"));
        for (const auto& label : _statusLabels) ExampleSceneSupport::Label(gui, label);
        if (ExampleSceneSupport::Button(gui, "Show interstitial")) ShowInterstitial();
        if (ExampleSceneSupport::Button(gui, "Show rewarded video")) ShowRewarded();
        if (ExampleSceneSupport::Button(gui, "Register purchase")) RegisterPurchase();
        if (ExampleSceneSupport::Button(gui, "Register content")) RegisterContent();
        if (ExampleSceneSupport::Button(gui, "Switch test mode")) SwitchTestMode();
        if (ExampleSceneSupport::Button(gui, "Switch debug mode")) SwitchDebugMode();
        // Its operation does nothing: the cache folder is opened only from the editor.
        if (IsEditor) ExampleSceneSupport::Button(gui, "Open cache");
    }
    ExampleSceneSupport::End(gui);
}

}  // namespace Quillfern::VelloranAdNetwork::Example
