#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/model/ShopConfig.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "shop/ui/shop/ShopCarousel.h"
#include "shop/ui/shop/ShopWindow.h"
#include "tests/shop/ui/ShopWindowWorld.h"
#include "ui/common/NestedScrollView.h"

namespace {

using namespace shopuitest;

// The shop window as the game opens it, dragged on its carousel by a pointer.
class ShopCarouselScrollTest : public ShopWindowWorld {
protected:
    Dozered::Shop::UI::ShopWindow* Open() {
        auto shop = std::make_shared<Dozered::Core::Config::ShopConfig>();
        shop->Carousel = std::make_shared<Dozered::Core::Config::CarouselInfo>();
        shop->Carousel->SlideDuration = QF::Utils::TimeDelta::FromSec(600);
        for (const char* name : {"freebie", "tapjoy"}) {
            Dozered::Core::Config::CarouselSlideInfo slide;
            slide.Name = name;
            shop->Carousel->Slides.push_back(slide);
        }
        served.configs["ShopConfig"] = shop;
        StartShop("", false);
        auto* window = OpenShop();
        Step(30);
        return window;
    }
    engine::input::HeadlessInputBackend& Input() { return *engine::input::InputSystem::Current().Headless(); }
    // Down at the point, moved in ten frames, up at the end.
    void DragBy(engine::Vector2 from, engine::Vector2 by) {
        Input().Press(from);
        Step();
        for (int i = 1; i <= 10; ++i) {
            Input().Move(from + by * (static_cast<float>(i) / 10));
            Step();
        }
        Input().Release(from + by);
        Step();
    }
};

TEST_F(ShopCarouselScrollTest, AnUpwardDragOnTheCarouselScrollsTheListAndASidewaysOneTurnsItsPage) {
    auto* shop = Open();
    ASSERT_NE(shop, nullptr);
    auto* pages = shop->ShopCarousel->PageView.Get();
    ASSERT_NE(pages, nullptr);
    // Two plain pages of its own in place of the slides, which this world gives nothing to show.
    shop->ShopCarousel->Object()->SetActive(true);
    for (const char* name : {"page_a", "page_b"}) {
        auto& page = GetWorld().CreateObject(name);
        auto& rect = page.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        page.AddComponent<engine::ui::Image>().SetRaycastTarget(true);
        pages->AddPage(page);
    }
    pages->UpdateLayout();
    Step(2);
    ASSERT_TRUE(pages->Object()->ActiveInHierarchy());
    ASSERT_GE(pages->PageCount(), 2);
    auto* nested = pages->NestedScroll.Get();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->Object(), pages->Object());
    auto* list = shop->ScrollView.Get();
    ASSERT_NE(list, nullptr);
    const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*pages->Object()->GetComponent<engine::RectTransform>());
    const engine::Vector2 middle{box.x + box.width / 2, box.y + box.height / 2};
    ASSERT_NE(engine::input::InputSystem::Current().RaycastHit(middle), nullptr);

    const auto centre = [&] {
        const engine::Rect box = engine::ui::CanvasSystem::ScreenRect(*pages->Object()->GetComponent<engine::RectTransform>());
        return engine::Vector2{box.x + box.width / 2, box.y + box.height / 2};
    };
    const float top = list->VerticalNormalizedPosition();

    // Sideways: the next page, the list where it was.
    const int page = pages->CurrentPage();
    DragBy(middle, {-300, 10});
    Step(30);
    EXPECT_EQ(pages->CurrentPage(), page + 1);
    EXPECT_NEAR(list->VerticalNormalizedPosition(), top, 1e-4);

    // A wheel turned over the carousel scrolls the list down.
    Input().Scroll(centre(), {0, -1});
    Step(30);
    const float wheeled = list->VerticalNormalizedPosition();
    EXPECT_LT(wheeled, top - 0.001f);

    // Up: the list shows what is further down; the carousel stays on its page.
    DragBy(centre(), {0, 300});
    Step(60);
    EXPECT_LT(list->VerticalNormalizedPosition(), wheeled - 0.01f);
    EXPECT_EQ(pages->CurrentPage(), page + 1);
    EXPECT_FALSE(nested->RoutesToParent());
}

}  // namespace
