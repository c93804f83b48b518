/*
 * Checks what tweens compute for each kind of value, from ease curves and rounding up to colours,
 * vectors, angles and paths. The pure functions are tested directly; the rest runs in an engine
 * whose frames last a sixtieth of a second, halfway first where the course matters and then at the
 * end. Getter and setter tweens work on local variables captured by reference, while the others
 * write to components and end when their object is destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace tw = engine::tween;
using engine::Color;
using engine::Vector2;
using engine::Vector3;
using tw::Ease;

TEST(EaseTableTest, NamedCurvesPassTheirKnownPoints) {
    // Worked from the formulas: in-expo at 0.5 is 2^-5 = 0.03125, in-out-quart at 0.25 is 8 *
    // 0.25^4 = 0.03125, and in-out-sine at 0.25 is (1 - cos 45°) / 2.
    const struct {
        Ease ease;
        float t;
        float value;
    } cases[] = {
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},  {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InOutExpo, 0.75f, 0.984375f}, {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InOutQuart, 0.25f, 0.03125f}, {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::OutQuart, 0.5f, 0.9375f},    {Ease::InQuint, 0.5f, 0.03125f},  {Ease::InOutQuint, 0.75f, 0.984375f},
    };
    for (const auto& c : cases) EXPECT_NEAR(tw::Evaluate(c.ease, c.t), c.value, 1e-5f) << static_cast<int>(c.ease);
    // Exact ends matter most for the exponential curves: 2^(10(t - 1)) at t = 0 is about 0.001 and
    // not 0, so the ends need handling of their own.
    for (int e = 0; e <= static_cast<int>(Ease::InOutQuint); ++e) {
        EXPECT_EQ(tw::Evaluate(static_cast<Ease>(e), 0), 0.0f) << e;
        EXPECT_EQ(tw::Evaluate(static_cast<Ease>(e), 1), 1.0f) << e;
    }
}

TEST(InterpolateTest, WholeNumbersRoundHalvesToEvenAndStayInRange) {
    // Halves go to the even neighbour: 2.5 gives 2, 7.5 gives 8 and 1.5 gives 2. The span from
    // INT32_MIN to INT32_MAX does not fit in 32 bits, so the difference must be taken in a wider
    // type. A t of 1.2, as an overshooting ease can produce, must stop at INT32_MAX and not wrap.
    const struct {
        int32_t a, b;
        float t;
        int32_t value;
    } cases[] = {
        {0, 10, 0.25f, 2}, {0, 10, 0.75f, 8}, {0, 10, 0.5f, 5}, {0, 3, 0.5f, 2}, {0, 5, 0.5f, 2},
        {10, 0, 0.25f, 8}, {INT32_MIN, INT32_MAX, 1.0f, INT32_MAX}, {0, INT32_MAX, 1.2f, INT32_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(tw::Interpolate(c.a, c.b, c.t), c.value) << c.a << ".." << c.b << " at " << c.t;
    EXPECT_EQ(tw::Interpolate(Color{0, 0, 0, 0}, Color{1, 0.5f, 1, 1}, 0.5f), (Color{0.5f, 0.25f, 0.5f, 0.5f}));
}

// A component with a UI rectangle's anchored position and size.
class Rectangle : public engine::Component {
public:
    // DOAnchorPos and DOSizeDelta are handed this class directly, so the names and signatures of
    // these accessors matter.
    Vector2 AnchoredPosition() const { return _position; }
    void SetAnchoredPosition(Vector2 p) { _position = p; }
    Vector2 SizeDelta() const { return _size; }
    void SetSizeDelta(Vector2 s) { _size = s; }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<Rectangle>(*this); }

private:
    Vector2 _position;
    Vector2 _size{100, 100};
};

class TweenValuesTest : public testkit::EngineFixture {
protected:
    engine::GameObject& MakeObject(const char* name = "item") { return GetWorld().CreateObject(name); }
    // Half a second at 60 frames a second.
    void HalfASecond() { Step(30); }
};

TEST_F(TweenValuesTest, GetterSetterTweensOfNumbersColoursAndVectors) {
    int32_t coins = 0;
    float volume = 1;
    Color color = Color::Black();
    Vector2 point;
    // The lambdas hold references to the locals above, so those must outlive the tweens.
    tw::ToInt([&] { return coins; }, [&](int32_t v) { coins = v; }, 100, 1)->SetEase(Ease::Linear);
    tw::To([&] { return volume; }, [&](float v) { volume = v; }, 0, 1)->SetEase(Ease::Linear);
    tw::ToColor([&] { return color; }, [&](Color c) { color = c; }, Color::White(), 1)->SetEase(Ease::Linear);
    tw::ToVector2([&] { return point; }, [&](Vector2 p) { point = p; }, Vector2{10, -10}, 1)->SetEase(Ease::Linear);
    HalfASecond();
    // Exact although the time is not: a value slightly off 50 still rounds to 50.
    EXPECT_EQ(coins, 50);
    EXPECT_NEAR(volume, 0.5f, 1e-4f);
    EXPECT_NEAR(color.r, 0.5f, 1e-4f);
    // Black and white are both opaque, so alpha must not move on the way.
    EXPECT_EQ(color.a, 1.0f);
    EXPECT_NEAR(point.x, 5, 1e-3f);
    HalfASecond();
    Step();  // sixty float frame times fall just short of one second
    EXPECT_EQ(coins, 100);
    EXPECT_EQ(volume, 0.0f);
    EXPECT_EQ(color, Color::White());
    EXPECT_EQ(point, (Vector2{10, -10}));
}

TEST_F(TweenValuesTest, RotationsTurnTheWorldOrLocalAngle) {
    auto& parent = MakeObject("parent");
    auto& child = MakeObject("child");
    child.SetParent(&parent);
    parent.GetTransform().SetLocalRotationZ(30);
    // DORotate aims at the world angle. Under a parent turned by 30 degrees, a world angle of 90
    // means a local one of 60.
    tw::DORotate(child.GetTransform(), 90, 0.5f);
    auto& other = MakeObject("other");
    tw::DOLocalRotate(other.GetTransform(), 360, 0.5f)->SetEase(Ease::Linear);
    HalfASecond();
    EXPECT_NEAR(child.GetTransform().RotationZ(), 90, 1e-3f);
    EXPECT_NEAR(child.GetTransform().LocalRotationZ(), 60, 1e-3f);
    // Full turns are not wrapped away.
    EXPECT_EQ(other.GetTransform().LocalRotationZ(), 360.0f);
}

TEST_F(TweenValuesTest, ColoursOfLabelsAndRenderers) {
    auto& label = MakeObject("label");
    auto& text = label.AddComponent<engine::ui::Text>();
    auto& sprite = MakeObject("sprite").AddComponent<engine::render::SpriteRenderer>();
    const Color gold = Color::FromBytes(255, 210, 24);
    tw::DOColor(text, gold, 0.5f);
    // Colour tweens carry all four channels, so this one also fades the sprite out.
    tw::DOColor(sprite, gold.WithAlpha(0), 0.5f);
    HalfASecond();
    EXPECT_EQ(text.GetColor(), gold);
    EXPECT_EQ(sprite.GetColor(), gold.WithAlpha(0));
}

TEST_F(TweenValuesTest, AnchoredPositionAndSizeEndWithTheirObject) {
    auto& object = MakeObject("panel");
    auto& rect = object.AddComponent<Rectangle>();
    auto move = tw::DOAnchorPos(rect, Vector2{0, 300}, 1);
    auto grow = tw::DOSizeDelta(rect, Vector2{200, 50}, 0.5f);
    // The curve overshoots before the end, but the final size must still be exact.
    grow->SetEase(Ease::OutBack);
    HalfASecond();
    EXPECT_EQ(rect.SizeDelta(), (Vector2{200, 50}));
    // At half time out-quad has covered 0.75 of the way, about 225 of 300, where linear would be
    // at 150.
    EXPECT_GT(rect.AnchoredPosition().y, 150);  // out-quad is ahead of linear
    // Copied now, because rect goes away with its object.
    const Vector2 reached = rect.AnchoredPosition();
    GetWorld().Destroy(object);
    Step(2);
    EXPECT_FALSE(move->IsActive());
    // Confirms that the move was cut off midway and had not already finished when the object was
    // destroyed.
    EXPECT_LT(reached.y, 300);
}

TEST_F(TweenValuesTest, APathTellsEachPointAsItIsReached) {
    auto& item = MakeObject();
    std::vector<int> reached;
    auto path = tw::DOPath(item.GetTransform(), {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 0.9f);
    path->SetEase(Ease::Linear);
    path->OnWaypointChange([&](int index) { reached.push_back(index); });
    Step(1);
    // Index 0 is the point where the object stood at the start, so three waypoints give four
    // indices, and the first is told on the first frame.
    EXPECT_EQ(reached, (std::vector<int>{0}));
    // Each of the three legs takes 0.3 s, so after 24 frames the item is between the first and
    // second waypoints.
    Step(23);  // 0.4 s: past the first waypoint (a third of the way)
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
    Step(40);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(item.GetTransform().Position(), (Vector3{3, 0, 0}));
}

TEST_F(TweenValuesTest, AKilledPathTellsNoMorePointsAndACompletedOneTellsAll) {
    auto& a = MakeObject("a");
    auto& b = MakeObject("b");
    std::vector<int> fromA, fromB;
    auto killed = tw::DOPath(a.GetTransform(), {{1, 0, 0}, {2, 0, 0}}, 1);
    killed->OnWaypointChange([&](int i) { fromA.push_back(i); });
    auto completed = tw::DOPath(b.GetTransform(), {{1, 0, 0}, {2, 0, 0}}, 1);
    completed->OnWaypointChange([&](int i) { fromB.push_back(i); });
    Step(1);
    // One frame has run, so both paths have told their starting point and nothing more.
    killed->Kill();
    // Completing with callbacks reports the points that were jumped over, in order; the frames
    // that follow must not report them again.
    completed->Complete(true);
    Step(60);
    EXPECT_EQ(fromA, (std::vector<int>{0}));
    EXPECT_EQ(fromB, (std::vector<int>{0, 1, 2}));
}

}  // namespace
