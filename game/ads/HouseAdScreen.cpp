/*
 * Keeps one process-wide state, made of the window manager, the localization and the handler of
 * the ad on screen, and shows ads through it. Install registers the window template before it
 * makes a manager, and may hand Present to the simulated mediation SDK. Present loads the window,
 * stores a handler for the show and passes it to the window. On closing, the handler releases the
 * window, frees the state for the next ad and runs the caller's callback. A component added to the
 * windows the template builds logs ads as they appear and can press their close button.
 */
#include "game/ads/HouseAdScreen.h"

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "ads/window/AdUnit.h"
#include "ads/window/AdWindow.h"
#include "ads/window/AdWindowControls.h"
#include "ads/window/AdWindowLayout.h"
#include "ads/window/IAdWindow.h"
#include "core/logging/LogInitializer.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/logging/Log.h"
#include "util/sound/SoundManager.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Game::Ads {

using namespace Quillfern::AdCommon;
using QF::Utils::Logger::Log;
using platform::ads::AdFormat;

namespace {

constexpr int kHouseAdTag = DarividIvuDov::Ads;
// The largest picture file of the creative (our own, a few kilobytes).
constexpr std::streamsize kMaxPictureBytes = 8 << 20;

// Gives null for a file that cannot be opened, is empty or is larger than the limit; in each case
// no bytes are read and the same log line is written.
std::shared_ptr<const engine::Sprite> LoadPicture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (in) {
        in.seekg(0, std::ios::end);
        const std::streamsize size = in.tellg();
        in.seekg(0);
        // A failed tellg gives -1, which the lower bound rejects before the size is used to
        // allocate. The upper bound is 8 MiB, or 8,388,608 bytes, and a file of exactly that size
        // is still read.
        if (size > 0 && size <= kMaxPictureBytes) {
            bytes.resize(static_cast<size_t>(size));
            in.read(reinterpret_cast<char*>(bytes.data()), size);
        }
    }
    if (bytes.empty()) {
        Log::TraceFormat(kHouseAdTag, "HouseAd: the picture '{0}' is missing", file.string());
        return nullptr;
    }
    // The sprite is named after the file without its extension: "EndCard.png" becomes "EndCard".
    return std::make_shared<const engine::Sprite>(file.stem().string(), "png", std::move(bytes));
}

// The maker's own creative, from the build's streaming assets.
std::shared_ptr<const AdUnit> Creative() {
    // Needs a running engine, which Present has checked before it calls this. The unit is built
    // anew for each ad, with both pictures read from disk again; a picture that fails to load
    // leaves a null sprite in the unit.
    const std::filesystem::path streaming = engine::Engine::Current().StreamingAssetsPath();
    auto unit = std::make_shared<AdUnit>();
    unit->VideoAd = VideoAdUnit{"", std::make_shared<const engine::video::VideoClip>(engine::video::VideoClip{
                                        "HouseAd", streaming / "Videos" / "HouseAd.mp4"})};
    unit->EndCard = StaticAdUnit{LoadPicture(streaming / "HouseAds" / "EndCard.png")};
    unit->Metadata = AppMetadata{"Bakery Lane", "Bake, serve and smile on a street of little shops",
                                 LoadPicture(streaming / "HouseAds" / "Icon.png")};
    return unit;
}

// One shown ad: answers the window and ends the show once.
class HouseAdHandler final : public IAdUnitHandler, public std::enable_shared_from_this<HouseAdHandler> {
public:
    HouseAdHandler(AdFormat format, std::function<void(bool)> closed) : _format(format), _closed(std::move(closed)) {
        const engine::Engine* running = engine::Engine::TryCurrent();
        _shownAt = running ? running->Time().unscaledTime : 0;
    }

