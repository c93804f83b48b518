/*
 * Tests a handful of engine helpers: panels anchored to the screen's safe area, a watcher that
 * announces camera changes, validation markers, and benchmarks with their text report. The screen
 * tests change global screen settings and step a frame so that components react; their fixture
 * restores those settings and drops the cached safe area afterwards. The benchmark tests first
 * build a tree by hand to pin down the report's format, then let the recorder build one from
 * nested calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "foundation/engine/Benchmark.h"
#include "foundation/engine/CameraUtility.h"
#include "foundation/engine/SafeRectangle.h"
#include "foundation/engine/TreeBenchmark.h"
#include "foundation/engine/ValidationAttributes.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Rect;
using engine::Screen;
using engine::ScreenOrientation;
using QF::Events::Action;
using QF::Utils::CameraUtility;
using QF::Utils::SafeRectangle;
using QF::Utils::TimeSpan;
using QF::Utils::Profiling::BenchmarkUnit;
using QF::Utils::Profiling::BenchmarkWriter;
using QF::Utils::Profiling::TreeBenchmark;

class Device : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetResolution(1080, 1920);
        Screen::SetOrientation(ScreenOrientation::Portrait);
        // The cached area is static and would carry over from one test to the next. It is dropped
        // after the resolution is set, so the next read belongs to this screen.
        SafeRectangle::ResetCachedSafeArea();
    }
    void TearDown() override {
        Screen::SetResolution(1080, 1920);
        Screen::SetOrientation(ScreenOrientation::Portrait);
        SafeRectangle::ResetCachedSafeArea();
        EngineFixture::TearDown();
    }

    // Adds the RectTransform first, because SafeRectangle sets that component's anchors as soon as
    // it is added: tests read them without stepping a frame.
    engine::RectTransform& SafePanel() {
        auto& object = GetWorld().CreateObject("panel");
        auto& rect = object.AddComponent<engine::RectTransform>();
        object.AddComponent<SafeRectangle>();
        return rect;
    }
};

TEST(SafeRectangleAnchors, AreTheSafeAreasFractionsOfTheScreen) {
    struct Case {
        Rect screen, safe;
        float minX, minY, maxX, maxY;
    };
    // Rectangles are x, y, width, height. In the first case the lower anchor is 100 / 1920 =
    // 0.0520833 and the upper one (100 + 1720) / 1920 = 0.9479167; in the last, x runs from 90 /
    // 2400 = 0.0375 to (90 + 2220) / 2400 = 0.9625.
    const Case cases[] = {
        {{0, 0, 1080, 1920}, {0, 100, 1080, 1720}, 0, 0.0520833f, 1, 0.9479167f},
        {{0, 0, 1080, 1920}, {0, 0, 1080, 1920}, 0, 0, 1, 1},
        {{0, 0, 2400, 1080}, {90, 0, 2220, 1080}, 0.0375f, 0, 0.9625f, 1},
    };
    for (const Case& c : cases) {
        const auto min = SafeRectangle::GetMinAnchor(c.screen, c.safe);
        const auto max = SafeRectangle::GetMaxAnchor(c.screen, c.safe);
        EXPECT_NEAR(min.x, c.minX, 1e-6f);
        EXPECT_NEAR(min.y, c.minY, 1e-6f);
        EXPECT_NEAR(max.x, c.maxX, 1e-6f);
        EXPECT_NEAR(max.y, c.maxY, 1e-6f);
    }
}

TEST_F(Device, ThePanelFitsTheSafeAreaAndFollowsRotations) {
    Screen::SetSafeArea({0, 100, 1080, 1720});
    auto& rect = SafePanel();
    EXPECT_NEAR(rect.AnchorMin().y, 0.0520833f, 1e-6f);
    EXPECT_NEAR(rect.AnchorMax().y, 0.9479167f, 1e-6f);
    EXPECT_EQ(rect.AnchorMax().x, 1.0f);

    // Rotated: the kept safe area over the new screen size.
    Screen::SetResolution(1920, 1080);
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Step();
    // The area isn't turned along with the screen: y starts at 100 / 1080 = 0.0926, and x ends at
    // 1080 / 1920 = 0.5625.
    EXPECT_NEAR(rect.AnchorMin().y, 100.0f / 1080.0f, 1e-6f);
    EXPECT_NEAR(rect.AnchorMax().x, 1080.0f / 1920.0f, 1e-6f);

    // Nothing changes while the orientation stays.
    rect.SetAnchorMin({0.5f, 0.5f});
    Step();
    // The 0.5 is a marker; anchoring again would have put x back to 0.
    EXPECT_EQ(rect.AnchorMin().x, 0.5f);
    EXPECT_EQ(SafeRectangle::SafeScreen(), (Rect{0, 100, 1080, 1720}));
}

// A screen of another size (a resized desktop window, or the next window of
// the process) has a safe area of its own: the kept one would anchor a panel
// built on it to the old screen's corner.
TEST_F(Device, AScreenOfAnotherSizeReadsItsOwnSafeArea) {
    Screen::SetSafeArea({0, 100, 1080, 1720});
    // This read matters: it fills the cache for 1080 x 1920, so the next one has something to
    // replace.
    EXPECT_EQ(SafeRectangle::SafeScreen(), (Rect{0, 100, 1080, 1720}));
    // 1280 x 720 is neither the cached size nor that size with its sides swapped, so the area is
    // read anew and covers the whole screen.
    Screen::SetResolution(1280, 720);
    EXPECT_EQ(SafeRectangle::SafeScreen(), (Rect{0, 0, 1280, 720}));
    Screen::SetResolution(640, 360);
    auto& rect = SafePanel();
    EXPECT_EQ(rect.AnchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.AnchorMax(), (engine::Vector2{1, 1}));
    // Turned, the screen keeps the safe area it had.
    Screen::SetResolution(360, 640);
    // 360 x 640 is the last size with its sides swapped. That counts as a rotation, so the area
    // stays 640 wide and 360 high.
    EXPECT_EQ(SafeRectangle::SafeScreen(), (Rect{0, 0, 640, 360}));
}

TEST_F(Device, TheCameraWatcherAnnouncesNewCamerasAndChanges) {
    auto& watcher = CameraUtility::Instance();
    std::vector<engine::Camera*> changed;
    int paramsChanged = 0;
    watcher.OnCameraChanged.Subscribe(nullptr, Action<engine::Camera*>([&](engine::Camera* c) { changed.push_back(c); }));
    watcher.OnCameraParamsChanged.Subscribe(nullptr, Action<>([&] { ++paramsChanged; }));

    // Camera() is more than a getter: it looks for the camera and announces what it finds. With no
    // camera, this read and the following frame each announce a null.
    EXPECT_EQ(watcher.Camera(), nullptr);
    Step();
    EXPECT_EQ(changed, (std::vector<engine::Camera*>{nullptr, nullptr}));  // on every read and frame
    EXPECT_EQ(paramsChanged, 0);

    auto& cameraObject = GetWorld().CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // Drops the nulls, so the list below shows only what the new camera causes.
    changed.clear();
    EXPECT_EQ(watcher.Camera(), &camera);
    EXPECT_EQ(changed, (std::vector<engine::Camera*>{&camera}));
    EXPECT_EQ(paramsChanged, 1);  // first sight of its parameters
    Step();
    EXPECT_EQ(paramsChanged, 1);

    camera.SetOrthographicSize(6);
    Step();
    EXPECT_EQ(paramsChanged, 2);
    // A shift of a millionth is within the watcher's tolerance and isn't announced, unlike the
    // shift by 1 below.
    cameraObject.GetTransform().SetLocalPosition({0.000001f, 0, 0});
    Step();
    EXPECT_EQ(paramsChanged, 2);
    cameraObject.GetTransform().SetLocalPosition({1, 0, 0});
    // Position and aspect change within the same frame and are announced once, taking the count
    // from 2 to 3.
    camera.SetAspect(0.5f);
    Step();
    EXPECT_EQ(paramsChanged, 3);

    auto& second = GetWorld().CreateObject("Other Camera").AddComponent<engine::Camera>();
    // The second camera exists before the first is destroyed, so the watcher has one to move to on
    // the next frame.
    GetWorld().Destroy(cameraObject);
    Step();
    EXPECT_EQ(changed.back(), &second);
}

TEST(ValidationMarkers, KeepTheirArgumentsAndDefaults) {
    using namespace QF::Utils::CommonValidator::Attributes;
    EXPECT_TRUE(ExpectNotNullAttribute().CheckPrefab);
    EXPECT_FALSE(ExpectNotNullAttribute(false).CheckPrefab);
    const ExpectNotNullOrEmptyCollectionAttribute collection;
    EXPECT_FALSE(collection.AllowNullNodes);
    EXPECT_EQ(collection.MinCollectionSize, 1u);
    // The three-argument form sets a range and leaves ExactCount at -1; the two-argument form sets
    // an exact count and leaves MinCount at -1. So -1 stands for "not given".
    const CountAttribute range(30, 120, true), exact(25, false);
    EXPECT_EQ(range.ExactCount, -1);
    EXPECT_EQ(exact.MinCount, -1);
    EXPECT_EQ(exact.ExactCount, 25);
    EXPECT_EQ(EnumNotEqualsAttribute(3, true).EnumIntValue, 3);
}

TEST(Benchmarks, TheWriterFormatsEachNodeOnItsLine) {
    struct Case {
        int64_t ms;
        const char* text;
    };
    // The leading figure is the whole span in its largest unit, and the rest is what remains below
    // it: 90 s is 1.50 min, then 30 sec and 0 ms. A unit is used only once the span exceeds it, so
    // exactly 1000 ms is still printed in milliseconds.
    const Case cases[] = {{90'000, "[1.50 min 30 sec 0 ms]"},
                          {250, "[250.00 ms]"},
                          {1'500, "[1.50 sec 500 ms]"},
                          {1'000, "[1000.00 ms]"},
                          {5'400'000, "[1.50 hr 30 min 0 sec 0 ms]"}};
    for (const Case& c : cases)
        EXPECT_EQ(BenchmarkWriter::FormatTimeSpan(std::chrono::milliseconds(c.ms)), c.text) << c.ms;

    auto root = std::make_shared<BenchmarkUnit>("load", nullptr);
    root->Apply(std::chrono::milliseconds(90'000));
    auto step = BenchmarkUnit::AddChild(root, "step");
    // Adding a name that the parent already has returns the existing node. Both times below
    // therefore land on one "step", which prints as x2 with a total of 1 + 3 = 4 ms.
    EXPECT_EQ(BenchmarkUnit::AddChild(root, "step"), step);
    step->Apply(std::chrono::milliseconds(1));
    step->Apply(std::chrono::milliseconds(3));
    BenchmarkUnit::AddChild(step, "inner")->Apply(std::chrono::milliseconds(2));
    EXPECT_EQ(BenchmarkWriter(root).Write(),
              "- load: [1.50 min 30 sec 0 ms]\n"
              "-- step (x2): [1.00 ms] - [3.00 ms], total: [4.00 ms]\n"
              "--- inner: [2.00 ms]\n");
    // A node that never had a time applied makes the whole report throw.
    BenchmarkUnit::AddChild(root, "never");
    EXPECT_THROW(BenchmarkWriter(root).Write(), std::logic_error);
}

TEST(Benchmarks, TheTreeRecorderNestsCallsByName) {
    // The recorder's state is static, so anything left by earlier code is cleared first.
    TreeBenchmark::Clear();
    const int result = TreeBenchmark::Call("outer", [] {
        TreeBenchmark::Call("step", [] {});
        TreeBenchmark::Call("step", [] {});
        return 7;
    });
    EXPECT_EQ(result, 7);
    // An exception passes through Call to the caller, and the later strict Finish still succeeds,
    // so the failed call doesn't stay open.
    EXPECT_THROW(TreeBenchmark::Call("failing", [] { throw std::runtime_error("x"); }), std::runtime_error);

    {
        auto open = TreeBenchmark::Run("open");
        // While "open" is running, Finish(true) refuses with an exception and Finish(false) still
        // hands out a tree. The braces end the handle's life, after which Finish(true) works.
        EXPECT_THROW(TreeBenchmark::Finish(true), std::logic_error);
        EXPECT_NE(TreeBenchmark::Finish(false), nullptr);
    }
    const auto tree = TreeBenchmark::Finish(true);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->OperationName, "outer");
    ASSERT_EQ(tree->Childs.size(), 1u);
    EXPECT_EQ(tree->Childs[0]->Calls.size(), 2u);
    EXPECT_EQ(tree->Childs[0]->Owner, tree.get());
    const std::string text = BenchmarkWriter(tree).Write();
    // Measured times differ from run to run, so only the fixed part of the line is compared.
    EXPECT_NE(text.find("-- step (x2): "), std::string::npos) << text;
    // The tree was handed out above, so nothing is left to finish.
    EXPECT_EQ(TreeBenchmark::Finish(false), nullptr);
}

TEST(Benchmarks, AStopwatchReportsItsName) {
    auto benchmark = QF::Utils::Benchmark::Start("loading");
    // Dispose stops the watch; without it the two interval reads below could differ, and so could
    // the time in the report.
    benchmark.Dispose();
    const TimeSpan elapsed = benchmark.GetInterval();
    EXPECT_EQ(benchmark.GetInterval(), elapsed);  // stopped
    EXPECT_EQ(benchmark.GetReport(), "loading: " + QF::Utils::TimeSpanToString(elapsed));
}

}  // namespace
