#pragma once

#include <memory>
#include <string>

#include "engine/bundles/Asset.h"

namespace Dozered::Common {
struct AvatarsSetup;
}

namespace Dozered::Account::Profile {

// "AvatarsSetup" of the bundle "avatars": the avatar pictures by id.
class AvatarsSetupRecord : public engine::Asset {
public:
    static constexpr const char* TypeName = "AvatarsSetup";
    static constexpr const char* AssetName = "AvatarsSetup";
    explicit AvatarsSetupRecord(std::string name);

    std::shared_ptr<::Dozered::Common::AvatarsSetup> Setup;
};

// Teaches the bundles to read the record; once per process, safe to call again.
void RegisterAvatarsSetupReader();

}  // namespace Dozered::Account::Profile