    std::optional<float> GetCloseAdButtonShowTimer(const AdUnit&) override { return std::nullopt; }
    // The delay is the unscaled time since this handler was made: built at 10.0 s and asked at
    // 10.4 s, it answers 0.4.
    float GetLoadingDelay(const AdUnit&) override {
        const engine::Engine* running = engine::Engine::TryCurrent();
        return running ? static_cast<float>(running->Time().unscaledTime - _shownAt) : 0.0f;
    }
    // A rewarded video may be left early, for nothing.
    bool IsClosableByBackButton(const AdUnit&) override { return _format == AdFormat::Rewarded; }
    void OpenAdUrl(const AdUnit& unit) override {
        Log::TraceFormat(kHouseAdTag, "HouseAd: the player opened the ad of {0}", unit.Metadata.AppTitle);
    }
    void OnClose(const AdUnit&, CloseReason reason) override;
    // Nothing to free here: OnClose ends the show, and the shared state owns the handler.
    void Release() override {}

private:
    AdFormat _format;
    // Emptied by the first OnClose, so a second one has no callback left to run.
    std::function<void(bool)> _closed;
    double _shownAt = 0;
};

// Owns what the window is given as raw pointers, the handler and the localization, so both must
// stay here while the window uses them. A non-null current means that an ad is on screen, and
// Present starts no other until it is cleared.
struct HouseAdState {
    std::shared_ptr<AdWindowManager> manager;
    std::unique_ptr<LocalizationManager> localization;
    std::shared_ptr<HouseAdHandler> current;
};

HouseAdState& State() {
    static HouseAdState state;
    return state;
}

void HouseAdHandler::OnClose(const AdUnit&, CloseReason reason) {
    // Works because Present makes the handler with make_shared; one built on the stack would throw
    // here.
    const auto self = shared_from_this();  // the show ends here; keep it alive to the end of this call
    Log::TraceFormat(kHouseAdTag, "HouseAd: closed, {0}", std::string(CloseReasonName(reason)));
    if (auto* manager = HouseAdScreen::Manager()) manager->TryReleaseAdWindow();
    // The comparison keeps a late close of an old ad from clearing the handler of a newer one.
    if (State().current == self) State().current.reset();
    // The callback runs last, with the window released and current cleared, so it may present the
    // next ad at once. The member is emptied before the call, so closing again from inside the
    // callback does not run it twice. Any reason other than Completed reports false.
    if (auto closed = std::exchange(_closed, {})) closed(reason == CloseReason::Completed);
}

// Ends a scripted run's ad as soon as it may be closed.
class HouseAdAutoClose final : public engine::Component {
protected:
    void Update() override {
        // Whichever owner shows the ad: the program's creative, the in-house ad system or the ad network.
        auto* window = Object() ? Object()->GetComponent<AdWindow>() : nullptr;
        const bool shown = window && window->IsShown();
        // The exchange stores this frame's value and returns the last one, so the log is written
        // once per show: hidden to shown logs, shown to shown does not, and shown to hidden just
        // stores false.
        if (shown != std::exchange(_wasShown, shown) && shown) {
            const auto& unit = window->Unit();
            const char* kind = unit && unit->VideoAd ? "video" : "picture";
            Log::TraceFormat(kHouseAdTag, "HouseAd: the ad window shows an ad at frame {0}: a {1} of '{2}'",
                             {engine::Engine::Current().Time().frameCount, std::string(kind),
                              unit ? unit->Metadata.AppTitle : std::string()});
        }
        if (!HouseAdScreen::CloseWhenWatched || !shown) return;
        auto* controls = window ? window->Controls() : nullptr;
        // Clicking the button itself sends a scripted run down the same path as a player's tap.
        // Until the window shows the button, this tries again at the next Update.
        if (controls && controls->IsCloseButtonShown()) controls->TemplateParts()._closeAdButton->Click();
    }

    // A hidden ad window is an inactive object, whose Update does not run: the
    // next ad shown is a new one.
    void OnDisable() override { _wasShown = false; }

private:
    bool _wasShown = false;
};

}  // namespace

