#pragma once

#include <memory>
#include <utility>

#include "config/access/VevovivOrididOdariv.h"
#include "config/model/KitchenLevelsConfig.h"
#include "core/common/LevelId.h"
#include "core/manager/BaseManager.h"

namespace Dozered::Manager {

// The level a scene shows.
class LevelManagerBase {
public:
    explicit LevelManagerBase(::Dozered::Common::LevelId level) : _level(std::move(level)) {}
    const ::Dozered::Common::LevelId& CurrentLevelId() const { return _level; }
    // The configuration of a level of its restaurant, or null.
    static std::shared_ptr<Core::Config::LevelInfo> GetLevelInfoById(const ::Dozered::Common::LevelId& levelId) {
        auto* configs = Core::Configs::VevovivOrididOdariv::Current();
        if (!configs || !levelId.IsValid()) return nullptr;
        const auto levels = configs->GetLatest<Core::Config::KitchenLevelsConfig>(levelId.RestaurantName());
        if (!levels || !levels->KitchenLevelInfo) return nullptr;
        const auto& list = levels->KitchenLevelInfo->Levels;
        const auto index = static_cast<size_t>(levelId.LevelIndex);
        return index < list.size() ? list[index] : nullptr;
    }

private:
    ::Dozered::Common::LevelId _level;
};

// The kitchen's level.
class KitchenLevelManager : public Core::Manager::BaseManager<KitchenLevelManager>, public LevelManagerBase {
public:
    using LevelManagerBase::LevelManagerBase;
};
// The meta screen's level: the one the play button starts.
class MetaLevelManager : public Core::Manager::BaseManager<MetaLevelManager>, public LevelManagerBase {
public:
    using LevelManagerBase::LevelManagerBase;
};
// The parameters of a level.
class LevelParamsManager : public Core::Manager::BaseManager<LevelParamsManager>, public LevelManagerBase {
public:
    using LevelManagerBase::LevelManagerBase;
};

// How the play button starts a level.
class PlayLevelFlowManager : public Core::Manager::BaseManager<PlayLevelFlowManager> {};
// The combo chain of a level.
class ComboManager : public Core::Manager::BaseManager<ComboManager> {};

}  // namespace Dozered::Manager
