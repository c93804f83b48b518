/*
 * Decides which logins the build and configuration offer, checks whether the device's accounts
 * match the BrainCloud profile, and uploads the game state. An upload passes from UploadState to
 * UploadStateAsync, which sends the owner's state string with the expected entity version and
 * stores the version that comes back; on a version mismatch it has the remote copy checked
 * instead. Players without an attached login may upload once the anonymous override is on, which a
 * purchase, enough finished levels or PostLoad switches on. Init subscribes to the events that
 * drive this, and Reset or destruction unsubscribes and cancels a running upload.
 */
#include "account/controller/CloudController.h"

#include <limits>

#include "account/cloud/AccountGameServices.h"
#include "account/cloud/CloudStateData.h"
#include "account/cloud/LevelCounts.h"
#include "account/identity/BrainCloudIdentityHelper.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "auth/facebook/FacebookAuthService.h"
#include "auth/googleplaygames/GooglePlayGamesAuthService.h"
#include "auth/signinwithapple/SignInWithAppleAuthService.h"
#include "config/controller/DefsController.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "content/loading/LoadingService.h"
#include "core/common/InternetWatcher.h"
#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "core/controller/StateJson.h"
#include "core/state/GameState.h"
#include "engine/core/Engine.h"
#include "foundation/json/JsonSerializerAdapter.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"
#include "values/LevelFinishReason.h"

