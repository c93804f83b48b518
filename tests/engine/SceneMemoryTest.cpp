#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/bundles/Asset.h"
#include "engine/core/Memory.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlVideo.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/Label.h"
#include "tests/support/EngineFixture.h"

// What a scene holds goes with it: its objects, and the textures the window
// made of its pictures; text textures are kept by content, a bounded number.
namespace {

// A scene of a camera and `count` sprites of one picture made for the scene,
// whose picture the test can watch.
struct PictureScene {
    std::weak_ptr<engine::Sprite> picture;
    int count = 40;

    void Build(engine::Scene& scene) {
        auto sprite = std::make_shared<engine::Sprite>("tile", "png",
                                                       engine::sdl::EncodePng(16, 16, engine::Color::FromBytes(200, 90, 30)));
        picture = sprite;
        scene.CreateObject("Camera").AddComponent<engine::Camera>().SetOrthographicSize(1.8f);
        for (int i = 0; i < count; ++i) {
            auto& renderer = scene.CreateObject("Tile" + std::to_string(i)).AddComponent<engine::render::SpriteRenderer>();
            renderer.SetSprite(sprite);
            renderer.GetTransform().SetPosition({static_cast<float>(i % 8) * 0.3f - 1.2f, static_cast<float>(i / 8) * 0.3f - 0.7f, 0});
        }
    }
};

class SceneMemoryFixture : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::render::RenderSystem::Current();
        GetEngine().Scenes().Register("Pictures", [this](engine::Scene& scene) { _pictures.Build(scene); });
        GetEngine().Scenes().Register("Empty", [](engine::Scene& scene) { scene.CreateObject("Nothing"); });
    }
    void Load(const std::string& name) {
        auto operation = GetEngine().Scenes().LoadSceneAsync(name);
        ASSERT_TRUE(operation);
        ASSERT_TRUE(RunUntil([&] { return operation->IsDone(); }));
        Step(2);
    }
    size_t Textures() { return engine::render::RenderSystem::Current().Video().TextureCount(); }

    PictureScene _pictures;
};

class SceneMemoryTest : public SceneMemoryFixture {};

// Going back and forth between two scenes leaves as many objects and
// components in memory as the first visit did, and the picture of the scene
// left is freed.
TEST_F(SceneMemoryTest, ASceneChangeReleasesTheScenesObjectsAndPictures) {
    Load("Empty");
    const int64_t objectsBefore = engine::Memory::LiveObjects();
    const size_t componentsBefore = GetWorld().ComponentCount();
    Load("Pictures");
    EXPECT_GE(engine::Memory::LiveObjects(), objectsBefore + _pictures.count);
    EXPECT_FALSE(_pictures.picture.expired());
    for (int round = 0; round < 3; ++round) {
        Load("Empty");
        EXPECT_EQ(engine::Memory::LiveObjects(), objectsBefore) << "round " << round;
        EXPECT_EQ(GetWorld().ComponentCount(), componentsBefore) << "round " << round;
        EXPECT_TRUE(_pictures.picture.expired()) << "round " << round;
        Load("Pictures");
    }
}

// Templates (prefabs) are counted apart from the world's objects: the copies a
// world makes of one are its own objects, and a template lives as long as its holder.
TEST_F(SceneMemoryTest, TemplatesAreCountedApartFromTheObjectsMadeOfThem) {
    const int64_t objects = engine::Memory::LiveObjects();
    const int64_t templates = engine::Memory::LiveTemplateObjects();
    auto prefab = engine::GameObject::CreateTemplate("Prefab");
    EXPECT_EQ(engine::Memory::LiveTemplateObjects(), templates + 1);
    auto& copy = GetWorld().Instantiate(*prefab);
    EXPECT_EQ(engine::Memory::LiveObjects(), objects + 2);
    EXPECT_EQ(engine::Memory::LiveTemplateObjects(), templates + 1);
    GetWorld().Destroy(copy);
    Step();
    prefab.reset();
    EXPECT_EQ(engine::Memory::LiveObjects(), objects);
    EXPECT_EQ(engine::Memory::LiveTemplateObjects(), templates);
}

// The label font's atlas pages stay within their budget however many sizes are
// drawn (a title growing in a tween passes through dozens); a face drawn in
// the last second keeps its pages; a label laid out before its face's pages
// were released draws the same glyphs at the same places once drawn again.
class FontAtlasBudgetTest : public testkit::EngineFixture {};

