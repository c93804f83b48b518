#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "auth/braincloud/BrainCloudAuthServiceResult.h"
#include "auth/braincloud/BrainCloudExternalDependencies.h"
#include "auth/braincloud/BrainCloudResponse.h"
#include "auth/braincloud/CheckRemoteStateResult.h"
#include "auth/braincloud/IRemoteState.h"
#include "auth/braincloud/IStateDataComparator.h"
#include "auth/braincloud/dto/DataResponse.h"
#include "auth/braincloud/dto/GetEntitiesData.h"
#include "auth/braincloud/dto/GetSingletonData.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "foundation/events/EventBus.h"
#include "platform/backend/AuthenticationType.h"
#include "platform/backend/IBrainCloudWrapper.h"

namespace QF::Auth::BrainCloud {

// The one client of the back-end service, shared by the whole process: login
// and identities, reconnect, logout and account deletion, the cloud entities
// and the server time. Every operation runs on the main thread, takes the
// caller's cancellation token last and answers with a result; back-end
// failures are never thrown.
class BrainCloudAuthService {
public:
    using ExternalDependencies = BrainCloudExternalDependencies;
    using AuthenticationType = platform::backend::AuthenticationType;
    using DateTime = std::chrono::system_clock::time_point;  // UTC
    using Event = QF::Events::EventBus<>;
    using Result = BrainCloudAuthServiceResult;
    using Token = engine::CancellationToken;
    // Starts one back-end call with the two callbacks that end its wait. Flows
    // build a call before awaiting it: GCC 12 destroys a lambda made inside a
    // co_await expression twice.
    using Request = std::function<void(platform::backend::IBrainCloudWrapper&, platform::backend::SuccessCallback,
                                       platform::backend::FailureCallback)>;

    struct StateToReplace {
        std::shared_ptr<IRemoteState> state;
        int32_t entityVersion = 0;
    };

    static constexpr const char* MainEntityType = "Main";

    // ---- Set-up and state.

    // Once per process. Invalid dependencies leave the client uninitialised
    // (logged), so that a later call with valid ones succeeds.
    static void TryInitialize(const BrainCloudExternalDependencies& externalDependencies);
    static bool IsInitialized();
    static bool IsAuthenticated();
    static std::optional<std::string> ProfileId();
    static bool CanReconnect();

    static bool NeedResetState();
    static void ResetNeedResetState();

    static const std::vector<AuthenticationType>& CachedAuthTypes();
    static const std::map<AuthenticationType, std::string>& CachedAuthIds();
    static void ResetCachedAuthTypes();

    static bool HasServerTime();
    // The last server time plus the real time since it arrived; the smallest
    // time point before any arrived.
    static DateTime InterpolatedServerTime();

    static const std::map<std::string, StateToReplace>& StateDataToReplace();
    static void ResetStateDataToReplace(const std::string& entityType);

    // The back-end's profanity check; nullptr before set-up.
    static platform::backend::IBrainCloudProfanity* ProfanityService();

    // The test account of the universal identity: settings of the QA build,
    // given by the game from its settings file; empty otherwise.
    static const std::string& UniversalUserId();
    static const std::string& UniversalPassword();
    static void SetUniversalCredentials(std::string userId, std::string password);

    // ---- Events; subscribers read the properties above.
    static Event& OnCachedAuthTypesChanged();
    static Event& OnLoggedIn();
    static Event& OnLoggedOut();
    static Event& OnUserDeleted();
    static Event& OnMergedIdentity();
    static Event& OnServerTimeUpdated();

