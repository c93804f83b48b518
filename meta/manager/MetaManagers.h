#pragma once

#include <string>

#include "values/LevelId.h"
#include "core/manager/BaseManager.h"
#include "foundation/events/EventBus.h"

namespace Dozered::Meta {

// Opens the meta scene's windows.
class MetaWindowsHelper {
public:
    void DeInit() { _deinitialised = true; }
    bool IsDeinitialised() const { return _deinitialised; }

private:
    bool _deinitialised = false;
};

}  // namespace Dozered::Meta

namespace Dozered::Manager {

// The pager of meta screens.
class MetaScreenManager : public Core::Manager::BaseManager<MetaScreenManager> {
public:
    bool IsMainScreenShown() const { return _mainScreenShown; }
    void SetMainScreenShown(bool shown) {
        _mainScreenShown = shown;
        if (shown) MainScreenShown.Fire();
    }
    QF::Events::EventBus<> MainScreenShown;

private:
    bool _mainScreenShown = true;
};
// The rate-the-game dialog.
class RateDialogManager : public Core::Manager::BaseManager<RateDialogManager> {};

// The restaurant upgrades of the level's restaurant.
class UpgradeManager : public Core::Manager::BaseManager<UpgradeManager> {
public:
    explicit UpgradeManager(::Dozered::Common::LevelId level) : _level(std::move(level)) {}
    // No upgrade bought yet.
    int GetCurrentUpgradeLevel(const std::string&) const { return 0; }

private:
    ::Dozered::Common::LevelId _level;
};

}  // namespace Dozered::Manager
