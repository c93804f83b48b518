#pragma once

#include <memory>
#include <vector>

#include "core/state/GameState.h"
#include "meta/ui/MetaSceneView.h"
#include "tests/support/EngineFixture.h"
#include "values/LevelId.h"

namespace metatest {

// A meta scene's managers and view in a stepped engine, with a fresh game
// state; its components are started as the scene's starter starts them.
class MetaScreenFixture : public testkit::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers the scene managers and builds the view for the level.
    // sameFrame: the components start in the frame the scene is built, as the scene's starter starts them.
    Dozered::Meta::UI::MetaSceneView& OpenScene(const Dozered::Common::LevelId& level, bool sameFrame = false);
    // Init, then PostInit, on every enabled meta component, in run order.
    static void StartComponents();
    template <class M>
    std::shared_ptr<M> Add(std::shared_ptr<M> manager) {
        Dozered::Core::State::GameState::Instance()->ManagerResolver()->AddManager(manager, this);
        return manager;
    }
    static Dozered::Core::State::GameState& State() { return *Dozered::Core::State::GameState::Instance(); }
    // Steps the frames of that many seconds.
    void Seconds(float seconds) { Step(static_cast<int>(seconds / FrameTime + 0.5f)); }
};

}  // namespace metatest
