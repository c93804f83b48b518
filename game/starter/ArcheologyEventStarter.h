#pragma once

#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "game/starter/CommonStarter.h"

namespace QF::Utils::GraphicsOrderers {
class GraphicsOrderer;
}

namespace Dozered::Core::Starter {

// The starter of "Event_Archeology": the scene's managers, then the event's art
// on the scene, then the archeology core handed to every view of the scene.
class ArcheologyEventStarter : public CommonStarter<ArcheologyEventStarter> {
public:
    // True once every view got the core.
    bool IsReady() const { return _ready; }

    // The scene's sprite sorting, run once every view has the core.
    engine::Handle<QF::Utils::GraphicsOrderers::GraphicsOrderer> GraphicsOrderer;

protected:
    void Init() override;
    void InitManagers() override;

private:
    engine::Task<> InitViews();
    engine::Task<> _initViews;
    bool _ready = false;
};

}  // namespace Dozered::Core::Starter
