/*
 * Looks the platform up afresh on each call from the current engine's identity, with a
 * default-constructed RuntimeIdentity standing in when there is no engine; the mobile and desktop
 * tests compare that same answer.
 */
#include "foundation/util/PlatformDetector.h"

#include "engine/core/Engine.h"

namespace QF::Utils {

engine::RuntimePlatform PlatformDetector::GetPlatform() {
    if (auto* current = engine::Engine::TryCurrent()) return current->Identity().platform;
    return engine::RuntimeIdentity{}.platform;
}

bool PlatformDetector::IsMobileRuntimePlatform() {
    const auto platform = GetPlatform();
    return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
}

bool PlatformDetector::IsDesktopRuntimePlatform() { return GetPlatform() == engine::RuntimePlatform::Desktop; }

}  // namespace QF::Utils
