/*
 * Covers small helpers that have little to do with each other: short number texts, random picks,
 * reward checks, an exception text, and the copying and placing of components. The plain tests
 * call static functions and compare results. The component tests use the engine fixture, because
 * they need live objects with parents and transforms. Their steps build on each other, as each
 * call changes the cache or hierarchy that the next one reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/model/RewardItemInfo.h"
#include "engine/core/Engine.h"
#include "engine/render/RectTransform.h"
#include "tests/support/EngineFixture.h"
#include "util/extensions/BigNumberParser.h"
#include "util/extensions/ComponentExtensions.h"
#include "util/extensions/RandomExtension.h"
#include "util/extensions/RectUtils.h"
#include "util/extensions/RewardItemInfoUtils.h"
#include "util/webrequests/CdnAssetNotFoundException.h"

namespace {

using Dozered::Utils::Texts::BigNumberParser;

TEST(BigNumberParserTest, ShortTexts) {
    struct Case {
        int number;
        // Numbers below this stay in full, so with 10000 the value 5000 is written out while 12000
        // becomes "12K".
        int minNumber;
        const char* text;
    };
    // The unit is chosen before rounding: 999960 is 999.96 thousand and becomes "1000K", not "1M".
    // A tenth of zero is dropped, so 2050000 is 2.05 million, rounds to the even 2.0 and reads
    // "2M". A billion and negative numbers are not shortened.
    const Case cases[] = {
        {999, 0, "999"},          {1000, 0, "1K"},          {1050, 0, "1K"},
        {1500, 0, "1.5K"},        {5000, 10000, "5000"},    {12000, 10000, "12K"},
        {1234567, 0, "1.2M"},     {2000000, 0, "2M"},       {999960, 0, "1000K"},
        {1000000000, 0, "1000000000"}, {-5000, 0, "-5000"},
        // Exact halves go to the even tenth, however the division would round in floating point.
        {1150, 0, "1.2K"},        {1250, 0, "1.2K"},        {1350, 0, "1.4K"},
        {1149, 0, "1.1K"},        {1151, 0, "1.2K"},        {2050000, 0, "2M"},
        {2150000, 0, "2.2M"},     {999950000, 0, "1000M"},  {8850, 0, "8.8K"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BigNumberParser::ToBigNumberString(c.number, c.minNumber), c.text) << c.number << "," << c.minNumber;
}

TEST(RandomExtensionTest, EmptyListGivesTheDefaultWithoutDrawing) {
    using Dozered::Utils::RandomExtension;
    // A fixed seed makes the 300 draws below repeatable.
    RandomExtension::Seed(11);
    // A copy of the generator's state. A draw would advance the generator, so equality afterwards
    // proves that the empty list used none.
    const auto before = RandomExtension::Generator();
    EXPECT_EQ(RandomExtension::GetRandomElement(std::vector<int>{}, -1), -1);
    EXPECT_EQ(RandomExtension::Generator(), before);
    std::vector<int> seen(3);
    // The drawn value serves as an index, which works because the list is not empty and so never
    // yields the default of -1. An even spread gives about 100 of each, well above the limit of
    // 50.
    for (int i = 0; i < 300; ++i) ++seen[RandomExtension::GetRandomElement(std::vector<int>{0, 1, 2}, -1)];
    for (int count : seen) EXPECT_GT(count, 50);
}

TEST(RewardItemInfoUtilsTest, OnlySoftCurrencyCounts) {
    using Dozered::Core::Config::RewardItemInfo;
    using Dozered::Core::Config::RewardItemType;
    using Dozered::Utils::RewardItemInfoUtils;
    // Both the name and the type have to match: the two cases after this one each change one of
    // them.
    EXPECT_TRUE(RewardItemInfoUtils::IsSoftCurrencyInfo(RewardItemInfo("Soft", RewardItemType::Currency, 5)));
    EXPECT_FALSE(RewardItemInfoUtils::IsSoftCurrencyInfo(RewardItemInfo("Prestige", RewardItemType::Currency, 5)));
    EXPECT_FALSE(RewardItemInfoUtils::IsSoftCurrencyInfo(RewardItemInfo("Soft", RewardItemType::Booster, 5)));
}

TEST(CdnAssetNotFoundExceptionTest, NamesThePath) {
    Dozered::Utils::WebRequests::CdnAssetNotFoundException error("bundles/food.zip");
    EXPECT_STREQ(error.what(), "CdnAssets: Could not get asset from path bundles/food.zip");
}

class ComponentExtensionsTest : public testkit::EngineFixture {};

// A minimal component for the copying tests. Clone returns the concrete type, so a copied object
// carries a Particle again.
struct Particle : engine::Component {
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<Particle>(*this); }
};

TEST_F(ComponentExtensionsTest, GetOrInstantiateReusesInactiveCopiesFirst) {
    engine::GameObject& parent = GetWorld().CreateObject("rewards");
    engine::GameObject& templateObject = GetWorld().CreateObject("particle");
    templateObject.SetParent(&parent);
    Particle& templ = templateObject.AddComponent<Particle>();
    std::vector<engine::Handle<Particle>> cache;
    int made = 0;
    // Runs for newly made copies and not for reused ones, which makes it the measure of reuse
    // below.
    const auto count = [&](Particle&) { ++made; };

    Particle* a = Dozered::ComponentExtensions::GetOrInstantiate<Particle>(templ, cache, count);
    // The first copy is still active and so counts as in use, which forces a second one.
    Particle* b = Dozered::ComponentExtensions::GetOrInstantiate<Particle>(templ, cache, count);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Object()->Parent(), &parent);

    a->Object()->SetActive(false);
    b->Object()->SetActive(false);
    EXPECT_EQ(Dozered::ComponentExtensions::GetOrInstantiate<Particle>(templ, cache, count), a);
    EXPECT_TRUE(a->Object()->ActiveSelf());
    Dozered::ComponentExtensions::GetOrInstantiate<Particle>(templ, cache, count);  // b again
    // Both earlier copies are active again, so a third has to be made.
    Particle* c = Dozered::ComponentExtensions::GetOrInstantiate<Particle>(templ, cache, count);
    EXPECT_EQ(made, 3);
    ASSERT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.back().Get(), c);

    // Destroyed copies leave the cache; a reset parks the others, inactive.
    GetWorld().Destroy(*c->Object());
    engine::GameObject& park = GetWorld().CreateObject("park");
    a->GetTransform().SetPosition({3, 4, 0});
    park.GetTransform().SetLocalPosition({1, 1, 0});
    // The destroyed copy drops out, and since the other two are active a new one is added: 3 - 1 +
    // 1 = 3.
    Dozered::ComponentExtensions::GetOrInstantiate<Particle>(templ, cache, count);
    EXPECT_EQ(cache.size(), 3u);
    Dozered::ComponentExtensions::ResetCache(cache, &park.GetTransform());
    EXPECT_EQ(a->Object()->Parent(), &park);
    EXPECT_FALSE(a->Object()->ActiveSelf());
    // Moving under the new parent keeps the world position, although the park sits at (1, 1, 0).
    EXPECT_EQ(a->GetTransform().Position(), (engine::Vector3{3, 4, 0}));
}

TEST_F(ComponentExtensionsTest, RectLocalPositionIsTheWorldPositionInTheParentsSpace) {
    using Dozered::Utils::RectUtils;
    engine::GameObject& canvas = GetWorld().CreateObject("canvas");
    canvas.GetTransform().SetLocalPosition({10, 20, 0});
    canvas.GetTransform().SetLocalScale({2, 2, 1});
    engine::GameObject& label = GetWorld().CreateObject("label");
    label.SetParent(&canvas);
    auto& rect = label.AddComponent<engine::RectTransform>();
    // In the world this is (10 + 2 * 3, 20 + 2 * 4) = (16, 28). Taking off the parent's offset and
    // scale gives (3, 4) again, and the depth of 5 is dropped.
    label.GetTransform().SetLocalPosition({3, 4, 5});
    const engine::Vector2 local = RectUtils::GetLocalPosition(&rect);
    EXPECT_FLOAT_EQ(local.x, 3);
    EXPECT_FLOAT_EQ(local.y, 4);
    EXPECT_EQ(RectUtils::GetLocalPosition(label.GetTransform()), (engine::Vector3{3, 4, 0}));
    // A null rect gives the zero vector instead of failing.
    EXPECT_EQ(RectUtils::GetLocalPosition(static_cast<const engine::RectTransform*>(nullptr)), (engine::Vector2{}));
    // Without a parent, the world position is returned as it is.
    EXPECT_EQ(RectUtils::GetLocalPosition(canvas.GetTransform()), (engine::Vector3{10, 20, 0}));
}

TEST_F(ComponentExtensionsTest, HostPlacesChildrenAtItsOrigin) {
    engine::GameObject& host = GetWorld().CreateObject("host");
    struct Host : engine::Component {
        std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<Host>(*this); }
    };
    Host& component = host.AddComponent<Host>();
    engine::GameObject& child = GetWorld().CreateObject("child");
    // Values away from the defaults, so that the reset of position and scale shows.
    child.GetTransform().SetLocalPosition({5, 5, 5});
    child.GetTransform().SetLocalScale({3, 3, 3});
    Dozered::ComponentHostExtensions::MakeTransformChild(component, child.GetTransform());
    EXPECT_EQ(child.Parent(), &host);
    EXPECT_EQ(child.GetTransform().LocalPosition(), (engine::Vector3{}));
    EXPECT_EQ(child.GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));

    // Scales the source after the first check, so the copy's scale of 1 below must come from a
    // reset and not from the component it was copied from.
    host.GetTransform().SetLocalScale({2, 2, 2});
    Host* copy = Dozered::ComponentHostExtensions::CreateInstance(component, &child.GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Object()->Parent(), &child);
    EXPECT_EQ(copy->GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
    Dozered::ComponentHostExtensions::Rename(*copy, "renamed");
    EXPECT_EQ(copy->Object()->Name(), "renamed");
}

}  // namespace
