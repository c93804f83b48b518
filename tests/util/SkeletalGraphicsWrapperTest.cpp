/*
 * Checks how the wrapper around a UI skeleton handles fading, culling, playback events and
 * sorting. The fixture nests a skeleton in a window on a canvas, and each test changes the
 * window's group or the wrapper. Where a result depends on per-frame work, a step must come before
 * the check, because colour and drawn items are read from what the last frame left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/EngineFixture.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"

namespace {

using Dozered::Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper;
using engine::anim::BlendMode;
using engine::anim::SkeletonGraphic;
using engine::ui::CanvasGroup;

class SkeletalGraphicsWrapperTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GetWorld().CreateObject("camera").AddComponent<engine::Camera>();
        canvas = &GetWorld().CreateObject("canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        window = &GetWorld().CreateObject("window");
        window->SetParent(canvas);
        window->AddComponent<engine::RectTransform>();
    }

    // A chef's face in the window: a 1 s idle, with or without an additive glow slot.
    SkeletalGraphicsWrapper& Make(bool ignoreParentAlpha = false, bool additive = false) {
        // Each call creates another object under the same name and points graphic at the newest
        // one, so a test that calls this twice must destroy the first object.
        auto& object = GetWorld().CreateObject("chef_face");
        object.SetParent(window);
        object.AddComponent<engine::RectTransform>().SetSizeDelta({200, 200});
        graphic = &object.AddComponent<SkeletonGraphic>();
        auto data = std::make_shared<engine::anim::SkeletonData>();
        data->name = "chef_face";
        data->animations = {{"idle", 1.0f, {}}, {"wink", 0.4f, {}}};
        // The plain variant uses Screen and not Normal, which shows that a special blend mode
        // alone does not turn culling off.
        data->slots = {{"face", BlendMode::Normal}, {"glow", additive ? BlendMode::Additive : BlendMode::Screen}};
        data->defaultMix = 0.2f;
        graphic->SetData(data);
        // The flag is set in scene data before the wrapper is created.
        auto wrapper = std::make_shared<SkeletalGraphicsWrapper>();
        wrapper->IgnoreParentAlphaGroupAlpha = ignoreParentAlpha;
        object.AddComponent(wrapper);
        return *wrapper;
    }
    // Counts items by name in the last rendered frame, so a change is visible here only after a
    // step.
    size_t DrawnItemsOf(const std::string& name) {
        size_t n = 0;
        for (const auto& item : engine::render::RenderSystem::Current().LastFrame().Items()) n += item.name == name;
        return n;
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* window = nullptr;
    SkeletonGraphic* graphic = nullptr;
};

TEST_F(SkeletalGraphicsWrapperTest, AFadingWindowFadesTheSkeletonThroughItsColourOnce) {
    // The group is on the window before the wrapper is created, and the wrapper is expected to
    // find it as its parent group.
    auto& group = window->AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    SkeletalGraphicsWrapper& wrapper = Make();
    CanvasGroup* own = graphic->Object()->GetComponent<CanvasGroup>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(wrapper.ParentAlphaGroup(), &group);
    EXPECT_TRUE(own->IgnoreParentGroups());
    EXPECT_FALSE(own->Interactable());
    // Changed after creation, so the step has to carry the new value into the colour. Applying the
    // group to the mesh as well would fade it to 0.4 * 0.4 = 0.16.
    group.SetAlpha(0.4f);
    Step();
    EXPECT_FLOAT_EQ(graphic->GetColor().a, 0.4f);
    EXPECT_FLOAT_EQ(own->Alpha(), 1.0f);
    // What is drawn is faded once: the group no longer reaches the mesh.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*graphic->Object()), 1.0f);
}

TEST_F(SkeletalGraphicsWrapperTest, IgnoringTheParentGroupKeepsTheSkeletonsOwnAlpha) {
    // If the parent still counted, the alpha would end at 0.8 * 0.4 = 0.32. With the flag set, the
    // wrapper neither tracks this group nor adds one of its own.
    window->AddComponent<CanvasGroup>().SetAlpha(0.4f);
    SkeletalGraphicsWrapper& wrapper = Make(true);
    wrapper.SetAlpha(0.8f);
    Step(3);
    EXPECT_FLOAT_EQ(wrapper.Alpha(), 0.8f);
    EXPECT_EQ(graphic->Object()->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_EQ(wrapper.ParentAlphaGroup(), nullptr);
}

TEST_F(SkeletalGraphicsWrapperTest, TransparentMeshesAreCulledUnlessASlotIsAdditive) {
    struct Case {
        bool additive;
        // Compared only as zero or more than zero, so the 1 does not fix a number of items.
        size_t drawnWhenTransparent;
    };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        SkeletalGraphicsWrapper& wrapper = Make(false, c.additive);
        wrapper.PlayAnimation("idle", true);
        EXPECT_EQ(graphic->CullTransparentMesh(), !c.additive);
        Step();
        // Shows that the skeleton is drawn while opaque; without this, an empty frame later could
        // have another cause than the alpha.
        EXPECT_GT(DrawnItemsOf("chef_face"), 0u);
        wrapper.SetAlpha(0);
        Step();
        EXPECT_EQ(DrawnItemsOf("chef_face") > 0, c.drawnWhenTransparent > 0) << c.additive;
        GetWorld().Destroy(*graphic->Object());
        // The old object has to leave the frame before the next case, since both share the name
        // that is counted.
        Step();
    }
}

TEST_F(SkeletalGraphicsWrapperTest, ItPlaysSortsThroughItsCanvasAndKnowsItsMix) {
    SkeletalGraphicsWrapper& wrapper = Make();
    int completed = 0;
    wrapper.OnCompleteAnimation.Subscribe(nullptr, QF::Events::Action<>([&] { ++completed; }));
    wrapper.PlayAnimation("idle", true);
    Step(150);  // two and a half loops
    // The 1 s loop ends twice in 150 frames, but the wrapper passes on the first completion only.
    EXPECT_EQ(completed, 1);
    wrapper.RewindToTime(-3);
    EXPECT_EQ(wrapper.GetCurrentTime(), 0);
    wrapper.SetupSortingLayer("UI", 7);
    // The skeleton has no canvas of its own: the one found is two levels up, so this sorting
    // change affects the whole canvas.
    EXPECT_EQ(wrapper.Canvas(), canvas->GetComponent<engine::ui::Canvas>());
    EXPECT_EQ(wrapper.Canvas()->SortingLayerName(), "UI");
    EXPECT_EQ(wrapper.Canvas()->SortingOrder(), 7);
    EXPECT_FLOAT_EQ(wrapper.DefaultMixDuration(), 0.2f);
}

}  // namespace