namespace Dozered::Core::Controller {

namespace State {

namespace J = StateJson;

// The names written here must match those from_json reads; a name it does not find falls back to
// the default without an error.
void to_json(nlohmann::ordered_json& json, const CloudControllerState& state) {
    to_json(json, static_cast<const BaseState&>(state));
    json["NextEntityVersion"] = state.NextEntityVersion;
    json["LoginRewardReceived"] = state.LoginRewardReceived;
    json["LaunchReminderTimeoutEnd"] = J::Date(state.LaunchReminderTimeoutEnd);
    json["RegularReminderTimeoutEnd"] = J::Date(state.RegularReminderTimeoutEnd);
    json["YouSureWarningTimeoutEnd"] = J::Date(state.YouSureWarningTimeoutEnd);
    json["IsAnonymousStateUploadOverrideEnabled"] = state.IsAnonymousStateUploadOverrideEnabled;
}

void from_json(const nlohmann::ordered_json& json, CloudControllerState& state) {
    from_json(json, static_cast<BaseState&>(state));
    // A missing field takes the value of a fresh state, not whatever the target held before the
    // read.
    const CloudControllerState defaults;
    state.NextEntityVersion = J::ReadInt(json, "NextEntityVersion").value_or(defaults.NextEntityVersion);
    state.LoginRewardReceived = J::ReadBool(json, "LoginRewardReceived").value_or(defaults.LoginRewardReceived);
    state.LaunchReminderTimeoutEnd = J::ReadDate(json, "LaunchReminderTimeoutEnd").value_or(defaults.LaunchReminderTimeoutEnd);
    state.RegularReminderTimeoutEnd =
        J::ReadDate(json, "RegularReminderTimeoutEnd").value_or(defaults.RegularReminderTimeoutEnd);
    state.YouSureWarningTimeoutEnd = J::ReadDate(json, "YouSureWarningTimeoutEnd").value_or(defaults.YouSureWarningTimeoutEnd);
    state.IsAnonymousStateUploadOverrideEnabled = J::ReadBool(json, "IsAnonymousStateUploadOverrideEnabled")
                                                      .value_or(defaults.IsAnonymousStateUploadOverrideEnabled);
}

}  // namespace State

using QF::Auth::BrainCloud::BrainCloudAuthService;
using QF::Auth::BrainCloud::BrainCloudAuthServiceErrorType;
using QF::Utils::Logger::Log;
using Services = ::Dozered::Account::AccountGameServices;

namespace {

std::shared_ptr<Config::FeaturesInfo> Features(const Core::State::GameState& owner) {
    return owner.Require<Core::Controller::DefsController>().FeaturesInfo();
}

// A switch counts as off while there is no features configuration.
template <class Read>
bool Switch(const Core::State::GameState& owner, Read read) {
    const auto features = Features(owner);
    return features && read(*features);
}

int32_t FinishedLinearLevels() { return ::Dozered::Account::Cloud::LevelCounts::FinishedLinearLevels(); }

}  // namespace

// The actions capture this, so they must be unsubscribed before the controller goes; the
// destructor sees to it.
CloudController::CloudController(Core::State::GameState& owner) : BaseStateController(owner) {
    _onPurchase = QF::Events::Action<Events::PurchaseStateUpdated>(
        [this](const Events::PurchaseStateUpdated& e) { OnPurchaseStateUpdated(e); });
    _onLevelFinished =
        QF::Events::Action<Events::LevelFinished>([this](const Events::LevelFinished& e) { OnLevelFinished(e); });
    _onGameCenterLogin = QF::Events::Action<QF::Auth::GameCenter::ExternalGameCenterLoginHappened>(
        [this](const QF::Auth::GameCenter::ExternalGameCenterLoginHappened&) { OnExternalGameCenterAccountChanged(); });
    _onGameCenterLogout = QF::Events::Action<QF::Auth::GameCenter::ExternalGameCenterLogoutHappened>(
        [this](const QF::Auth::GameCenter::ExternalGameCenterLogoutHappened&) { OnExternalGameCenterAccountChanged(); });
}

CloudController::~CloudController() {
    Unsubscribe();
    // An upload may still be suspended here. Cancelling tells it to stop, and its weak pointer to
    // _lifetime keeps it from using the destroyed controller.
    if (_uploadStateCancellationTokenSource) _uploadStateCancellationTokenSource->Cancel();
}

void CloudController::Init() {
    BaseStateController::Init();
    // Keeps a repeated Init from handling each event twice. Reset clears the flag, so Init can
    // subscribe again after it.
    if (_subscribed) return;
    _subscribed = true;
    QF::Events::EventManager::Subscribe<Events::PurchaseStateUpdated>(this, _onPurchase);
    QF::Events::EventManager::Subscribe<Events::LevelFinished>(this, _onLevelFinished);
    QF::Events::EventManager::Subscribe<QF::Auth::GameCenter::ExternalGameCenterLoginHappened>(this, _onGameCenterLogin);
    QF::Events::EventManager::Subscribe<QF::Auth::GameCenter::ExternalGameCenterLogoutHappened>(this, _onGameCenterLogout);
}

// Called from both Reset and the destructor; the flag turns the second call into a no-op.
void CloudController::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    QF::Events::EventManager::Unsubscribe(_onPurchase);
    QF::Events::EventManager::Unsubscribe(_onLevelFinished);
    QF::Events::EventManager::Unsubscribe(_onGameCenterLogin);
    QF::Events::EventManager::Unsubscribe(_onGameCenterLogout);
}

// Switches the override on for a loaded save that already qualifies, since no new purchase or
// level event may come to do it.
void CloudController::PostLoad() {
    BaseStateController::PostLoad();
    if (IsAnonymousStateUploadOverrideEnabled()) return;
    const auto& isPayer = Services::Current().isPayer;
    // An unset isPayer hook counts as not paying. The level limit is inclusive: with a limit of
    // 10, 10 finished levels qualify and 9 do not.
    if ((isPayer && isPayer()) || FinishedLinearLevels() >= LevelProgressToSendSaveAt())
        SetIsAnonymousStateUploadOverrideEnabled(true);
}

void CloudController::Reset() {
    BaseStateController::Reset();
    Unsubscribe();
    if (_uploadStateCancellationTokenSource) _uploadStateCancellationTokenSource->Cancel();
    // Dropping the source lets a later upload install its own. The cancelled one compares sources
    // when it ends, so it does not clear the newer one.
    _uploadStateCancellationTokenSource.reset();
    // With no time stored, TimeSinceLastUpload answers as if nothing had been uploaded yet.
    _lastFinishedStateUploadTime.reset();
}

