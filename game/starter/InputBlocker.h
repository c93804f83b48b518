#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "economy/ui/rewards/InputBlockSource.h"

namespace Dozered::Common::UI {
class WindowManager;
}

namespace Dozered::Core::Starter {

// The reasons that keep the screen blocked: while any is active the window
// manager swallows all input.
class InputBlocker : public IInputBlocker {
public:
    // Blocks through the application's window manager.
    InputBlocker();
    explicit InputBlocker(std::weak_ptr<::Dozered::Common::UI::WindowManager> windowManager)
        : _windowManager(std::move(windowManager)) {}

    void TryBlockInput(InputBlockSource source) override;
    void TryUnblockInput(InputBlockSource source) override;
    void ForceUnblock();

    bool IsBlocked() const { return !_activeSources.empty(); }
    const std::set<InputBlockSource>& ActiveSources() const { return _activeSources; }

private:
    void SetScreenBlock(bool on) const;

    std::weak_ptr<::Dozered::Common::UI::WindowManager> _windowManager;
    std::set<InputBlockSource> _activeSources;
};

}  // namespace Dozered::Core::Starter
