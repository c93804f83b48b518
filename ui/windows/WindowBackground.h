#pragma once

#include <functional>

namespace Dozered::Common::UI {

// The one dimming background behind the top window.
class WindowBackground {
public:
    // Transparent until a window shows; a click closes the top window.
    void Init(std::function<void()> closeTopWindow) {
        _transparent = true;
        _onClick = std::move(closeTopWindow);
        _initialised = true;
    }
    void Click() const {
        if (_onClick) _onClick();
    }
    bool IsInitialised() const { return _initialised; }
    bool IsTransparent() const { return _transparent; }

private:
    std::function<void()> _onClick;
    bool _transparent = false;
    bool _initialised = false;
};

}  // namespace Dozered::Common::UI
