/*
 * Derives tips, reward and icon data from a level's parsed fields on each call, without caching or
 * changing them.
 */
#include "config/model/LevelInfo.h"

#include "config/model/RewardItem.h"

namespace Dozered::Core::Config {
namespace {

std::string SpriteTag(std::string_view sprite) {
    std::string tag = "<sprite=\"";
    tag += sprite;
    tag += "\" name=\"";
    tag += sprite;
    tag += "\">";
    return tag;
}

}  // namespace

// A super-hard level counts as having tips even when both tip bounds are 0.
bool LevelInfo::IsTipsEnabled() const {
    return MinTips > 0 || MaxTips > 0 || DifficultyGrade == Dozered::Common::DifficultyGrade::SuperHard;
}

Rewards::RewardItemList LevelInfo::RewardItems() const {
    const char* source = Id.LevelType == Dozered::Common::LevelHandlerType::Normal ? "level_win" : "live_ops";
    return Rewards::ConvertRewardInfosToRewardItems(&RewardInfos, source);
}

std::string LevelInfo::TargetIconTmp() const {
    using Dozered::Common::LevelTarget;
    // A level without a target is treated as Unknown, which reaches the default case, so the null
    // pointer is not dereferenced.
    switch (TargetInfo ? TargetInfo->Type : LevelTarget::Unknown) {
        case LevelTarget::money: return SpriteTag("Goal_money");
        case LevelTarget::like: return SpriteTag("Goal_likes");
        case LevelTarget::dish: return SpriteTag("Goal_dishes");
        default: return {};
    }
}

}  // namespace Dozered::Core::Config