    // ---- Authentication and identities.
    static engine::Task<Result> AuthenticateAnonymous(Token cancellationToken);
    static engine::Task<Result> AuthenticateFacebook(std::string fbUserId, std::string fbAuthToken, Token cancellationToken);
    static engine::Task<Result> AttachFacebookIdentity(std::string fbUserId, std::string fbAuthToken, Token cancellationToken);
    static engine::Task<Result> DetachFacebookIdentity(std::string fbUserId, bool continueAnonymous, Token cancellationToken);
    static engine::Task<Result> SmartSwitchAuthenticateFacebook(std::string fbUserId, std::string fbAuthToken, Token cancellationToken);
    static engine::Task<Result> MergeFacebookIdentity(std::string fbUserId, std::string fbAuthToken, Token cancellationToken);
    static engine::Task<Result> AuthenticateGoogle(std::string userId, std::string authToken, bool createIfNotExist, Token cancellationToken);
    static engine::Task<Result> AttachGoogleIdentity(std::string userId, std::string authToken, Token cancellationToken);
    static engine::Task<Result> DetachGoogleIdentity(std::string googleUserId, bool continueAnonymous, Token cancellationToken);
    static engine::Task<Result> SmartSwitchAuthenticateGoogle(std::string userId, std::string authToken, Token cancellationToken);
    static engine::Task<Result> MergeGoogleIdentity(std::string userId, std::string authToken, Token cancellationToken);
    static engine::Task<Result> AuthenticateApple(std::string appleUserId, std::string identityToken, Token cancellationToken);
    static engine::Task<Result> AttachAppleIdentity(std::string appleUserId, std::string identityToken, Token cancellationToken);
    static engine::Task<Result> DetachAppleIdentity(std::string appleUserId, bool continueAnonymous, Token cancellationToken);
    static engine::Task<Result> SmartSwitchAuthenticateApple(std::string appleUserId, std::string identityToken, Token cancellationToken);
    static engine::Task<Result> MergeAppleIdentity(std::string appleUserId, std::string identityToken, Token cancellationToken);
    static engine::Task<Result> AuthenticateGameCenter(std::string gameCenterId, Token cancellationToken);
    static engine::Task<Result> AttachGameCenterIdentity(std::string gameCenterId, Token cancellationToken);
    static engine::Task<Result> DetachGameCenterIdentity(std::string gameCenterId, bool continueAnonymous, Token cancellationToken);
    static engine::Task<Result> SmartSwitchAuthenticateGameCenter(std::string gameCenterId, Token cancellationToken);
    static engine::Task<Result> MergeGameCenterIdentity(std::string gameCenterId, Token cancellationToken);
    static engine::Task<Result> AuthenticateUniversal(std::string username, std::string password, Token cancellationToken);
    static engine::Task<Result> AttachUniversalIdentity(std::string username, std::string password, Token cancellationToken);
    static engine::Task<Result> DetachUniversalIdentity(std::string userId, bool continueAnonymous, Token cancellationToken);
    static engine::Task<Result> SmartSwitchAuthenticateUniversal(std::string username, std::string password, Token cancellationToken);
    static engine::Task<Result> MergeUniversalIdentity(std::string username, std::string password, Token cancellationToken);
    // The result, and on success the whole identities answer.
    static engine::Task<std::pair<Result, std::optional<std::string>>> GetIdentities(Token cancellationToken);

    // ---- Reconnect, logout and account deletion.
    static engine::Task<Result> Reconnect(Token cancellationToken);
    static engine::Task<Result> Logout(Token cancellationToken);
    static engine::Task<Result> DeleteUser(Token cancellationToken);

    // ---- Cloud entities. A failed upload gives the smallest 32-bit version.
    static engine::Task<std::pair<Result, int32_t>> UploadState(std::string entityType, std::string jsonEntityData,
                                                                int32_t entityVersion, Token cancellationToken);
    template <typename T>
    static engine::Task<std::pair<Result, std::optional<Dto::GetSingletonData<T>>>> GetEntity(std::string entityType,
                                                                                               Token cancellationToken);
    template <typename T>
    static engine::Task<std::pair<Result, std::optional<Dto::GetEntitiesData<T>>>> GetEntitiesByType(
        std::string entityType, Token cancellationToken);
    static engine::Task<Result> DeleteEntity(std::string entityId, int32_t version, Token cancellationToken);
    // Deletes whatever the version.
    static engine::Task<Result> DeleteEntity(std::string entityId, Token cancellationToken);
    template <typename T>
        requires std::is_base_of_v<IRemoteState, T>
    static engine::Task<CheckRemoteStateResult<T>> CheckRemoteState(std::string entityType, Token cancellationToken);

