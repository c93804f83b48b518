#pragma once

namespace Dozered::Kitchen::Windows {

// Opens the windows around a kitchen level.
class KitchenWindowsHelper {
public:
    void DeInit() { _deinitialised = true; }
    bool IsDeinitialised() const { return _deinitialised; }

private:
    bool _deinitialised = false;
};

}  // namespace Dozered::Kitchen::Windows
