#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace tw = engine::tween;

class TweenPathShakeTest : public testkit::EngineFixture {};

TEST_F(TweenPathShakeTest, PathRunsThroughItsWaypointsToTheLast) {
    engine::GameObject& item = GetWorld().CreateObject("item");
    item.GetTransform().SetPosition({0, 0, 1});
    auto path = tw::DOPath(item.GetTransform(), {{2, 3, 1}, {4, 0, 1}}, 1.0f);
    path->SetEase(tw::Ease::Linear);
    float highest = 0;
    float lastX = 0;
    bool forward = true;
    for (int i = 0; i < 70; ++i) {
        Step();
        const engine::Vector3 p = item.GetTransform().Position();
        highest = std::max(highest, p.y);
        forward = forward && p.x >= lastX;
        lastX = p.x;
        EXPECT_FLOAT_EQ(p.z, 1);
    }
    EXPECT_TRUE(forward);
    EXPECT_NEAR(highest, 3.0f, 0.02f);
    EXPECT_EQ(item.GetTransform().Position(), (engine::Vector3{4, 0, 1}));
    ASSERT_EQ(path->Points().size(), 3u);
    EXPECT_EQ(path->Points().front(), (engine::Vector3{0, 0, 1}));
}

// From (0, 0) over (0, 3) and (4, 3) to (4, 0), stepped frame by frame at an even speed: a
// straight path turns at each point, a Catmull-Rom curve passes through every one, and a
// cubic Bézier takes the middle two as its control points and passes neither.
TEST_F(TweenPathShakeTest, EachPathTypeRunsItsOwnWayThroughThePoints) {
    struct Case {
        tw::PathType type;
        engine::Vector3 halfway;  // by length, the path being symmetric
        float highest;
    };
    for (const Case& c : {Case{tw::PathType::Linear, {2, 3, 1}, 3}, Case{tw::PathType::CatmullRom, {2, 3.375f, 1}, 3.375f},
                          Case{tw::PathType::CubicBezier, {2, 2.25f, 1}, 2.25f}}) {
        engine::GameObject& item = GetWorld().CreateObject("item");
        item.GetTransform().SetPosition({0, 0, 1});
        auto path = tw::DOPath(item.GetTransform(), {{0, 3, 1}, {4, 3, 1}, {4, 0, 1}}, 1.0f, 40, c.type);
        path->SetEase(tw::Ease::Linear);
        EXPECT_EQ(path->Type(), c.type);
        float highest = 0;
        bool straight = true;
        engine::Vector3 middle{-1, 0, 0};  // the frame's point nearest the middle sideways
        for (int i = 1; i <= 61; ++i) {
            Step();
            const engine::Vector3 p = item.GetTransform().Position();
            highest = std::max(highest, p.y);
            // On a straight path every point lies on one of its three sides.
            straight = straight && (std::fabs(p.x) < 1e-3f || std::fabs(p.y - 3) < 1e-3f || std::fabs(p.x - 4) < 1e-3f);
            if (std::fabs(p.x - c.halfway.x) < std::fabs(middle.x - c.halfway.x)) middle = p;
        }
        EXPECT_NEAR(middle.y, c.halfway.y, 0.02f) << static_cast<int>(c.type);
        EXPECT_EQ(straight, c.type == tw::PathType::Linear) << static_cast<int>(c.type);
        EXPECT_NEAR(highest, c.highest, 0.02f) << static_cast<int>(c.type);
        EXPECT_EQ(item.GetTransform().Position(), (engine::Vector3{4, 0, 1})) << "every path ends on its last point";
        GetWorld().Destroy(item);
    }
    // A Bézier path whose points do not fill its last segment ends it straight or bent once.
    engine::GameObject& item = GetWorld().CreateObject("short");
    auto path = tw::DOPath(item.GetTransform(), {{0, 2, 0}, {2, 2, 0}, {2, 0, 0}, {4, 0, 0}, {4, 2, 0}}, 1.0f, 10,
                           tw::PathType::CubicBezier);
    Step(61);
    ASSERT_EQ(path->SegmentCount(), 2u);
    EXPECT_EQ(path->OnSegment(1, 0.5f), (engine::Vector3{3.5f, 0.5f, 0})) << "a quadratic segment through its one control point";
    EXPECT_EQ(item.GetTransform().Position(), (engine::Vector3{4, 2, 0}));
}

TEST_F(TweenPathShakeTest, ShakeWandersAndEndsWhereItStarted) {
    engine::GameObject& item = GetWorld().CreateObject("item");
    auto shake = tw::DOShakeScale(item.GetTransform(), 1.0f, 0.2f, 10, 90, true, 7);
    ASSERT_EQ(shake->Offsets().size(), 10u);
    EXPECT_EQ(shake->Offsets().back(), (engine::Vector3{}));
    for (size_t i = 0; i + 1 < shake->Offsets().size(); ++i) {
        const engine::Vector3 o = shake->Offsets()[i];
        const float length = std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z);
        EXPECT_GT(length, 0);
        EXPECT_LE(length, 0.2f + 1e-5f);
    }
    // Fading out: the last swings are the weakest.
    const auto lengthOf = [](engine::Vector3 o) { return std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z); };
    EXPECT_LT(lengthOf(shake->Offsets()[8]), lengthOf(shake->Offsets()[0]));
    bool moved = false;
    for (int i = 0; i < 70; ++i) {
        Step();
        moved = moved || item.GetTransform().LocalScale() != engine::Vector3{1, 1, 1};
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(item.GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));

    // The same seed shakes the same way.
    auto again = tw::DOShakeScale(item.GetTransform(), 1.0f, 0.2f, 10, 90, true, 7);
    EXPECT_EQ(again->Offsets(), shake->Offsets());
}

}  // namespace
