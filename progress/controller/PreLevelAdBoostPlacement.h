#pragma once

namespace Dozered::Manager {

// Whether the scene's ads may offer the pre-level ad boost on this level. The
// ads' manager, which stands above the level rules, implements it; the level's
// start reads it to tell a skipped offer from none.
class IPreLevelAdBoostPlacement {
public:
    virtual ~IPreLevelAdBoostPlacement() = default;
    virtual bool IsPreLevelAdBoostPlacementAvailable() const = 0;
};

}  // namespace Dozered::Manager
