#pragma once

#include "foundation/engine/SingleBehaviour.h"

namespace Dozered::Common {

// The half-dark full-screen overlay under the unfolded cheat menu: while its
// object is active it takes every touch the game's UI and scene would get.
class DebugTapCatcher : public QF::Utils::SingleBehaviour<DebugTapCatcher> {
public:
    static constexpr int SortingOrder = 1000;

    void SetActive(bool active);
    bool IsActive() const;

protected:
    void Init() override;
};

}  // namespace Dozered::Common
