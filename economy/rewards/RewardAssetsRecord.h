#pragma once

#include <memory>
#include <string>

#include "engine/bundles/Asset.h"

namespace Dozered::Common {
struct RewardAssetsHolder;
}

namespace Dozered::Core::Rewards {

// "RewardAssetsHolder" of the bundle "rewards": the pictures of every reward kind.
class RewardAssetsRecord : public engine::Asset {
public:
    static constexpr const char* TypeName = "RewardAssetsHolder";
    static constexpr const char* BundleName = "rewards";
    static constexpr const char* AssetName = "RewardAssetsHolder";
    explicit RewardAssetsRecord(std::string name);

    std::shared_ptr<::Dozered::Common::RewardAssetsHolder> Holder;
};

// Teaches the bundles to read the record; once per process, safe to call again.
void RegisterRewardAssetsReader();

}  // namespace Dozered::Core::Rewards