std::shared_ptr<const AdCommonSettings> HouseAdScreen::CommonSettings() {
    static const auto settings = std::make_shared<const AdCommonSettings>(
        // The game's music and sounds fall silent while an ad plays; the ad's own sound plays on.
        [](bool muted) {
            // The audio settings are looked up at each call, so these settings may be made before
            // the audio exists; with none, the mute request is dropped.
            if (auto* audio = Manager::AudioSettings::Instance()) audio->UpdateVideoAdMute(muted);
        },
        Logging::LogInitializer::LogCallback(kHouseAdTag), Logging::LogInitializer::LogFormatCallback(kHouseAdTag),
        Logging::LogInitializer::LogExceptionCallback());
    return settings;
}

void HouseAdScreen::RegisterTemplate() {
    // The lambda captures nothing and may run at any later time. The auto-close component sits on
    // the window's own object, so it goes wherever the window goes.
    AdWindowTemplates::Register(AdWindowSettings::Defaults::AdWindowTemplatePath, [](engine::World& world) {
        AdWindow* window = AdWindowLayout::Build(world);
        if (window && window->Object()) window->Object()->AddComponent<HouseAdAutoClose>();
        return window;
    });
}

void HouseAdScreen::UseManager(std::shared_ptr<AdWindowManager> manager) { State().manager = std::move(manager); }

void HouseAdScreen::Install() {
    RegisterTemplate();
    auto& state = State();
    // A manager set through UseManager is kept if it already holds a window; one without a window
    // is replaced.
    if (!state.manager || !state.manager->HeldWindow())
        state.manager = AdWindowManagerFactory::Create(CommonSettings(), std::make_shared<const AdWindowSettings>());
    if (!state.localization) state.localization = std::make_unique<LocalizationManager>(CommonSettings());
    if (!ServeMediation) return;
    // Null when the shared SDK is not the simulated one, which is then left without this
    // presenter.
    auto sdk = std::dynamic_pointer_cast<platform::ads::SimulatedMediationSdk>(platform::ads::MediationSdk::Shared());
    if (sdk) sdk->SetPresenter(&HouseAdScreen::Present);
    // Only the ads the placements' rules show: nothing at boot, and nothing after the no-ads purchase.
}

// Null before Install or UseManager has set a manager and after Reset. The state keeps ownership,
// so callers should not store the pointer.
AdWindowManager* HouseAdScreen::Manager() { return State().manager.get(); }

void HouseAdScreen::Present(AdFormat format, const platform::ads::AdInfo& info, std::function<void(bool)> closed) {
    auto& state = State();
    // The engine is checked before LoadAdWindow, so no window is asked for without one.
    IAdWindow* window = state.manager && engine::Engine::TryCurrent() ? state.manager->LoadAdWindow() : nullptr;
    if (!window || state.current) {
        // No window, or one ad already on screen: this one plays unseen to its end.
        if (closed) closed(true);
        return;
    }
    Log::TraceFormat(kHouseAdTag, "HouseAd: showing the in-house creative for a {0} ad ({1}) at frame {2}",
                     platform::ads::AdFormatName(format), info.NetworkName,
                     engine::Engine::Current().Time().frameCount);
    // Stored before Init, which gets just a raw pointer. The local copy below keeps the handler
    // alive until Present returns, even if the ad closes during Init and OnClose clears the state.
    state.current = std::make_shared<HouseAdHandler>(format, std::move(closed));
    const auto handler = state.current;
    window->Init(CommonSettings(), state.manager->WindowSettings(), std::make_shared<ResolutionProvider>(), Creative(),
                 handler.get(), state.localization.get(), [](float prepareTime) {
                     Log::TraceFormat(kHouseAdTag, "HouseAd: the video prepared in {0} s", prepareTime);
                 });
}

// Drops the handler without calling its OnClose, so this function does not report the ad on screen
// as closed.
void HouseAdScreen::Reset() {
    auto& state = State();
    state.current.reset();
    state.manager.reset();
    state.localization.reset();
}

}  // namespace Dozered::Game::Ads
