#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "auth/braincloud/BrainCloudAuthServiceResult.h"
#include "auth/braincloud/BrainCloudExternalDependencies.h"
#include "auth/braincloud/BrainCloudResponse.h"
#include "auth/braincloud/IRemoteState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "platform/backend/AuthenticationType.h"
#include "platform/backend/IBrainCloudWrapper.h"

namespace QF::Auth::BrainCloud {

// The one client of the back-end service, shared by the whole process: login
// and identities, reconnect, logout and account deletion, the cloud entities
// and the server time. Every operation runs on the main thread and answers
// with a result; back-end failures are never thrown.
class BrainCloudAuthService {
public:
    using ExternalDependencies = BrainCloudExternalDependencies;
    using AuthenticationType = platform::backend::AuthenticationType;
    using DateTime = std::chrono::system_clock::time_point;  // UTC
    using Event = engine::Signal<>;
    // Adds the back-end client component to the object made for it.
    using WrapperFactory = std::function<void(engine::GameObject&)>;

    struct StateToReplace {
        std::shared_ptr<IRemoteState> state;
        int32_t entityVersion = 0;
    };

    static constexpr const char* MainEntityType = "Main";

    // Set-up, once per process. Invalid dependencies leave the client
    // uninitialised (logged), so that a later call with valid ones succeeds.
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

    static inline Event OnCachedAuthTypesChanged;
    static inline Event OnLoggedIn;
    static inline Event OnLoggedOut;
    static inline Event OnUserDeleted;
    static inline Event OnMergedIdentity;
    static inline Event OnServerTimeUpdated;

    // The component that talks to the service; the simulated client unless set.
    static void SetWrapperFactory(WrapperFactory factory);
    // The engine's real time since start, in seconds (tests replace it).
    static void SetRealtimeSource(std::function<double()> source);
    // Forgets all process state (tests).
    static void ResetForTests();

    // Reads a response body into a record; the "__type" key is read as "$type".
    template <typename T, typename Json = nlohmann::json>
    static T ToObject(const std::string& body) {
        return Json::parse(ReplaceTypeKeys(body)).template get<T>();
    }

private:
    static platform::backend::IBrainCloudWrapper* BrainCloudWrapper();
    static void CreateBrainCloudWrapper();
    static void InitBrainCloudWrapper();
    static void TryUpdateServerTimeFromBrainCloudResponse(const BrainCloudResponse& response);
    static void FireIfSuccess(const BrainCloudAuthServiceResult& result, Event& event);
    static float RealtimeSinceStartup();
    static std::string ReplaceTypeKeys(const std::string& body);
};

}  // namespace QF::Auth::BrainCloud