// ---- provider switches

bool CloudController::IsLoginSupportingPlatform() {
    // Has to come first, because the next test accepts any editor.
    if (Context::Configs::IsOSX() && Context::Configs::IsEditor()) return false;
    return Context::Configs::IsEditor() ||
           (Context::Configs::IsAndroid() && (Context::Configs::IsGoogle() || Context::Configs::IsAmazon())) ||
           Context::Configs::IsIos();
}

// The platform test lets editors through, so this and the Google, Apple and Game Center checks
// exclude them again. In an editor that leaves the universal login as the one that can be on.
bool CloudController::IsFacebookLoginEnabled() const {
    return IsLoginSupportingPlatform() && Switch(Owner(), [](const auto& f) { return f.FacebookLogin; }) &&
           !Context::Configs::IsEditor();
}

// An Android build for Amazon passes the platform test but is turned down here.
bool CloudController::IsGoogleLoginEnabled() const {
    return IsLoginSupportingPlatform() && Switch(Owner(), [](const auto& f) { return f.GoogleLogin; }) &&
           Context::Configs::IsAndroid() && Context::Configs::IsGoogle() && !Context::Configs::IsEditor();
}

bool CloudController::IsAppleLoginEnabled() const {
    return IsLoginSupportingPlatform() && Switch(Owner(), [](const auto& f) { return f.AppleLogin; }) &&
           Context::Configs::IsIos() && !Context::Configs::IsEditor();
}

bool CloudController::IsGameCenterLoginEnabled() const {
    return IsLoginSupportingPlatform() && Switch(Owner(), [](const auto& f) { return f.GameCenterLogin; }) &&
           Context::Configs::IsIos() && !Context::Configs::IsEditor();
}

// Has no editor exclusion, unlike the other logins, but needs a QA build besides its switch.
bool CloudController::IsUniversalLoginEnabled() const {
    return IsLoginSupportingPlatform() && Switch(Owner(), [](const auto& f) { return f.UniversalLoginQaOnly; }) &&
           Context::Configs::IsQa();
}

bool CloudController::IsAnyAuthenticatedLoginEnabled() const {
    // The override wins in both directions: false hides logins that the configuration would allow.
    if (_anyLoginOverride) return *_anyLoginOverride;
    return IsFacebookLoginEnabled() || IsGoogleLoginEnabled() || IsAppleLoginEnabled() || IsGameCenterLoginEnabled() ||
           IsUniversalLoginEnabled();
}

bool CloudController::IsGpgsAutologinEnabled() const {
    return Switch(Owner(), [](const auto& f) { return f.GpgsAutologinEnabled; });
}

bool CloudController::IsGameCenterAutoLoginEnabled() const {
    return Switch(Owner(), [](const auto& f) { return f.GameCenterAutologinEnabled; });
}

bool CloudController::IsAnonymousLoginEnabled() const {
    return Switch(Owner(), [](const auto& f) { return f.AnonymousLogin; });
}

// ---- account checks

bool CloudController::IsLoginAllowed(AuthenticationType type) const {
    // Leaves before the switch, so on an unsupported platform even an unknown type gives false
    // without an error in the log.
    if (!IsLoginSupportingPlatform()) return false;
    switch (type) {
        case AuthenticationType::Universal: return IsUniversalLoginEnabled();
        case AuthenticationType::Google: return IsGoogleLoginEnabled();
        case AuthenticationType::Facebook: return IsFacebookLoginEnabled();
        case AuthenticationType::Apple: return IsAppleLoginEnabled();
        case AuthenticationType::GameCenter: return IsGameCenterLoginEnabled();
        default: break;
    }
    Log::TraceError(DarividIvuDov::LoginFlow,
                    "Unsupported authentication type: " + std::string(platform::backend::ToString(type)));
    return false;
}