    // ---- Plumbing.

    // The engine's real time since start, in seconds (tests replace it).
    static void SetRealtimeSourceForTests(std::function<double()> source);
    // Forgets all process state and every subscription (tests).
    static void ResetForTests();

private:
    using Wrapper = platform::backend::IBrainCloudWrapper;
    using SuccessCallback = platform::backend::SuccessCallback;
    using FailureCallback = platform::backend::FailureCallback;
    using ErrorType = BrainCloudAuthServiceErrorType;
    struct RemoteVersionProbe {
        int32_t clientVersion;
        int32_t entityVersion;
    };

    static Wrapper* BrainCloudWrapper();
    static const QF::Utils::Serializers::IJsonSerializer* JsonSerializer();
    // Reads a response body with the game's serializer, "__type" read as "$type"; throws what it can't read.
    template <typename T>
    static T ToObject(const std::string& body);
    static void CreateBrainCloudWrapper();
    static void InitBrainCloudWrapper();
    static engine::Task<BrainCloudResponse> WaitBrainCloudRequest(Request request, Token cancellationToken);
    static void TryUpdateServerTimeFromBrainCloudResponse(const BrainCloudResponse& response);
    static void FireIfSuccess(const Result& result, Event& eventBus);

    static engine::Task<Result> Authenticate(std::string methodName, Request action, Token cancellationToken);
    static engine::Task<Result> AttachIdentity(std::string methodName, Request action, Token cancellationToken);
    static engine::Task<Result> DetachIdentity(AuthenticationType authenticationType, std::string methodName,
                                               Request action, Token cancellationToken);
    static engine::Task<Result> SmartSwitchAuthenticate(std::string methodName, Request action, Token cancellationToken);
    static engine::Task<Result> MergeIdentity(std::string methodName, Request action, Token cancellationToken);
    // The result of an authentication answer; fires OnLoggedIn on success.
    static Result FinishAuthentication(std::string_view methodName, const BrainCloudResponse& response,
                                       const Token& cancellationToken);
    static void RefillIdentityCache(const std::string& identitiesResponse);
    static void SetNeedResetState();
    // Logout and deletion: the same ending with their own call and event.
    static engine::Task<Result> EndLogin(std::string methodName, Request action, Event& eventBus,
                                         Token cancellationToken);

    static Request GetSingletonCall(std::string entityType);
    static Request GetEntitiesByTypeCall(std::string entityType);
    static engine::Task<std::optional<RemoteVersionProbe>> ProbeRemoteClientVersion(std::string entityType,
                                                                                    Token cancellationToken);
    template <typename T>
    static std::optional<T> TryParseResponse(std::string_view methodName, const std::string& body,
                                             bool requireData = false);
    static int32_t ClientUniqueVersion();
    static int32_t NextEntityVersion(const std::string& entityType);
    static StateCompareResult CompareWithLocal(const IRemoteState& remote);
    static void SetStateToReplace(const std::string& entityType, StateToReplace entry);

    // True when logged in; otherwise logs the message as an important exception.
    static bool EnsureAuthenticated(const std::string& notAuthenticatedMessage);
    static void LogRequestException(const std::string& message);
    static void LogResponseParseError(std::string_view methodName, std::exception_ptr error);
    static void LogFailedToGetEntity(ErrorType errorType);
    static void LogUnsupportedErrorType(ErrorType errorType);
    static void LogUnexpectedComparison(StateCompareResult answer);
    static float RealtimeSinceStartup();
};

}  // namespace QF::Auth::BrainCloud

#include "auth/braincloud/BrainCloudAuthServiceEntities.h"
