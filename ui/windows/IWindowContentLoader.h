#pragma once

namespace Dozered::Common::UI {

// What the application context exposes of the window content loader: nothing
// but the loader itself (the window manager is its only client).
class IWindowContentLoader {
public:
    virtual ~IWindowContentLoader() = default;
};

}  // namespace Dozered::Common::UI