// An empty string stands both for a type without an external service here and for a service that
// has no user id; the first is also logged.
std::string CloudController::GetCurrentExternalId(AuthenticationType type) const {
    std::optional<std::string> id;
    switch (type) {
        case AuthenticationType::Google: id = QF::Auth::GooglePlayGames::GooglePlayGamesAuthService::AuthUserId(); break;
        case AuthenticationType::Facebook: id = QF::Auth::Facebook::FacebookAuthService::AuthUserId(); break;
        case AuthenticationType::Apple: id = QF::Auth::SignInWithApple::SignInWithAppleAuthService::AuthUserId(); break;
        case AuthenticationType::GameCenter: id = QF::Auth::GameCenter::GameCenterAuthService::AuthUserId(); break;
        default:
            Log::TraceError(DarividIvuDov::LoginFlow,
                            "Unsupported authentication type: " + std::string(platform::backend::ToString(type)));
            return {};
    }
    return id.value_or("");
}

// Reports the first obstacle found, so the order of the tests decides the answer. A type that is
// attached but unsupported on this device gives NotSupportedOnDevice, whatever the configuration
// says.
CloudController::LoginCheckResult CloudController::CheckFullLogin(AuthenticationType type) const {
    if (!BrainCloudAuthService::IsAuthenticated()) return LoginCheckResult::BraincloudIsNotAuthenticated;
    const auto& ids = BrainCloudAuthService::CachedAuthIds();
    const auto attached = ids.find(type);
    if (attached == ids.end()) return LoginCheckResult::NotPresentedInBraincloudCache;
    // A universal login has no external account to compare, and GetCurrentExternalId would log it
    // as unsupported, so being attached is enough.
    if (type == AuthenticationType::Universal) return LoginCheckResult::FullLogin;
    if (!::Dozered::Account::Identity::BrainCloudIdentityHelper().IsAuthenticationTypeSupportedOnPlatform(type))
        return LoginCheckResult::NotSupportedOnDevice;
    if (!IsLoginAllowed(type)) return LoginCheckResult::NotAllowedByConfigs;
    // The types that get past IsLoginAllowed are, with Universal already answered, exactly the
    // four that GetCurrentExternalId knows.
    const std::string deviceId = GetCurrentExternalId(type);
    if (deviceId.empty()) return LoginCheckResult::NotLoggedIntoExternalService;
    // For example, a device signed in as "A" while the profile holds "B" for the same type. This
    // is the one result that makes IsForceLogoutNeeded answer true.
    if (deviceId != attached->second) return LoginCheckResult::CredentialsAreDifferentFromOneUsedInThisBraincloudAccount;
    return LoginCheckResult::FullLogin;
}

std::vector<CloudController::AuthenticationType> CloudController::FullyLoggedInAuthTypes() const {
    std::vector<AuthenticationType> types;
    for (AuthenticationType type : BrainCloudAuthService::CachedAuthTypes())
        if (IsFullyLoggedIn(type)) types.push_back(type);
    return types;
}

bool CloudController::IsForceLogoutNeeded() const {
    // Offline or without a BrainCloud session no logout is asked for.
    if (!::Dozered::Common::InternetWatcher::IsInternetAvailable() || !BrainCloudAuthService::IsAuthenticated()) return false;
    bool needed = false;
    // Every type is looked at: each check may log what it found.
    for (AuthenticationType type : _supportedTypes)
        if (CheckFullLogin(type) == LoginCheckResult::CredentialsAreDifferentFromOneUsedInThisBraincloudAccount)
            needed = true;
    return needed;
}

// ---- upload

bool CloudController::IsStateUploadEnabled() const {
    // A player with no attached login is refused until the anonymous override is on.
    return IsLoginSupportingPlatform() && BrainCloudAuthService::IsAuthenticated() &&
           (!BrainCloudAuthService::CachedAuthTypes().empty() || IsAnonymousStateUploadOverrideEnabled());
}

