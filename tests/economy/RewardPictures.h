#pragma once

#include <cstdlib>
#include <filesystem>

#include "content/tracks/TrackLoaders.h"
#include "economy/rewards/RewardAssetsRecord.h"
#include "tests/ui/PackedFoldersTrack.h"

namespace rewardstest {

// The default track as the rewards controller sees it: it serves the built-in
// "rewards" bundle, packed from the program's resources, so the controller
// loads the reward pictures once the game state starts (register it with
// TrackLoaders before the game state is made).
class RewardPictures final : public windowtest::PackedFoldersTrack {
public:
    RewardPictures() {
        const char* resources = std::getenv("HM_RESOURCES_DIR");
        const std::string name = Dozered::Core::Rewards::RewardAssetsRecord::BundleName;
        sources[name] = std::filesystem::path(resources ? resources : "resources") / "BuiltInBundles" / name;
    }
};

}  // namespace rewardstest
