#pragma once

namespace Dozered::Common::UI {

// The kitchen's back key pauses the running level: the level's manager, which
// stands above the interface, opens its pause window through this.
class IPauseWindowOpener {
public:
    virtual ~IPauseWindowOpener() = default;
    virtual void ShowPauseWindow() = 0;
};

}  // namespace Dozered::Common::UI
