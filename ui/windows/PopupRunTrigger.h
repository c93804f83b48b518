#pragma once

namespace Dozered::Common::UI {

// Marks a window whose closing on the meta scene may call for the automatic
// popups: the start-level window and the event windows, and every window
// derived from one of them.
class PopupRunTrigger {
public:
    virtual ~PopupRunTrigger() = default;
};

}  // namespace Dozered::Common::UI
