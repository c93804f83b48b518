/*
 * Tests how a group hands a difficulty grade to its views and how each kind of view applies the
 * variant for that grade, or a zero look when it has none. Targets and variants are wired first;
 * the views then reach the group through FindDifficultyGradeViews or are put into its list by
 * hand. The group can be set up from a grade or from a level pointer, where a null level counts as
 * Normal. The two ways part when a view throws: the grade call goes on, the level call lets the
 * exception out.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kitchen/windows/grade/DifficultyGradeViews.h"
#include "kitchen/windows/grade/DifficultyGradeViewsGroup.h"
#include "tests/support/EngineFixture.h"

namespace gradetest {
namespace {

using Dozered::Common::DifficultyGrade;
namespace W = Dozered::Kitchen::Windows;

// A view that fails for every grade.
class BrokenView : public W::BaseDifficultyGradeView {
public:
    // Declaring this overload hides the base class's other Setup overloads, so the
    // using-declaration after it makes them visible again.
    void Setup(DifficultyGrade) override { throw std::runtime_error("broken"); }
    using BaseDifficultyGradeView::Setup;
};

class GradeViewsTest : public testkit::EngineFixture {
protected:
    engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr) {
        auto& object = GetWorld().CreateObject(name);
        if (parent) object.SetParent(parent);
        object.AddComponent<engine::RectTransform>();
        return object;
    }
};

TEST_F(GradeViewsTest, AGradeWithoutAVariantGetsTheAllZeroLook) {
    auto& window = Make("Window");
    auto& group = window.AddComponent<W::DifficultyGradeViewsGroup>();

    auto& badge = Make("Badge", &window);
    auto& image = badge.AddComponent<engine::ui::Image>();
    auto& sprite = badge.AddComponent<W::DifficultyGradeView>();
    sprite.Image = image.HandleAs<engine::ui::Image>();
    auto hard = std::make_shared<engine::Sprite>("Hard", "png", std::vector<uint8_t>{});
    // Only Hard has a sprite, so the same badge serves for both the match and the fallback.
    sprite.Variants = {{DifficultyGrade::Hard, hard}};

    auto& caption = Make("Caption", &window);
    auto& object = window.AddComponent<W::DifficultyGradeObjectView>();
    object.Target = caption.GetHandle();
    // This is the one view with a SuperHard variant, which lets the last check tell it from the
    // views that fall back.
    object.Variants = {{DifficultyGrade::Hard, true}, {DifficultyGrade::SuperHard, true}};

    auto& block = Make("Block", &window);
    block.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 0});  // placed once, as a canvas does
    auto& offset = block.AddComponent<W::DifficultyGradeOffsetView>();
    offset.Transform = block.GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
    offset.Variants = {{DifficultyGrade::Hard, {5, 7}}};
    auto& size = block.AddComponent<W::DifficultyGradeSizeView>();
    // Both views on the block drive the same transform, one its position and the other its size,
    // so neither may overwrite what the other has set.
    size.Transform = offset.Transform;
    size.Variants = {{DifficultyGrade::Hard, {300, 40}}};

    auto& title = Make("Title", &window);
    auto& text = title.AddComponent<engine::ui::Text>();
    auto& colour = title.AddComponent<W::DifficultyGradeColorTextView>();
    colour.Text = text.HandleAs<engine::ui::Text>();
    colour.Variants = {{DifficultyGrade::Hard, {{1, 0, 0, 1}, {0, 10}}}};

    auto& effect = Make("Effect", &window);
    auto& animation = effect.AddComponent<W::DifficultyGradeAnimationView>();
    animation.Variants = {{DifficultyGrade::Hard, {"hard", "idle"}}};

    group.FindDifficultyGradeViews();
    // The search covers the window's own object view and those on its children: badge, block with
    // two, title and effect, six in all.
    EXPECT_EQ(group.Views.size(), 6u);

    group.Setup(DifficultyGrade::Hard);
    EXPECT_EQ(image.GetSprite(), hard);
    EXPECT_TRUE(image.Enabled());
    EXPECT_TRUE(caption.ActiveSelf());
    EXPECT_FLOAT_EQ(block.GetTransform().LocalPosition().x, 5);
    EXPECT_FLOAT_EQ(block.GetComponent<engine::RectTransform>()->SizeDelta().x, 300);
    EXPECT_FLOAT_EQ(text.GetColor().r, 1);
    EXPECT_TRUE(effect.ActiveSelf());

    // No level: the Normal looks, which have no variant here.
    group.Setup(static_cast<const Dozered::Core::Config::LevelInfo*>(nullptr));
    // Each view has to undo its Hard look here. A view that simply ignored an unknown grade would
    // keep the old sprite, offset, size and colour.
    EXPECT_EQ(image.GetSprite(), nullptr);
    EXPECT_FALSE(image.Enabled());
    EXPECT_FALSE(caption.ActiveSelf());
    EXPECT_EQ(block.GetTransform().LocalPosition().x, 0);
    EXPECT_EQ(block.GetTransform().LocalPosition().y, 0);
    EXPECT_EQ(block.GetComponent<engine::RectTransform>()->SizeDelta().x, 0);
    // The fallback colour is all zero, alpha included, so the text turns fully transparent rather
    // than black.
    EXPECT_EQ(text.GetColor().a, 0);
    EXPECT_FALSE(effect.ActiveSelf());

    // A level's own grade.
    Dozered::Core::Config::LevelInfo level;
    level.DifficultyGrade = DifficultyGrade::SuperHard;
    group.Setup(&level);
    EXPECT_TRUE(caption.ActiveSelf());
    // The badge has no SuperHard variant and stays without a sprite; it does not borrow the Hard
    // one.
    EXPECT_EQ(image.GetSprite(), nullptr);
}

TEST_F(GradeViewsTest, TheColourTextOffsetDoesNotAddUp) {
    auto& title = Make("Title");
    // A starting position other than zero shows that the offset is added to it and does not
    // replace it.
    title.GetComponent<engine::RectTransform>()->SetAnchoredPosition({3, 4});
    auto& text = title.AddComponent<engine::ui::Text>();
    auto& colour = title.AddComponent<W::DifficultyGradeColorTextView>();
    colour.Text = text.HandleAs<engine::ui::Text>();
    colour.Variants = {{DifficultyGrade::Hard, {{1, 1, 1, 1}, {0, 10}}}};
    for (int i = 0; i < 3; ++i) {
        colour.Setup(DifficultyGrade::Hard);
        // The offset is counted from the starting position each time: 4 + 10 = 14 on every pass.
        // Counting from the current position would give 24 and then 34.
        EXPECT_FLOAT_EQ(title.GetComponent<engine::RectTransform>()->AnchoredPosition().y, 14) << i;
    }
    colour.Setup(DifficultyGrade::Normal);
    // Normal has no variant, so the offset is zero and the title returns to its starting height of
    // 4.
    EXPECT_FLOAT_EQ(title.GetComponent<engine::RectTransform>()->AnchoredPosition().y, 4);
}

TEST_F(GradeViewsTest, AFailingViewIsSkippedByGradeAndStopsTheLevelSetUp) {
    auto& window = Make("Window");
    auto& group = window.AddComponent<W::DifficultyGradeViewsGroup>();
    auto& broken = window.AddComponent<BrokenView>();
    auto& caption = Make("Caption", &window);
    auto& object = window.AddComponent<W::DifficultyGradeObjectView>();
    object.Target = caption.GetHandle();
    object.Variants = {{DifficultyGrade::Normal, false}, {DifficultyGrade::Hard, true}};
    // The failing view comes first, so the object view behind it is reached only if the group
    // carries on after the exception.
    group.Views = {broken.HandleAs<W::BaseDifficultyGradeView>(), object.HandleAs<W::BaseDifficultyGradeView>()};

    group.Setup(DifficultyGrade::Hard);
    EXPECT_TRUE(caption.ActiveSelf());
    // The null level means Normal, whose variant would switch the caption off. The caption staying
    // active therefore shows that the exception ended the loop before the second view.
    EXPECT_THROW(group.Setup(static_cast<const Dozered::Core::Config::LevelInfo*>(nullptr)), std::runtime_error);
    EXPECT_TRUE(caption.ActiveSelf());
}

}  // namespace
}  // namespace gradetest
