#pragma once

#include <utility>

#include "core/common/LevelId.h"
#include "core/manager/BaseManager.h"

namespace Dozered::Manager {

// The level a scene shows.
class LevelManagerBase {
public:
    explicit LevelManagerBase(::Dozered::Common::LevelId level) : _level(std::move(level)) {}
    const ::Dozered::Common::LevelId& CurrentLevelId() const { return _level; }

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