// Narrower than IsStateUploadEnabled: it tells whether an upload could start now, and looks at
// neither the attached logins nor the override.
bool CloudController::IsStateUploadAllowed() const {
    return BrainCloudAuthService::IsAuthenticated() && !IsStateUploadInProgress();
}

// Gives 0 when no engine is running.
float CloudController::RealtimeSinceStartup() {
    auto* running = engine::Engine::TryCurrent();
    return running ? static_cast<float>(running->Time().realtimeSinceStartup) : 0.0f;
}

float CloudController::TimeSinceLastUpload() const {
    // No finished upload counts as endlessly long ago, so a minimum interval tested against this
    // is met. Otherwise it is a plain difference: finished at 120 and now at 150 gives 30 seconds.
    if (!_lastFinishedStateUploadTime) return std::numeric_limits<float>::max();
    return RealtimeSinceStartup() - *_lastFinishedStateUploadTime;
}

// Nobody awaits the task. The empty token means no caller can stop it, but Reset and the
// destructor still can through the stored source.
void CloudController::UploadState() { UploadStateAsync({}).Forget(); }

engine::Task<void> CloudController::UploadStateAsync(engine::CancellationToken externalCancellationToken) {
    if (!IsStateUploadEnabled()) co_return;
    if (IsStateUploadInProgress()) {
        Log::TraceError(DarividIvuDov::State, "CloudController.UploadStateAsync: state upload is already in progress");
        co_return;
    }
    // A local state about to be reset or replaced must never overwrite the cloud copy.
    if (!BrainCloudAuthService::IsAuthenticated() || BrainCloudAuthService::NeedResetState() ||
        BrainCloudAuthService::StateDataToReplace().contains(BrainCloudAuthService::MainEntityType))
        co_return;

    // Linked when the caller's token can be cancelled, so either the caller or this controller can
    // stop the upload.
    auto source = std::make_shared<engine::CancellationTokenSource>(
        externalCancellationToken.CanBeCanceled()
            ? engine::CancellationTokenSource::CreateLinkedTokenSource({externalCancellationToken})
            : engine::CancellationTokenSource());
    // Stored before the first wait, so Reset and the destructor can reach the upload as soon as it
    // is suspended.
    _uploadStateCancellationTokenSource = source;
    const engine::CancellationToken token = source->Token();
    // The controller may be replaced while the upload waits (a reset or a
    // replaced save reloads the game state): only the one that started it ends it.
    const std::weak_ptr<int> alive = _lifetime;
    try {
        // The back-end keeps no "$" names: the type names travel as "__type", as they are read back.
        std::string json = QF::Utils::Serializers::JsonSerializerAdapter::ToTransportTypeName(Owner().GetStateString());
        // Read right after the state string and before the wait, so the version sent belongs to
        // the state sent.
        const int32_t expected = NextEntityVersion();
        auto upload = BrainCloudAuthService::UploadState(BrainCloudAuthService::MainEntityType, std::move(json), expected, token);
        const auto [result, version] = co_await std::move(upload);
        // The controller may have been destroyed during the wait; from here on members are touched
        // only if it still exists.
        if (!alive.expired()) {
            if (result.IsSuccess()) {
                // Turns 0 into 1 and keeps other values: 7 stays 7, and a negative version stays
                // too, because as an unsigned number it is far above 1.
                SetNextEntityVersion(static_cast<uint32_t>(version) > 1u ? version : 1);
                // Set on success alone, so a failed upload does not shorten the time
                // TimeSinceLastUpload reports.
                _lastFinishedStateUploadTime = RealtimeSinceStartup();
            } else if (result.ErrorType() == BrainCloudAuthServiceErrorType::EntityVersionMismatch) {
                // When the cloud copy wins the client keeps it for replacement, which
                // holds back later uploads until a login flow applies it.
                auto check = BrainCloudAuthService::CheckRemoteState<::Dozered::Account::Cloud::CloudStateData>(
                    BrainCloudAuthService::MainEntityType, token);
                // A second wait in which the controller can disappear, hence the new lifetime test
                // after the try block.
                co_await std::move(check);
            } else {
                Log::TraceError(DarividIvuDov::State, "CloudController.UploadStateAsync: Upload state failed: " +
                                                          std::string(ToString(result.ErrorType())));
            }
        }
    } catch (...) {
        // Nothing leaves the coroutine, as UploadState drops the task and could not handle an
        // error.
        Log::TraceException(std::current_exception(), true);
    }
    // After a Reset the member may be empty or belong to a newer upload, so it is cleared only if
    // it still holds this upload's source.
    if (!alive.expired() && _uploadStateCancellationTokenSource == source) _uploadStateCancellationTokenSource.reset();
}

