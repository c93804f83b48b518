#pragma once

#include "core/manager/BaseManager.h"
#include "foundation/events/EventBus.h"
#include "meta/manager/MetaScreenType.h"

namespace Dozered::Manager {

// The meta scene's selected page. Every entry into the scene starts on Main;
// the selection is not saved.
class MetaScreenManager : public Core::Manager::BaseManager<MetaScreenManager> {
public:
    using MetaScreenType = ::Dozered::Meta::MetaScreenType;

    MetaScreenType SelectedMetaScreenType() const { return _selected; }
    void SetSelectedMetaScreenType(MetaScreenType type) { _selected = type; }
    bool IsOnMainMetaScreen() const { return _selected == MetaScreenType::Main; }
    // Only the main and the upgrades pages exist yet.
    static bool IsMetaScreenLocked(MetaScreenType type) {
        return type != MetaScreenType::Main && type != MetaScreenType::Upgrades;
    }
    // Locks are the callers' to check.
    void SelectMetaScreen(MetaScreenType type) {
        if (type == _selected) return;
        const MetaScreenType previous = _selected;
        _selected = type;
        OnMetaScreenSelected.Fire(::Dozered::Meta::MetaScreenSelected{previous, type});
    }

    QF::Events::EventBus<::Dozered::Meta::MetaScreenSelected> OnMetaScreenSelected;

    // The popup queue and the offline-items step wait for the main page in view.
    bool IsMainScreenShown() const { return IsOnMainMetaScreen(); }
    // Fired with MainMetaScreenShown, for the scene's own listeners.
    QF::Events::EventBus<> MainScreenShown;

private:
    MetaScreenType _selected = MetaScreenType::Main;
};

}  // namespace Dozered::Manager
