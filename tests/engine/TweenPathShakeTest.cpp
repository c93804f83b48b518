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
