/*
 * Runs the application's boot as one coroutine that ends by leaving the entry scene. Init starts
 * AsyncInit, which loads the common windows, registers managers, signs in, prepares ads and then
 * leaves through LoadGameScene. Other subsystems take part through the hooks in the static
 * BootServices, so a hook has to be filled before the flow reaches its step. The static first-load
 * flag outlives the scene and keeps privacy, attribution and sign-in set-up from running again on
 * a later entry. Exceptions not handled at their own step end in OnLoadFailed.
 */
#include "game/starter/EntryPointStarter.h"

#include <chrono>

#include "auth/facebook/FacebookAuthService.h"
#include "auth/gamecenter/GameCenterAuthService.h"
#include "auth/googleplaygames/GooglePlayGamesAuthService.h"
#include "auth/signinwithapple/SignInWithAppleAuthService.h"
#include "core/context/HearthmereContext.h"
#include "values/DarividIvuDov.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/TimeoutController.h"
#include "engine/async/Waits.h"
#include "engine/device/Screen.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowManager.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "foundation/util/ExceptionText.h"

namespace Dozered::Core::Starter {

using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;

namespace {
void Step(const char* what) { Log::Trace(LogTag::Common, std::string("Boot: ") + what); }
// An unset condition counts as false, so a feature with no switch stays off.
bool Holds(const std::function<bool()>& condition) { return condition && condition(); }
}  // namespace

// Built on first use and shared by all starters; the caller gets a reference and fills the hooks
// through it.
BootServices& EntryPointStarter::Services() {
    static BootServices services;
    return services;
}

bool& EntryPointStarter::FirstLoad() {
    static bool firstLoad = true;
    return firstLoad;
}

// Resets both statics, as they would otherwise carry over from one test to the next.
void EntryPointStarter::ResetForTests() {
    Services() = BootServices{};
    FirstLoad() = true;
}

void EntryPointStarter::Init() {
    // The flow belongs to the starter: it dies with the entry scene.
    _boot.emplace(AsyncInit());
}

// The last stop of a failed boot: the error is logged and shown, and nothing here retries.
void EntryPointStarter::OnLoadFailed(std::exception_ptr error) {
    StarterBringUp::LogComponentException(error);
    ::Dozered::Common::UI::CommonWindowsHelper::ShowErrorWindow(
        ::Dozered::Common::UI::ErrorWindowType::LoadingError, QF::Utils::ExceptionText::Message(error));
}

// Not awaited, so the boot goes on while the background loads; a failure is logged and goes no
// further.
void EntryPointStarter::PreloadWindowBackground() {
    const auto windows = Context::HearthmereContext::Instance().Get<::Dozered::Common::UI::WindowManager>();
    if (!windows) return;
    windows->PreloadBackground()
        .Then([](::Dozered::Common::UI::WindowBackground* background) {
            if (background) background->Init();
        })
        .Catch([](std::exception_ptr error) {
            StarterBringUp::LogComponentException(error);
            Log::TraceError(DarividIvuDov::Window, "Failed to preload background.");
        });
}

engine::Task<void> EntryPointStarter::AsyncInit() {
    try {
        auto& services = Services();
        const auto* state = State::GameState::Instance();
        Step(state && !state->IsFirstSession() ? "the saved game is loaded" : "a new player: no saved game");
        if (services.downloadCommonWindows) {
            Step("downloading common_windows");
            std::exception_ptr failure;
            try {
                co_await services.downloadCommonWindows();
            } catch (...) {
                failure = std::current_exception();
            }
            // The boot goes on: windows of that bundle fail when they open.
            if (failure) {
                Log::TraceErrorFormat(LogTag::Bundles, "Loading common_windows bundle failed with error: {0}",
                                      QF::Utils::ExceptionText::Message(failure));
            }
        }
        PreloadWindowBackground();
        engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
        // Comes after the common_windows attempt, whether that worked or not, and only on the
        // first entry.
        if (FirstLoad() && services.releaseConfigDownloadHold) services.releaseConfigDownloadHold();
        Step("registering managers");
        InitManagers();
        if (FirstLoad()) {
            Step("first entry: privacy, attribution and sign-in set-up");
            if (services.prepareAttribution) services.prepareAttribution();
            if (const auto& windows = Context::HearthmereContext::Instance().Get<::Dozered::Common::UI::WindowManager>()) windows->ClearWindowCache();
            // Awaited, so advertising id detection and attribution start only once the privacy
            // flow has ended.
            if (services.runPrivacyFlow) co_await services.runPrivacyFlow();
            if (services.startAdvertisingIdDetection) services.startAdvertisingIdDetection();
            if (services.startAttribution) services.startAttribution();
            InitializeSignInServices();
        }
        Step("signing in");
        co_await SignIn();
        if (services.initializeAdAdapters) co_await services.initializeAdAdapters();
        if (services.initializeOfferwall) co_await services.initializeOfferwall();
        // Cleared only here: if an earlier step throws, the flag stays true and the next entry
        // repeats the first-entry steps.
        FirstLoad() = false;
        if (Holds(services.shouldPauseForNotificationPermission)) {
            co_await engine::Delay(std::chrono::milliseconds(200), engine::DelayType::GameTime);
        }
        if (services.playOnlyWithInternetCheck) co_await services.playOnlyWithInternetCheck();
        Step("leaving the entry scene");
        LoadGameScene();
    } catch (...) {
        OnLoadFailed(std::current_exception());
    }
}

// Each service is called even when its switch is off or unset; it then gets false.
void EntryPointStarter::InitializeSignInServices() {
    const auto& services = Services();
    QF::Auth::Facebook::FacebookAuthService::TryInitialize(Holds(services.isFacebookLoginEnabled));
    QF::Auth::GooglePlayGames::GooglePlayGamesAuthService::TryInitialize(Holds(services.isGoogleLoginEnabled));
    QF::Auth::SignInWithApple::SignInWithAppleAuthService::TryInitialize(Holds(services.isAppleLoginEnabled));
    QF::Auth::GameCenter::GameCenterAuthService::TryInitialize(Holds(services.isGameCenterLoginEnabled));
}

engine::Task<void> EntryPointStarter::SignIn() {
    // The reference points into the static services. Replacing the hook during the login would
    // also destroy captured state that the running flow may still use.
    const auto& runLoginFlow = Services().runLoginFlow;
    if (!runLoginFlow) co_return;
    // Real time: the login must give up even while the game is paused. The
    // token bounds the flow's reconnect; a later step the time-out fires in (a
    // slow back-end, a login screen the player reads) runs on, and the boot
    // waits for the flow's end, its cloud-copy check and a pending reset or
    // replacement among it, before a scene is loaded.
    engine::TimeoutController timeout(engine::DelayType::RealTime);
    const engine::CancellationToken token = timeout.Timeout(std::chrono::duration<double>(LoginTimeoutSeconds));
    auto login = runLoginFlow(token);
    try {
        // A cancellation is swallowed and the boot goes on without a finished login; other
        // exceptions pass through to AsyncInit and end the boot.
        co_await login;
    } catch (const engine::OperationCanceledException&) {
        Log::TraceError(DarividIvuDov::LoginFlow, "Login flow timed out and was canceled");
    }
    timeout.Reset();
}

void EntryPointStarter::LoadGameScene() {
    const auto& services = Services();
    const Dozered::Common::LevelId first = services.firstLevel ? services.firstLevel() : Dozered::Common::LevelId();
    const Dozered::Common::LevelId furthest = services.maxProgressLevel ? services.maxProgressLevel() : first;
    // With first level A and furthest level A, a player with no prestige running goes straight
    // into A; once the furthest is B, or prestige runs, goToStart is used instead. An empty
    // maxProgressLevel makes furthest equal first, which reads as a new player.
    if (!(furthest == first) || Holds(services.isPrestigeRunning)) {
        if (services.goToStart) services.goToStart();
        return;
    }
    // A brand-new player starts the first level with its hidden booster.
    if (services.startLevel) services.startLevel(first);
}

}  // namespace Dozered::Core::Starter
