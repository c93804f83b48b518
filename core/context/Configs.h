#pragma once

#include <filesystem>
#include <optional>

#include "values/ClientBuildType.h"
#include "core/context/ConfigSettings.h"
#include "engine/device/RuntimeIdentity.h"

namespace Dozered::Context {

// The build flags and platform queries. The simulated device's identity
// (platform, store flavour, build type) is read from the running engine on
// first use, or is the default build when no engine runs, and then stays for
// the life of the process; so does Current.
class Configs {
public:
    static Common::ClientBuildType CurClientBuildType();
    static const ConfigSettings& Current();
    static const engine::RuntimeIdentity& Identity();

    static bool IsProd() { return CurClientBuildType() == Common::ClientBuildType::PRODUCTION; }
    static bool IsQa() { return CurClientBuildType() == Common::ClientBuildType::QA; }
    // This program never runs inside an editor.
    static bool IsEditor() { return false; }
    static bool IsAndroid() { return Identity().platform == engine::RuntimePlatform::Android; }
    static bool IsIos() { return Identity().platform == engine::RuntimePlatform::IPhonePlayer; }
    static bool IsOSX() { return false; }
    static bool IsUWP() { return false; }
    static bool IsGoogle() { return Identity().store == engine::StoreFlavour::GooglePlay; }
    static bool IsAmazon() { return Identity().store == engine::StoreFlavour::Amazon; }
    static bool IsUDP() { return false; }
    // A phone (Android or iPhone) with less than 3073 MB of memory, as the
    // running engine reports it.
    static bool IsOldDevice();
    static bool IsOldDevice(engine::RuntimePlatform platform, int systemMemoryMb);

    // The service settings file, when set before first use (the program's flag);
    // otherwise the environment variable ServiceSettings::PathVariable names it.
    static void SetServiceSettingsPath(std::filesystem::path path);
    // Whether the program has a content server, when set before first use (the
    // program's flag); a device build always has one.
    static void SetHasContentServer(bool hasContentServer);

    // Tests only: forget the identity and settings; the next use reads them
    // again, from the given identity when one is given.
    static void ResetForTests(std::optional<engine::RuntimeIdentity> identity = std::nullopt);
};

template <class T>
T ConfigSettings::GetBuildTypeSpecificValue(T prodValue, T qaValue) {
    return Configs::IsProd() ? std::move(prodValue) : std::move(qaValue);
}

}  // namespace Dozered::Context
