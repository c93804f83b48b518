#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/controller/TemplatesController.h"
#include "engine/bundles/Asset.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Text.h"
#include "meta/hud/ArcheologyEventButton.h"
#include "meta/hud/CakeSeriesButton.h"
#include "meta/hud/PrestigeCurrencyUI.h"
#include "meta/hud/SaleIconGroup.h"
#include "meta/ui/MetaSceneView.h"
#include "ui/windows/WindowParts.h"
#include "tests/kitchen/windows/BuiltInTexts.h"
#include "tests/meta/MetaScreenFixture.h"
#include "tests/ui/BuiltInArt.h"
#include "tests/ui/LayoutFaults.h"
#include "kitchen/view/layout/DesktopAdapters.h"

// The meta screen laid out on a landscape screen, 1280 x 720 and 800 x 720, with the pictures the
// build drew: the restaurant's name stands on its plaque, clear of the play button, and no label of
// the right column's buttons lies over another or partly over a picture, nor is cut short.
namespace metatest {
namespace {

class MetaSceneLayoutTest : public MetaScreenFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MetaScreenFixture::SetUp();
        const auto sprites = layouttest::BuiltInArt(std::filesystem::path(HM_BUILTIN_ART_DIR) / "common_windows");
        ASSERT_FALSE(sprites.empty()) << "the build drew no pictures into " << HM_BUILTIN_ART_DIR;
        State().Require<::Dozered::Core::Controller::TemplatesController>().AddAssetsToCache(sprites);
        GetWorld().CreateObject("Camera").AddComponent<engine::Camera>();
    }
    void TearDown() override {
        english.reset();
        MetaScreenFixture::TearDown();
        engine::Screen::SetResolution(1080, 1920);
        engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    }
    static engine::GameObject* Find(engine::GameObject& root, const std::string& name) {
        if (root.Name() == name) return &root;
        for (const auto& child : root.Children())
            if (auto* found = Find(*child, name)) return found;
        return nullptr;
    }
    static layouttest::Box ScreenBox(const engine::GameObject& object) {
        const engine::Rect r = engine::ui::CanvasSystem::ScreenRect(*object.GetComponent<engine::RectTransform>());
        return {r.x, r.y, r.x + r.width, r.y + r.height};
    }
    // The pizzeria's meta screen read in English on a landscape screen of that width.
    Dozered::Meta::UI::MetaSceneView& OpenInEnglish(int width) {
        english.emplace("English");
        engine::Screen::SetResolution(width, 720);
        engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
        return OpenScene(Dozered::Common::LevelId("Bellissimo", 1, Dozered::Common::LevelHandlerType::Normal));
    }

    // What the object itself drew in the last frame: its text's glyphs, or its back.
    static layouttest::Box Drawn(const engine::GameObject& object, bool text) {
        layouttest::Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const auto* item : engine::render::RenderSystem::Current().LastFrame().Sorted()) {
            if (item->object.Get() != &object || (item->kind == layouttest::DrawItem::Kind::Mesh) != text) continue;
            const layouttest::Box covered = layouttest::Covered(*item);
            box = {std::min(box.left, covered.left), std::min(box.top, covered.top), std::max(box.right, covered.right),
                   std::max(box.bottom, covered.bottom)};
        }
        return box;
    }

    std::optional<kitchenwindowstest::BuiltInTexts> english;
};

TEST_P(MetaSceneLayoutTest, TheRightColumnsLabelsKeepClear) {
    {
        auto& view = OpenInEnglish(GetParam());
        ASSERT_TRUE(english->Loaded());
        auto& root = *view.Object();
        // Every button the right column may hold shows, a sale among them.
        auto* group = root.GetComponentInChildren<Dozered::Meta::Hud::SaleIconGroup>(true);
        ASSERT_TRUE(group);
        group->ShopIcon->SetActive(true);
        group->NoAdsIcon->SetActive(true);
        auto* sale = group->SaleIcons.front().Get();
        sale->Object()->SetActive(true);
        sale->Title->SetText("Coin sale");
        // The timer as the icon writes it, at its longest English reading.
        sale->Timer->SetText(Dozered::Common::UI::Parts::TranslateFormat("Windows.StarterPackWindow.TimerText", {"1 d 23 h"}));
        ASSERT_EQ(sale->Timer->GetText(), "Ends in 1 d 23 h");
        if (auto* cake = root.GetComponentInChildren<Dozered::Meta::Hud::CakeSeriesButton>(true)) {
            cake->Object()->SetActive(true);
            cake->BonusMark->SetActive(true);
        }
        if (auto* dig = root.GetComponentInChildren<Dozered::Meta::Hud::ArcheologyEventButton>(true)) dig->Object()->SetActive(true);
        Step(10);

        auto* column = Find(root, "IconColumn");
        auto* page = Find(root, "MainScreen");
        ASSERT_TRUE(column && page);
        std::string all;
        for (const auto& fault : layouttest::Faults(*column, "right column", false)) all += fault + "\n";
        for (const auto& fault : layouttest::Faults(*page, "main page", false)) all += fault + "\n";
        EXPECT_EQ(all, "");
        // The sale's title and timer stand inside its icon, clear of its edges.
        const layouttest::Box icon = Drawn(*sale->Object(), false);
        ASSERT_FALSE(icon.Empty());
        const float perUnit = icon.Width() / 120.0f;  // the icon is 120 units wide
        for (const engine::GameObject* label : {sale->Title->Object(), sale->Timer->Object()}) {
            const layouttest::Box glyphs = Drawn(*label, true);
            ASSERT_FALSE(glyphs.Empty()) << label->Name();
            EXPECT_GE((icon.right - glyphs.right) / perUnit, 4.0f) << label->Name();
            EXPECT_GE((glyphs.left - icon.left) / perUnit, 4.0f) << label->Name();
            EXPECT_GE((glyphs.top - icon.top) / perUnit, 4.0f) << label->Name();
            EXPECT_GE((icon.bottom - glyphs.bottom) / perUnit, 4.0f) << label->Name();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenWidths, MetaSceneLayoutTest, ::testing::Values(1280, 800));

}  // namespace
}  // namespace metatest

