#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Dozered::Common::UI {

// Switches between a normal and a prestige look.
class PrestigeView : public engine::Component {
public:
    engine::Handle<engine::GameObject> NormalRoot;
    engine::Handle<engine::GameObject> PrestigeRoot;

    void Refresh();
    virtual bool IsPrestigeRunning() const;

protected:
    void Start() override { Refresh(); }
};

// The prestige look also once every available episode is completed.
class PrestigeOrEpisodesCompletedView : public PrestigeView {
public:
    bool IsPrestigeRunning() const override;
};

}  // namespace Dozered::Common::UI