TEST_F(FontAtlasBudgetTest, PagesStayWithinTheBudgetAndReleasedFacesDrawAgain) {
    auto font = std::make_shared<engine::text::Font>(std::make_shared<engine::text::BoxFont>());
    const size_t page = 256 * 256 * 4;  // the smallest page
    font->SetAtlasBudget(3 * page);
    engine::text::Label label(font);
    label.EditSettings().fontSize = 10;
    label.SetBox(engine::Rect{0, 0, 200, 40});
    label.SetText("abc");
    const auto identity = [](engine::Vector2 p) { return p; };
    const auto first = label.DrawItems({}, identity);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_TRUE(first[0].texture);
    const std::vector<uint32_t> pixels = first[0].texture->Pixels();

    const auto drawSize = [&](int size) {
        engine::text::Label other(font);
        other.EditSettings().fontSize = static_cast<float>(size);
        other.SetBox(engine::Rect{0, 0, 400, 60});
        other.SetText("xyz");
        other.DrawItems({}, identity);
    };
    // Faces drawn in the same frame all keep their pages, over the budget.
    for (int size = 11; size <= 14; ++size) drawSize(size);
    EXPECT_EQ(font->AtlasBytes(), 5 * page);
    // Once the others are cold, drawing a face whose page is there (no page
    // is added) brings the atlas back within the budget.
    Step(61);
    drawSize(14);
    EXPECT_LE(font->AtlasBytes(), 3 * page);
    for (int size = 15; size <= 24; ++size) {
        Step(61);
        drawSize(size);
        EXPECT_LE(font->AtlasBytes(), 3 * page) << "size " << size;
    }
    EXPECT_EQ(font->FaceCount(), 15u);

    Step(61);
    const auto again = label.DrawItems({}, identity);
    ASSERT_EQ(again.size(), 1u);
    ASSERT_TRUE(again[0].texture);
    EXPECT_NE(again[0].texture, first[0].texture);  // the released page's texture is let go
    EXPECT_EQ(again[0].texture->Pixels(), pixels);
    ASSERT_EQ(again[0].vertices.size(), first[0].vertices.size());
    for (size_t i = 0; i < first[0].vertices.size(); ++i) EXPECT_EQ(again[0].vertices[i].uv, first[0].vertices[i].uv);
    EXPECT_LE(font->AtlasBytes(), 3 * page);
}

// The same in a real window (ctest runs these under xvfb-run).
class SdlSceneMemoryTest : public SceneMemoryFixture {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        SceneMemoryFixture::SetUp();
    }
    void Configure(engine::EngineSettings& settings) const override {
        engine::sdl::WindowSettings window;
        window.width = 320;
        window.height = 180;
        window.frameRateCap = 0;
        std::string error;
        auto backends = engine::sdl::OpenWindow(window, &error);
        ASSERT_TRUE(backends) << error;
        settings.backends = std::move(*backends);
    }
};

// The texture of a scene's picture is released with the picture when the
// scene unloads, visit after visit.
TEST_F(SdlSceneMemoryTest, TheTexturesOfAnUnloadedScenesPicturesAreReleased) {
    Load("Empty");
    const size_t texturesBefore = Textures();
    for (int round = 0; round < 3; ++round) {
        Load("Pictures");
        EXPECT_EQ(Textures(), texturesBefore + 1) << "round " << round;
        Load("Empty");
        EXPECT_TRUE(_pictures.picture.expired());
        EXPECT_EQ(Textures(), texturesBefore) << "round " << round;
    }
}

// Texts are cached by content: the same text drawn again frame after frame
// keeps one texture, and a counter that changes every frame keeps no more than
// the bound (the oldest go first).
TEST_F(SdlSceneMemoryTest, TextTexturesAreCachedByContentWithABound) {
    std::string shown = "Ready";
    auto& render = engine::render::RenderSystem::Current();
    const uint64_t overlay = render.AddOverlaySource([&shown](engine::render::DrawList& list) {
        list.BeginPass(engine::render::RenderPass{engine::render::RenderPass::Kind::Overlay, 0, 0,
                                                  engine::Rect{0, 0, 320, 180}, engine::render::ClearFlags::Nothing,
                                                  engine::Color::Clear(), "overlay"});
        engine::render::DrawItem item;
        item.kind = engine::render::DrawItem::Kind::Text;
        item.rect = engine::Rect{10, 10, 200, 30};
        item.color = engine::Color::FromBytes(255, 255, 255);
        item.text = shown;
        list.Submit(std::move(item));
    });
    Step(3);
    const size_t withOneText = Textures();
    Step(30);
    EXPECT_EQ(Textures(), withOneText);
    const size_t bound = engine::sdl::SdlVideo::MaxTextTextures();
    for (size_t frame = 0; frame < bound + 100; ++frame) {
        shown = std::to_string(frame);
        Step();
        ASSERT_LE(Textures(), withOneText - 1 + bound) << "frame " << frame;
    }
    render.RemoveOverlaySource(overlay);
}

}  // namespace