namespace metatest {
namespace {

// The top strip at a narrow, the reference and a wide window, with the prestige
// counter hidden and shown: every entry stands whole within the window's width and
// clear of every other, and no text of the strip lies over another or over a
// picture of another entry, nor is cut short.
class MetaTopBarLayoutTest : public MetaSceneLayoutTest {};

TEST_P(MetaTopBarLayoutTest, NoEntryOfTheTopStripLiesOverAnother) {
    const int width = GetParam();
    auto& view = OpenInEnglish(width);
    ASSERT_TRUE(english->Loaded());
    auto* top = Find(*view.Object(), "TopBar");
    ASSERT_TRUE(top && view.Prestige);
    // The longest of the names the game gives a new player keeps its room.
    auto* name = Find(*top, "Name");
    ASSERT_TRUE(name && name->GetComponent<engine::ui::Text>());
    name->GetComponent<engine::ui::Text>()->SetText("Gentle Sous-chef");
    for (const bool prestige : {false, true}) {
        SCOPED_TRACE(prestige ? "with the prestige counter" : "without the prestige counter");
        view.Prestige.Get()->Object()->SetActive(prestige);
        Step(3);
        std::vector<std::pair<std::string, layouttest::Box>> entries;
        for (const auto& child : top->Children())
            if (child->ActiveInHierarchy()) entries.emplace_back(child->Name(), ScreenBox(*child));
        ASSERT_EQ(entries.size(), prestige ? 5u : 4u);
        for (size_t i = 0; i < entries.size(); ++i) {
            const auto& [name, box] = entries[i];
            EXPECT_GE(box.left, -0.5f) << name << " leaves the window";
            EXPECT_LE(box.right, width + 0.5f) << name << " leaves the window";
            for (size_t j = i + 1; j < entries.size(); ++j)
                EXPECT_TRUE(layouttest::Meet(box, entries[j].second).Empty()) << name << " meets " << entries[j].first;
        }
        std::string all;
        for (const auto& fault : layouttest::Faults(*top, "top strip", width == 1280)) all += fault + "\n";
        EXPECT_EQ(all, "");
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenWidths, MetaTopBarLayoutTest, ::testing::Values(800, 1280, 2560));

}  // namespace
}  // namespace metatest

namespace metatest {
namespace {

// The pager on a window twice as wide as the reference, laid out as the scene's starter lays it out
// for the platform in the frame the scene is built: on a phone the main page spans the window, on desktop it keeps to the reference
// width in the middle; the upgrades page waits beyond the window's right edge on both.
class MetaPagerLayoutTest : public MetaSceneLayoutTest {};

TEST_F(MetaPagerLayoutTest, ThePlatformsLayoutPlacesTheMainPageAndKeepsTheNextOneOutOfView) {
    struct Case {
        engine::RuntimePlatform platform;
        float left, right;
    };
    for (const Case& c : {Case{engine::RuntimePlatform::Android, 0, 2560}, Case{engine::RuntimePlatform::Desktop, 640, 1920}}) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        TearDown();
        engine::RuntimeIdentity identity;
        identity.platform = c.platform;
        UseIdentity(identity);
        SetUp();
        english.emplace("English");
        engine::Screen::SetResolution(2560, 720);
        engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
        auto* shown = &OpenScene(Dozered::Common::LevelId("Bellissimo", 1, Dozered::Common::LevelHandlerType::Normal), true);
        Step(30);
        auto* main = Find(*shown->Object(), "MainScreen");
        auto* upgrades = Find(*shown->Object(), "UpgradesScreen");
        ASSERT_TRUE(main && upgrades);
        const auto page = ScreenBox(*main);
        EXPECT_NEAR(page.left, c.left, 1);
        EXPECT_NEAR(page.right, c.right, 1);
        EXPECT_GE(ScreenBox(*upgrades).left, 2560 - 1) << "the next page is out of view";
    }
}

}  // namespace
}  // namespace metatest
