#include "tests/support/EngineFixture.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/async/ThreadPool.h"
#include "engine/device/Screen.h"

namespace testkit {

engine::EngineSettings EngineFixture::MakeSettings() const {
    engine::EngineSettings settings;
    settings.fixedDeltaTime = FrameTime;
    settings.dataDir = _dataDir.Path();
    settings.identity = _identity;
    if (const char* resources = std::getenv("HM_RESOURCES_DIR")) settings.resourcesDir = resources;
    Configure(settings);
    return settings;
}

void EngineFixture::SetUp() { _engine = std::make_unique<engine::Engine>(MakeSettings()); }

void EngineFixture::TearDown() {
    _engine.reset();
    // A window sets the screen to its own size: the next test meets the
    // simulated device's screen again.
    engine::Screen::SetResolution(1080, 1920);
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
}

void EngineFixture::RecreateEngine() {
    _engine.reset();
    _engine = std::make_unique<engine::Engine>(MakeSettings());
}

void EngineFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) _engine->Step();
}

bool EngineFixture::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    // A frame stepped while the worker threads still load (bundles, templates)
    // does not count: the wait is for that work, however long a busy machine
    // takes, up to a minute.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (int i = 0; i < maxFrames;) {
        if (predicate()) return true;
        _engine->Step();
        if (engine::ThreadPool::Shared().IsBusy() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            continue;
        }
        ++i;
    }
    return predicate();
}

bool EngineFixture::RunUntilWithin(const std::function<bool()>& predicate, double maxSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        _engine->Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

}  // namespace testkit
