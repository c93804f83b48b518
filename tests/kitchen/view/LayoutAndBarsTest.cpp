/*
 * Tests the adapters that fit the kitchen UI to phone, tablet or desktop, plus the next-level
 * label and the top bar. The layout tests build small object trees in the fixture's world, apply
 * an adapter with a mobile flag, then read back rectangles, active flags or scaler values. Several
 * tests walk a table of cases, and where rows reuse the same objects the result of one row is the
 * starting state of the next. Callbacks that count calls capture locals by reference, so they are
 * detached before those locals go out of scope.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/bundles/Asset.h"
#include "kitchen/view/bars/KitchenBars.h"
#include "kitchen/view/layout/DesktopAdapters.h"
#include "tests/foundation/LogCapture.h"
#include "tests/kitchen/view/HudFixture.h"
#include "util/wrappers/ButtonWrapper.h"

namespace layouttest {
namespace {

using namespace Dozered::Kitchen::UI::DesktopAdapter;
using Dozered::Kitchen::View::Bars::KitchenTopUI;
using Dozered::Kitchen::View::Bars::NextLevelButton;
using EntryType = CanvasScalerDesktopAdapter::EntryType;

class LayoutTest : public testkit::EngineFixture {
protected:
    // The world creates the object and callers get a reference to it. The RectTransform is added
    // up front because several tests fetch it straight from the object without a null check.
    engine::GameObject& Make(const std::string& name) {
        auto& object = GetWorld().CreateObject(name);
        object.AddComponent<engine::RectTransform>();
        return object;
    }
    // The identity is set before the engine is recreated, so the new engine starts with the
    // requested platform. Call this before Make, so that the objects under test are created after
    // the restart.
    void RunAs(engine::RuntimePlatform platform) {
        engine::RuntimeIdentity identity;
        identity.platform = platform;
        UseIdentity(identity);
        RecreateEngine();
    }
};

TEST_F(LayoutTest, TheScreenChoosesThePhoneTabletOrDesktopScaling) {
    struct Case {
        int width, height;
        bool mobile;
        EntryType type;
        engine::Vector2 reference;
        float match;
    };
    // Tablet scale 0.7 marks the tablet's match weight.
    for (const Case& c : {Case{1080, 2400, true, EntryType::Phone, {1536, 3326}, 0},
                          Case{1536, 2048, true, EntryType::Tablet, {1536, 3326}, 0.7f},
                          Case{1536, 3326, true, EntryType::Phone, {1536, 3326}, 0},
                          Case{1920, 1080, false, EntryType::Desktop, {3840, 2160}, 1}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetResolution(c.width, c.height);
        EXPECT_EQ(CanvasScalerDesktopAdapter::EntryTypeFor(c.mobile, CanvasScalerDesktopAdapter::CurrentAspect()), c.type);
        // A fresh object for each row keeps the scaler values written for the previous row out of
        // this one.
        auto& object = Make("Canvas");
        auto& scaler = object.AddComponent<engine::ui::CanvasScaler>();
        auto& adapter = object.AddComponent<CanvasScalerDesktopAdapter>();
        adapter.Scaler = scaler.HandleAs<engine::ui::CanvasScaler>();
        // Set for every row, yet only the tablet row expects 0.7; the phone rows must still give 0
        // and the desktop row 1.
        adapter.TabletScale = 0.7f;
        adapter.ApplyAdapter(c.mobile);
        EXPECT_EQ(scaler.ReferenceResolution(), c.reference);
        EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), c.match);
    }
}

TEST_F(LayoutTest, AGroupShowsTheObjectsOfItsVariantAndPlacesTheRest) {
    auto& root = Make("Adapters");
    auto& group = root.AddComponent<DesktopAdapterGroup>();
    auto& mobileBar = Make("MobileBar");
    auto& desktopBar = Make("DesktopBar");
    auto& selectorObject = Make("Selector");
    selectorObject.SetParent(&root);
    auto& selector = selectorObject.AddComponent<DesktopAdapterSceneObjectSelector>();
    // Entries are keyed by the mobile flag: true lists the objects for mobile, false those for
    // desktop. Applying one variant must also hide the objects of the other, which is why both
    // bars are checked after each call.
    selector.SelectorEntries = {{true, {mobileBar.GetHandle()}}, {false, {desktopBar.GetHandle()}}};
    auto& area = Make("PlayArea");
    auto& rectObject = Make("Rect");
    rectObject.SetParent(&root);
    auto& rect = rectObject.AddComponent<DesktopAdapterGameplayRect>();
    rect.PlayArea = area.GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
    rect.DesktopPlayAreaSize = {1200, 900};
    // The search runs after the selector and the rect have been parented to the root. It must find
    // exactly those two; the bars and the play area stay outside the tree and are reached only
    // through handles.
    group.FindAllSubAdapters();
    ASSERT_EQ(group.SubAdapters.size(), 2u);

    group.ApplyAdapter(false);
    EXPECT_FALSE(mobileBar.ActiveSelf());
    EXPECT_TRUE(desktopBar.ActiveSelf());
    auto* playArea = area.GetComponent<engine::RectTransform>();
    // With the minimum anchor at the centre, the size delta is expected to hold the configured
    // 1200x900.
    EXPECT_EQ(playArea->SizeDelta(), (engine::Vector2{1200, 900}));
    EXPECT_EQ(playArea->AnchorMin(), (engine::Vector2{0.5f, 0.5f}));

    // Switching back on the same objects shows that the desktop values are replaced: the maximum
    // anchor goes to (1, 1) and the size delta to zero, so no trace of 1200x900 remains.
    group.ApplyAdapter(true);
    EXPECT_TRUE(mobileBar.ActiveSelf());
    EXPECT_FALSE(desktopBar.ActiveSelf());
    EXPECT_EQ(playArea->AnchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(playArea->SizeDelta(), (engine::Vector2{0, 0}));
}

TEST_F(LayoutTest, AStretchedAdapterWithoutTheVariantsEntryLogsAndKeepsTheRectangle) {
    auto& object = Make("Banner");
    auto& adapter = object.AddComponent<StretchedPositionDesktopAdapter>();
    adapter.Target = object.GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
    // Only the mobile variant has an entry, with a minimum offset of (10, 20) and a maximum of
    // (-10, -20). The desktop call further down therefore finds nothing to apply.
    adapter.Entries = {{true, {10, 20}, {-10, -20}}};
    adapter.ApplyAdapter(true);
    EXPECT_EQ(object.GetComponent<engine::RectTransform>()->OffsetMin(), (engine::Vector2{10, 20}));
    testlog::LogCapture log;
    adapter.ApplyAdapter(false);
    EXPECT_TRUE(log.Contains("Can't find entry in desktop adapter on GO: Banner. Is mobile: False"));
    // Still the mobile offset: a failed lookup leaves the rectangle alone instead of resetting it.
    EXPECT_EQ(object.GetComponent<engine::RectTransform>()->OffsetMin(), (engine::Vector2{10, 20}));
}

TEST_F(LayoutTest, TheExitButtonShowsOnlyOnTheDesktopAndGoesBack) {
    struct Case {
        engine::RuntimePlatform platform;
        bool shown;
    };
    for (const Case& c : {Case{engine::RuntimePlatform::Android, false}, Case{engine::RuntimePlatform::IPhonePlayer, false},
                          Case{engine::RuntimePlatform::Desktop, true}}) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        RunAs(c.platform);
        int backs = 0;
        // The hook is reached through the class, not an instance, and captures this iteration's
        // counter by reference. It is cleared at the end of the loop body, before the counter
        // dies; EXPECT failures do not return early, so that line is still reached.
        DesktopExitGameButton::ForceGoBack() = [&] { ++backs; };
        auto& object = Make("Exit");
        object.AddComponent<engine::ui::Button>();
        auto& wrapper = object.AddComponent<Dozered::Utils::ComponentWrappers::ButtonWrapper>();
        wrapper.PlayOnClickSound = false;
        object.AddComponent<DesktopExitGameButton>().Wrapper =
            wrapper.HandleAs<Dozered::Utils::ComponentWrappers::ButtonWrapper>();
        // Visibility is read only after stepping the engine, not straight after the component is
        // added.
        Step(2);
        EXPECT_EQ(object.ActiveSelf(), c.shown);
        // The click is sent on the mobile platforms too, where the object is inactive, and one
        // call back is expected there as well. The platform decides visibility, not whether the
        // click is handled.
        object.GetComponent<engine::ui::Button>()->Click();
        EXPECT_EQ(backs, 1);
        DesktopExitGameButton::ForceGoBack() = {};
    }
}

TEST(NextLevelButtonTest, ThePlayButtonNamesTheNextLevelOrThePrestigeRound) {
    struct Case {
        bool prestige, allDone;
        int32_t round, prestigeLevels, levels;
        const char* format;
        const char* argument;
    };
    // The number shown is the completed count plus one: 4 prestige levels give 5, and 6 levels
    // give 7. The Roman numeral is the round, so round 3 gives "III - 5", while round 1 drops the
    // numeral and gives "5". When all is done in prestige, the next round is named: round 2 gives
    // "III". Outside prestige, allDone switches to the prestige format.
    for (const Case& c : {Case{true, false, 3, 4, 0, NextLevelButton::PrestigeLevelNameFormatId, "III - 5"},
                          Case{true, false, 1, 4, 0, NextLevelButton::PrestigeLevelNameFormatId, "5"},
                          Case{true, true, 2, 0, 0, NextLevelButton::PrestigeLevelNameFormatId, "III"},
                          Case{false, true, 0, 0, 60, NextLevelButton::PrestigeLevelNameFormatId, ""},
                          Case{false, false, 0, 0, 6, NextLevelButton::TextId, "7"}}) {
        const auto label = NextLevelButton::LabelFor(c.prestige, c.allDone, c.round, c.prestigeLevels, c.levels);
        EXPECT_EQ(label.FormatId, c.format);
        EXPECT_EQ(label.Argument, c.argument);
    }
}

class TopBarTest : public hudtest::HudFixture {};

TEST_F(TopBarTest, WithoutALevelManagerTheTopBarLogsAndAnnouncesNoCoinTarget) {
    Start();
    int targets = 0;
    // Counts announcements in a local captured by reference, so the action is unsubscribed before
    // the test returns.
    QF::Events::Action<Dozered::Events::CoinsTargetSet> onTarget{[&](const Dozered::Events::CoinsTargetSet&) { ++targets; }};
    QF::Events::EventManager::Subscribe<Dozered::Events::CoinsTargetSet>(this, onTarget);
    auto& object = GetWorld().CreateObject("TopBar");
    object.AddComponent<engine::RectTransform>();
    auto& bar = object.AddComponent<KitchenTopUI>();
    bar.SoftCoinsPlace = object.GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
    testlog::LogCapture log;
    // No level manager is set up in this test, so Init must take its error path: the message is
    // logged and the counter stays at 0.
    bar.Init();
    EXPECT_TRUE(log.Contains(KitchenTopUI::NoLevelManagerError));
    EXPECT_EQ(targets, 0);
    QF::Events::EventManager::Unsubscribe<Dozered::Events::CoinsTargetSet>(onTarget);
}

// The frame's images take the chosen set's pictures; a picture the set lacks
// (one not loaded) leaves its image as it was rather than blank.
TEST_F(TopBarTest, TheFrameReplacerPutsTheChosenSetAndKeepsWhatASetLacks) {
    using Replacer = Dozered::Kitchen::View::Bars::TopUIBackgroundSpriteReplacer;
    // The sprites carry no image bytes, since the checks compare names only.
    const auto sprite = [](const char* name) { return std::make_shared<engine::Sprite>(name, "png", std::vector<uint8_t>{}); };
    auto& object = GetWorld().CreateObject("Frame");
    const auto image = [&](const char* name) {
        auto& child = GetWorld().CreateObject(name);
        child.SetParent(&object);
        return child.AddComponent<engine::ui::Image>().HandleAs<engine::ui::Image>();
    };
    auto& replacer = object.AddComponent<Replacer>();
    replacer.LeftCornerImage = image("Left");
    replacer.RightCornerImage = image("Right");
    replacer.StraightLineImages = {image("Line")};
    replacer.BumpsImages = {image("Bump")};
    const auto drawn = sprite("drawn");
    // All four images start with the same picture, so reading "drawn" after Init means that image
    // was not touched.
    for (auto* target : {replacer.LeftCornerImage.Get(), replacer.RightCornerImage.Get(), replacer.StraightLineImages[0].Get(),
                         replacer.BumpsImages[0].Get()})
        target->SetSprite(drawn);
    // Each set has one gap: the default lacks the bump, the other lacks the right corner.
    replacer.DefaultSpriteSet = {sprite("left"), sprite("right"), sprite("line"), nullptr};
    replacer.OrlaneSpriteSet = Replacer::SpriteSet{sprite("orlane left"), nullptr, sprite("orlane line"), sprite("orlane bump")};

    // Row order matters because the images carry over. Row one leaves the bump at "drawn". Row two
    // fills it but keeps "right" from row one. Row three restores the other three pictures, while
    // the bump stays "orlane bump" because the default set has none to replace it.
    const struct {
        bool orlane;
        const char *left, *right, *line, *bump;
    } table[] = {
        {false, "left", "right", "line", "drawn"},
        {true, "orlane left", "right", "orlane line", "orlane bump"},
        {false, "left", "right", "line", "orlane bump"},
    };
    for (const auto& row : table) {
        replacer.Init(row.orlane);
        EXPECT_EQ(replacer.LeftCornerImage->GetSprite()->Name(), row.left);
        EXPECT_EQ(replacer.RightCornerImage->GetSprite()->Name(), row.right);
        EXPECT_EQ(replacer.StraightLineImages[0]->GetSprite()->Name(), row.line);
        EXPECT_EQ(replacer.BumpsImages[0]->GetSprite()->Name(), row.bump);
    }
    // Without a special set the special mode keeps the default one.
    replacer.OrlaneSpriteSet.reset();
    replacer.SetOrlaneView();
    EXPECT_EQ(replacer.LeftCornerImage->GetSprite()->Name(), "left");
}

}  // namespace
}  // namespace layouttest
