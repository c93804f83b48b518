/*
 * Holds the static steps that starters share: a bring-up for the whole process, then small steps
 * for a scene's start, its base managers and its unloading. The bring-up builds the application
 * context first, because the later steps read configuration and services through it, and creates
 * the game state before the sound player that depends on it. What the application supplies arrives
 * as hooks in Services(), which have to be set before the bring-up reads them. The hooks and
 * device settings live in function-local statics, so they last from one scene to the next until
 * ResetForTests clears them.
 */
#include "game/starter/StarterBringUp.h"

#include <cmath>
#include <limits>

#include "ads/manager/AdvertisementManager.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "core/context/HearthmereContext.h"
#include "game/starter/NativeProxyCrashWorkaround.h"
#include "ui/hud/UiManager.h"
#include "ui/orderers/GraphicsComponentHandlers.h"
#include "ui/orderers/SortingGroupHandler.h"
#include "ui/windows/WindowManager.h"
#include "util/sound/SoundManager.h"
#include "core/context/Configs.h"
#include "game/starter/DeviceSettings.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "foundation/util/ExceptionText.h"

namespace Dozered::Core::Starter {

using QF::Auth::BrainCloud::BrainCloudAuthService;
using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;

// The one object that the bring-up and SetupDevice change in place. SetupDevice also reads the
// display's refresh rate from it, so those two fields must be filled beforehand.
DeviceSettings& DeviceSettings::Current() {
    static DeviceSettings settings;
    return settings;
}

StarterServices& StarterBringUp::Services() {
    static StarterServices services;
    return services;
}

void StarterBringUp::RunProcessBringUp() {
    auto& services = Services();
    // The application context is built on first use, and this is the first.
    Context::HearthmereContext::Instance();
    // In production the hook is ignored even if it is set.
    if (!Context::Configs::IsProd() && services.startDebugTools) services.startDebugTools();
    // Stays ahead of the login service set-up, since it has to precede an SDK's first use of such
    // proxies. Repeated calls return at once.
    NativeProxyCrashWorkaround::InvokeWorkaround();
    QF::Utils::GraphicsOrderers::HandlerCollection::AddHandler(std::make_shared<::Dozered::Utils::SortingGroupHandler>());
    TryInitializeBrainCloudAuthService();
    State::GameState::TryCreate();
    // The one sound player: it outlives the scene, and its switches come from the game state.
    if (!::Dozered::Manager::SoundManager::Instance()) ::Dozered::Manager::SoundManager::Create();
    DeviceSettings::Current().multiTouchEnabled = true;
}

void StarterBringUp::TryInitializeBrainCloudAuthService() {
    const auto& services = Services();
    // An unset hook counts as a platform without login, so the service is then not initialised at
    // all.
    const bool loginSupported = services.isLoginSupportingPlatform && services.isLoginSupportingPlatform();
    if (!loginSupported || BrainCloudAuthService::IsInitialized()) return;

    const auto& settings = Context::Configs::Current();
    QF::Auth::BrainCloud::BrainCloudExternalDependencies d;
    d.SecretKey = settings.BrainCloudSecretKey.Reveal();
    d.AppId = settings.BrainCloudAppId;
    d.ClientVersionString = services.clientVersionString;
    d.ClientUniqueVersion = services.clientUniqueVersion;
    // A static function, so it needs no starter instance. It reads its hook on each call, which
    // lets nextMainEntityVersion be set or replaced after this point.
    d.NextEntityVersionGetter = &StarterBringUp::NextEntityVersion;
    // Optional: without the hook the comparator keeps the default of the dependencies struct.
    if (services.newStateDataComparator) d.StateDataComparator = services.newStateDataComparator();
    d.JsonSerializer = services.jsonSerializer;
    d.BrainCloudUrl = services.brainCloudUrl;
    BrainCloudAuthService::TryInitialize(d);
    BrainCloudAuthService::SetUniversalCredentials(settings.UniversalUserId, settings.UniversalPassword.Reveal());
}

int32_t StarterBringUp::NextEntityVersion(const std::string& entityType) {
    // The comparison is exact, so "main" is unsupported. Both failures return -1, but only an
    // unsupported type is logged; a missing hook stays silent.
    if (entityType == "Main") {
        const auto& next = Services().nextMainEntityVersion;
        return next ? next() : -1;
    }
    Log::TraceError(LogTag::BrainCloud, "nextEntityVersionGetter: unsupported entity type: " + entityType);
    return -1;
}

int StarterBringUp::TargetFrameRate(bool isOldDevice, float refreshRate) {
    // Old devices get 30 whatever the display reports, even an unusable rate.
    if (isOldDevice) return 30;
    // Rounds to the nearest whole number, so 59.94 becomes 60. In the default rounding mode ties
    // go to the even number: 60.5 gives 60 and 61.5 gives 62.
    const float rounded = std::nearbyint(refreshRate);
    // A display that reports nonsense must not reach an integer conversion.
    if (!std::isfinite(rounded) || rounded < static_cast<float>(std::numeric_limits<int>::min()) ||
        rounded >= static_cast<float>(std::numeric_limits<int>::max())) {
        // Returned for NaN, infinity and values outside the int range. The upper test uses >=
        // because the largest int, 2147483647, becomes 2147483648 as a float, which no int can
        // hold; the smallest int converts exactly and is accepted.
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

void StarterBringUp::SetupDevice() {
    auto& device = DeviceSettings::Current();
    device.vSyncCount = 1;
    // Both parts are converted before dividing, so the fraction survives: 60000 / 1001 gives about
    // 59.94, where integer division would give 59. A zero denominator becomes infinity, which
    // TargetFrameRate turns into the smallest int unless the device is old.
    const float refresh = device.refreshRateDenominator == 0
                              ? std::numeric_limits<float>::infinity()
                              : static_cast<float>(device.refreshRateNumerator) /
                                    static_cast<float>(device.refreshRateDenominator);
    device.targetFrameRate = TargetFrameRate(Context::Configs::IsOldDevice(), refresh);
    device.neverSleep = true;
    device.normalBackgroundLoadingPriority = true;
}

void StarterBringUp::TraceSceneStart(const engine::Component& starter) {
    // A component without an object, or an object without a scene, is logged as "?".
    const engine::Scene* scene = starter.Object() ? starter.Object()->GetScene() : nullptr;
    Log::Trace(LogTag::Common, "Boot: scene " + (scene ? scene->Name() : std::string("?")) + " starts");
}

void StarterBringUp::RefreshSceneRelatedWindows() {
    if (const auto& windows = Context::HearthmereContext::Instance().Get<::Dozered::Common::UI::WindowManager>()) windows->RefreshSceneRelatedWindows();
}

void StarterBringUp::OnSceneUnloaded() {
    // TryInstance, not Instance: an unload must not build a new context only to notify it.
    auto* context = Context::HearthmereContext::TryInstance();
    if (context && context->Get<::Dozered::Common::UI::WindowManager>()) context->Get<::Dozered::Common::UI::WindowManager>()->OnSceneUnloaded();
}

void StarterBringUp::RegisterBaseManagers(const void* owner) {
    auto* state = State::GameState::Instance();
    auto* resolver = state ? state->ManagerResolver() : nullptr;
    // Without a game state or a resolver nothing is registered, and the caller is not told.
    if (!resolver) return;
    resolver->AddManager(std::make_shared<::Dozered::Manager::AdvertisementManager>(), owner);
    resolver->AddManager(std::make_shared<::Dozered::Common::UI::UiManager>(), owner);
    // Initialised through the lookup, so it must already be registered. The owner pointer above is
    // only passed along and is not dereferenced here.
    if (auto ads = State::GameState::TryGetManager<::Dozered::Manager::AdvertisementManager>(true)) ads->Init();
}

// Logs and returns without rethrowing, so the caller carries on after the failure.
void StarterBringUp::LogComponentException(std::exception_ptr error) {
    Log::Trace(LogTag::Common, QF::Utils::Logger::LogType::Exception, QF::Utils::ExceptionText::FullText(error));
}

void StarterBringUp::ResetForTests() {
    Services() = StarterServices{};
    // What the bring-up built goes with it: the context and the once-per-process steps.
    Context::HearthmereContext::ResetForTests();
    NativeProxyCrashWorkaround::ResetForTests();
    // Assigns over the same static object, so references taken earlier stay valid and see the
    // default values.
    DeviceSettings::Current() = DeviceSettings{};
}

}  // namespace Dozered::Core::Starter
