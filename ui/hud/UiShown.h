#pragma once

namespace Dozered::Common::UI {
class BaseUI;
}  // namespace Dozered::Common::UI

namespace Dozered::Events {

// A HUD element of the UI manager's registry was shown.
struct UiShown {
    Common::UI::BaseUI* Ui = nullptr;
};

}  // namespace Dozered::Events
