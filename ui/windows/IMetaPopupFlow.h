#pragma once

namespace Dozered::Common::UI {

// The meta scene's popup queue as the windows below it see it: a window that
// opens another flow holds the queue back until that flow is over.
class IMetaPopupFlow {
public:
    virtual ~IMetaPopupFlow() = default;
    virtual void PausePopupFlow() = 0;
    virtual void ResumePopupFlow() = 0;
    virtual bool IsFlowPaused() const = 0;
};

}  // namespace Dozered::Common::UI
