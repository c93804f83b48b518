#include "tests/support/EngineFixture.h"

#include <chrono>
#include <cstdlib>
#include <thread>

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
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        _engine->Step();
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
