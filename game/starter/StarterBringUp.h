#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "auth/braincloud/IStateDataComparator.h"
#include "engine/core/Component.h"

namespace QF::Utils::Serializers {
class IJsonSerializer;
}

namespace Dozered::Core::Starter {

// What the starters need of subsystems built elsewhere; the application
// context fills it in. Empty hooks mean the subsystem isn't there.
struct StarterServices {
    std::function<bool()> isLoginSupportingPlatform;
    std::function<int32_t()> nextMainEntityVersion;
    std::function<std::shared_ptr<QF::Auth::BrainCloud::IStateDataComparator>()> newStateDataComparator;
    std::shared_ptr<const QF::Utils::Serializers::IJsonSerializer> jsonSerializer;
    std::string brainCloudUrl;
    std::string clientVersionString;
    int32_t clientUniqueVersion = 0;
    // Debug console and debug holder, non-production builds only.
    std::function<void()> startDebugTools;

    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("isLoginSupportingPlatform", isLoginSupportingPlatform);
        visit("nextMainEntityVersion", nextMainEntityVersion);
        visit("newStateDataComparator", newStateDataComparator);
        visit("jsonSerializer", jsonSerializer);
        visit("startDebugTools", startDebugTools);
    }
};

// The scene-independent half of every scene starter.
class StarterBringUp {
public:
    static StarterServices& Services();

    // Runs when a starter object is created; the once-per-process steps act once.
    static void RunProcessBringUp();
    static void TryInitializeBrainCloudAuthService();
    static int32_t NextEntityVersion(const std::string& entityType);

    // Runs first when a starter starts.
    static void SetupDevice();
    static void TraceSceneStart(const engine::Component& starter);
    // The window manager of the context: scene windows refreshed at start, told of the unload at the end.
    static void RefreshSceneRelatedWindows();
    static void OnSceneUnloaded();
    // The managers every scene has, owned by the starter.
    static void RegisterBaseManagers(const void* owner);
    // The display's refresh rate rounded half to even; 30 on old devices.
    static int TargetFrameRate(bool isOldDevice, float refreshRate);

    static void LogComponentException(std::exception_ptr error);
    static void ResetForTests();
};

}  // namespace Dozered::Core::Starter
