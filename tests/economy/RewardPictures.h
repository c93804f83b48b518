#pragma once

#include <cstdlib>
#include <filesystem>

#include "content/tracks/TrackLoaders.h"
#include "economy/rewards/RewardAssetsRecord.h"
#include "tests/ui/PackedFoldersTrack.h"

namespace rewardstest {

// The default track as the rewards controller sees it: it serves the built-in
// "rewards" bundle, packed from the folder the build places it in, so the controller
// loads the reward pictures once the game state starts (register it with
// TrackLoaders before the game state is made).
class RewardPictures final : public windowtest::PackedFoldersTrack {
public:
    RewardPictures() {
        const std::string name = Dozered::Core::Rewards::RewardAssetsRecord::BundleName;
        sources[name] = Folder();
    }
    // The bundle's folder as the build places it, its drawn pictures (resources/art/rewards) among the generated ones.
    static std::filesystem::path Folder() {
        return std::filesystem::path(HM_BUILTIN_BUNDLES_DIR) / Dozered::Core::Rewards::RewardAssetsRecord::BundleName;
    }
};

}  // namespace rewardstest
