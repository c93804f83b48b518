/*
 * Runs a hand-operated test scene for the in-house ad system. Awake hooks OnGUI into the GUI, and
 * Start turns the scene's fields into settings, builds the ad system through AdSystemFactory and
 * initialises it. From then on Update refreshes the text labels from the ad system, and OnGUI
 * draws them with two buttons that call the show methods. All of these do nothing while _adSystem
 * is null, so they may run before Start or after OnDestroy.
 */
#include "ads/adsystem/AdSystemExampleSceneHandler.h"

#include "ads/adsystem/AdSystemFactory.h"

#include "engine/device/Screen.h"
#include "engine/gui/GuiSystem.h"

namespace Dozered::Ads {

using Quillfern::AdCommon::ExampleSceneSupport;
using Quillfern::AdCommon::LogType;
namespace AdSys = Quillfern::AdSystem;

namespace {
// Gives the labels readable words, since appending a bool to a string would not.
const char* Bool(bool value) { return value ? "True" : "False"; }
}  // namespace

void AdSystemExampleSceneHandler::Awake() {
    // The drawer captures this, so it has to be removed before the component goes away; the
    // returned id is kept for that. OnGUI may already be called before Start has built the ad
    // system.
    _drawer = engine::gui::GuiSystem::Current().AddDrawer([this](engine::gui::GuiBackend& gui) { OnGUI(gui); });
}

void AdSystemExampleSceneHandler::OnDestroy() {
    // TryCurrent allows for a GUI system that is already gone, and an id of 0 means that no drawer
    // was added.
    if (auto* gui = engine::gui::GuiSystem::TryCurrent(); gui && _drawer) gui->RemoveDrawer(_drawer);
    _drawer = 0;
    // System() hands out shared pointers, so dropping this one need not end the ad system; Destroy
    // shuts it down whoever still holds it.
    if (_adSystem) _adSystem->Destroy();
    _adSystem.reset();
    // The parts are held separately from the facade and are released only after the facade using
    // them was destroyed.
    if (_parts) _parts->Release();
    _parts.reset();
}

void AdSystemExampleSceneHandler::Start() {
    // The scene's fields are set once the component is made, so its host callbacks are read here.
    _commonSettings = ExampleSceneSupport::FilteredSettings(ExampleSceneSupport::MuteMixer(Mixer), MinimumLogLevel,
                                                            EngineLog, EngineLogFormat, EngineLogException);
    // This only reports the setup; Start carries on with the same settings.
    if (UseEditorResources && !IsEditor)
        _commonSettings->Log(LogType::Error,
                             "AdSystemExampleSceneHandler: invalid setup - you should not use _testCreativesUsageInEditor "
                             "in builds, behaviour may differ from expected");
    using std::chrono::hours;
    using std::chrono::minutes;
    using std::chrono::seconds;
    // Stays an empty function unless the custom state methods are on; the custom one accepts the
    // state and discards it, so the scene stores nothing through it.
    AdSys::SaveCallback save;
    if (UseCustomStateMethods) save = [](const std::string&) {};
    // The callbacks give fixed answers, so the scene needs none of the game's controllers. The
    // base URL is captured by copy, which means a change to RemoteAssetBaseUrl after Start has no
    // effect.
    auto settings = std::make_shared<const AdSys::AdSystemSettings>(
        [](const std::string&, const AdSys::EventProperties&) {}, [] { return false; }, [] { return 0.0f; },
        [](const std::string&, const AdSys::EventProperties&) {}, [](const std::string&, const std::string&) {},
        false, false, UseRemoteAssets, true, AdSys::TimeSpan(minutes(15)), AdSys::TimeSpan(hours(1)),
        AdSys::TimeSpan(minutes(3)), AdSys::TimeSpan(seconds(3)), true, true, UseEditorResources,
        [url = RemoteAssetBaseUrl] { return url; }, [] { return std::chrono::system_clock::now(); }, [] { return true; },
        std::move(save), [](const std::string&) { return false; });
    // The window settings and manager of the scene's ads; the in-house ad
    // network shows its ads with the same manager.
    auto windowSettings =
        std::make_shared<const Quillfern::AdCommon::AdWindowSettings>(AdWindowTemplatePath, true, true, 5.0f);
    // Made before the network settings because they take it in. The same pointer goes to the
    // factory below, so network ads and the ad system's own creatives share one window.
    _windowManager = Quillfern::AdCommon::AdWindowManagerFactory::Create(_commonSettings, windowSettings);
    // The empty callbacks, nullopt and null entries are values the scene does not supply.
    auto networkSettings = std::make_shared<const Quillfern::VelloranAdNetwork::AdNetworkSettings>(
        Platform, Quillfern::VelloranAdNetwork::BoolCallback{}, Quillfern::VelloranAdNetwork::BoolCallback{},
        std::nullopt, nullptr, nullptr, _windowManager, Quillfern::VelloranAdNetwork::TrackingEnabledCallback{},
        std::nullopt, std::nullopt, Quillfern::VelloranAdNetwork::UserIdCallback{}, std::nullopt,
        Quillfern::VelloranAdNetwork::OpenUrlMethod{}, Quillfern::VelloranAdNetwork::IpResolvedCallback{}, true, true);
    AdSystemFactory::Options options;
    options.persistentDataFolder = PersistentDataFolder;
    // Create returns the interface, while Parts() belongs to the concrete AdSystem, hence the
    // cast. It yields null for any other implementation. _windowManager is copied, not moved, so
    // the scene keeps its own share.
    _adSystem = std::dynamic_pointer_cast<AdSystem>(AdSystemFactory::Create(
        _commonSettings, settings, std::move(networkSettings), std::move(windowSettings), _windowManager,
        std::move(options)));
    // With no ad system the scene stays up but idle: no labels, no window, and both show methods
    // return false.
    if (!_adSystem) return;
    _parts = _adSystem->Parts();
    // Init comes before the state is loaded, the order IAdSystem asks of its users.
    _adSystem->Init();
    if (UseCustomStateMethods) _adSystem->LoadGlobalState("");
}

void AdSystemExampleSceneHandler::Update() {
    if (!_adSystem) return;
    const DebugContainer info = _adSystem->CollectDebugInfo();
    // The order is the one promised at Labels(), and the array holds exactly six texts, so a new
    // line needs a larger array and a longer comment there. The two turn questions and the two
    // counts are asked live, while the configuration texts come from the snapshot.
    _labels = {"Config type = '" + info.ConfigType + "'",
               "Config version = '" + info.ConfigVersion + "'",
               std::string("ShouldShowNextInterstitial = ") + Bool(_adSystem->ShouldShowNextInterstitial()),
               std::string("ShouldShowNextRewardedVideo = ") + Bool(_adSystem->ShouldShowNextRewardedVideo()),
               "TotalAdInterstitialWatchedCount = " + std::to_string(_adSystem->TotalAdInterstitialWatchedCount()),
               "TotalAdRewardedWatchedCount = " + std::to_string(_adSystem->TotalAdRewardedWatchedCount())};
}

bool AdSystemExampleSceneHandler::ShowInterstitial() {
    if (!_adSystem) return false;
    // The ad goes into the history, and no third-party ad is offered as an alternative because the
    // scene has no mediation. The null error means that no failed mediated ad led to this call.
    const bool result = _adSystem->TryShowInterstitial(InterstitialPlacementName, true, false, nullptr);
    // _commonSettings cannot be null here: Start sets it before _adSystem, which was checked
    // above.
    _commonSettings->LogFormat(LogType::Log,
                               "AdSystemExampleSceneHandler: Method call 'AdSystem.TryShowInterstitial' finished with "
                               "result: {0}",
                               {result});
    return result;
}

bool AdSystemExampleSceneHandler::ShowRewardedVideo() {
    if (!_adSystem) return false;
    // Same arguments as for the interstitial, plus a callback for extra event properties that
    // returns an empty map.
    const bool result = _adSystem->TryShowRewardedVideo(
        RewardedPlacementName, true, false, [] { return std::map<std::string, std::any>(); }, nullptr);
    _commonSettings->LogFormat(LogType::Log,
                               "AdSystemExampleSceneHandler: Method call 'AdSystem.TryShowRewardedVideo' finished with "
                               "result: {0}",
                               {result});
    return result;
}

// Between Start and the first Update the labels are still empty strings. Begin and End have to
// stay paired, so nothing may return between them.
void AdSystemExampleSceneHandler::OnGUI(engine::gui::GuiBackend& gui) {
    if (!_adSystem) return;
    ExampleSceneSupport::Begin(gui, engine::Screen::Width(), engine::Screen::Height(), "Ad system test scene");
    for (const auto& label : _labels) ExampleSceneSupport::Label(gui, label);
    // In an immediate-mode GUI the call both draws the button and tells whether it was pressed, so
    // the ad is requested from inside the drawing pass.
    if (ExampleSceneSupport::Button(gui, "Show interstitial")) ShowInterstitial();
    if (ExampleSceneSupport::Button(gui, "Show rewarded video")) ShowRewardedVideo();
    ExampleSceneSupport::End(gui);
}

}  // namespace Dozered::Ads