// ---- saved settings

template <class T>
void CloudController::SetSaved(T& field, T value) {
    // An unchanged value does not trigger a save, so callers can set the same value repeatedly at
    // no cost.
    if (field == value) return;
    field = value;
    Owner().Save(false);
}

void CloudController::SetNextEntityVersion(int32_t value) { SetSaved(_state->NextEntityVersion, value); }
void CloudController::SetLoginRewardReceived(bool value) { SetSaved(_state->LoginRewardReceived, value); }
void CloudController::SetLaunchReminderTimeoutEnd(DateTime value) { SetSaved(_state->LaunchReminderTimeoutEnd, value); }
void CloudController::SetRegularReminderTimeoutEnd(DateTime value) { SetSaved(_state->RegularReminderTimeoutEnd, value); }
void CloudController::SetYouSureWarningTimeoutEnd(DateTime value) { SetSaved(_state->YouSureWarningTimeoutEnd, value); }

// Static, so it goes through the running GameState instead of an owner. Without a state or a login
// configuration it uses the default of a fresh BrainCloudLoginInfo.
int32_t CloudController::LevelProgressToSendSaveAt() {
    auto* state = Core::State::GameState::Instance();
    const auto login = state ? state->Require<Core::Controller::DefsController>().BrainCloudLoginInfo() : nullptr;
    return login ? login->ProgressSaveLevel : Config::BrainCloudLoginInfo().ProgressSaveLevel;
}

// ---- events

void CloudController::OnPurchaseStateUpdated(const Events::PurchaseStateUpdated& e) {
    // Failed purchases do not count. Once the override is on, further purchases force no upload
    // from here.
    if (!e.IsSuccess || IsAnonymousStateUploadOverrideEnabled()) return;
    // Must precede SaveAndUpload: IsStateUploadEnabled reads the override, and would turn down a
    // player without an attached login while it is off.
    SetIsAnonymousStateUploadOverrideEnabled(true);
    Owner().SaveAndUpload(true);
}

void CloudController::OnLevelFinished(const Events::LevelFinished& e) {
    // Lost or abandoned levels are ignored; a level finished by cheat counts like a win.
    if (e.FinishReason != ::Dozered::Common::LevelFinishReason::LevelWon && e.FinishReason != ::Dozered::Common::LevelFinishReason::Cheat) return;
    // Acts once, at the first win that finds the count at the limit or above it. With a limit of
    // 10, a win that leaves the count at 9 does nothing.
    if (IsAnonymousStateUploadOverrideEnabled() || FinishedLinearLevels() < LevelProgressToSendSaveAt()) return;
    SetIsAnonymousStateUploadOverrideEnabled(true);
    Owner().SaveAndUpload(true);
}

// Login and logout share this handler: either one sends the game back to its entry point. Without
// a context or a loading service nothing happens.
void CloudController::OnExternalGameCenterAccountChanged() {
    auto* context = Context::HearthmereContext::TryInstance();
    if (context && context->Get<::Dozered::Manager::LoadingService>()) context->Get<::Dozered::Manager::LoadingService>()->GoEntryPoint(false);
}

}  // namespace Dozered::Core::Controller
