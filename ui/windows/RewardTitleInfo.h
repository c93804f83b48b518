/*
 * Describes a reward window's title as a comparable value, with two ready-made constants that
 * differ only in their text id.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Dozered::Core::Rewards {

enum class RewardTitleType : int32_t { Default = 0, CascadeEvent = 1, Tournament = 2 };

// The title a producer hands to the reward window that shows its track.
struct RewardTitleInfo {
    std::string TextId;
    // May be none.
    std::shared_ptr<const engine::Sprite> Background;
    RewardTitleType TitleType = RewardTitleType::Default;

    static const RewardTitleInfo Default;
    static const RewardTitleInfo PurchaseResult;

    // Backgrounds are compared by pointer, so two separate sprite objects with the same picture
    // count as different.
    bool operator==(const RewardTitleInfo& other) const {
        return TextId == other.TextId && Background == other.Background && TitleType == other.TitleType;
    }
};

// Defined outside the struct because its type is incomplete inside it; inline lets several sources
// include this header and share one object.
inline const RewardTitleInfo RewardTitleInfo::Default{"Windows.BaseRewardWindow.Title", nullptr, RewardTitleType::Default};
inline const RewardTitleInfo RewardTitleInfo::PurchaseResult{"Windows.ShopWindow.Thanks", nullptr,
                                                             RewardTitleType::Default};

}  // namespace Dozered::Core::Rewards
