#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "tests/support/TempDir.h"

namespace testkit {

// A test with its own engine: a fixed frame time, a fresh data folder and the
// source tree's resources. Step the frames by hand.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    engine::Engine& GetEngine() { return *_engine; }
    engine::World& GetWorld() { return _engine->GetWorld(); }
    const std::filesystem::path& DataDir() const { return _dataDir.Path(); }

    // Settings the next (re)created engine starts with; change before RecreateEngine.
    engine::EngineSettings MakeSettings() const;
    // Shuts the engine down and starts a new one over the same data folder.
    void RecreateEngine();
    // The device the next (re)created engine presents itself as.
    void UseIdentity(const engine::RuntimeIdentity& identity) { _identity = identity; }

    // Last changes to the settings of every engine the fixture makes (a window's backends).
    virtual void Configure(engine::EngineSettings&) const {}

    void Step(int frames = 1);
    // Steps until the predicate holds; false when maxFrames ran first.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 600);
    // The same for work on worker threads (bundle loads): frames with a short
    // real pause between them, until the predicate holds or the seconds ran out,
    // however busy the machine is.
    bool RunUntilWithin(const std::function<bool()>& predicate, double maxSeconds = 20);

private:
    TempDir _dataDir;
    engine::RuntimeIdentity _identity;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace testkit
