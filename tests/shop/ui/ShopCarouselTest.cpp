// The shop's carousel of slides in the shop window's world.

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"

#include <memory>
#include <string>
#include <vector>

#include "config/model/ShopConfig.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Image.h"
#include "shop/ui/shop/ShopCarousel.h"
#include "tests/shop/ui/ShopWindowWorld.h"

namespace {

using namespace shopuitest;
using Dozered::Shop::UI::BaseShopCarouselSlide;
using Dozered::Shop::UI::ShopCarousel;
using Dozered::Shop::UI::ShopPageView;
using Dozered::Shop::UI::SlideAttentionView;

// A slide that is always active, named as the test says.
class TestSlide final : public BaseShopCarouselSlide {
public:
    std::string Name;
    // Build clears this for a slide whose flag in its argument is false; the carousel then leaves
    // that slide out of the pages.
    bool Active = true;
    int Inits = 0;
    bool IsActive() const override { return Active; }
    std::string SlideName() const override { return Name; }
    void Init(Dozered::Common::UI::LoadingAnim*, ShopCarousel*) override { ++Inits; }
};

class ShopCarouselTest : public ShopWindowWorld {
protected:
    // A carousel of the three configured slides, each turning after a second.
    ShopCarousel& Build(std::vector<bool> active = {true, true, true}) {
        auto shop = std::make_shared<Dozered::Core::Config::ShopConfig>();
        shop->Carousel = std::make_shared<Dozered::Core::Config::CarouselInfo>();
        // NextPage waits at most 200 for a turn, so a longer duration here may need a higher limit
        // there.
        shop->Carousel->SlideDuration = QF::Utils::TimeDelta::FromSec(1);
        for (const char* name : {"freebie", "tapjoy", "reward_chest"}) {
            Dozered::Core::Config::CarouselSlideInfo slide;
            slide.Name = name;
            shop->Carousel->Slides.push_back(slide);
        }
        served.configs["ShopConfig"] = shop;
        StartShop("", false);
        auto& world = GetWorld();
        auto& root = world.CreateObject("Carousel");
        auto& pages = world.CreateObject("Pages");
        pages.SetParent(&root);
        auto& view = pages.AddComponent<ShopPageView>();
        auto& strip = world.CreateObject("Dots");
        strip.SetParent(&root);
        auto& dot = world.CreateObject("Dot");
        dot.SetParent(&strip);
        auto& mark = world.CreateObject("Attention");
        mark.SetParent(&dot);
        auto& icon = mark.AddComponent<engine::ui::Image>();
        mark.AddComponent<SlideAttentionView>().Icon = icon.HandleAs<engine::ui::Image>();
        view.Pagination = strip.GetHandle();
        // Listed out of the configured order: the carousel sorts them.
        for (const char* name : {"reward_chest", "freebie", "tapjoy"}) {
            auto& slide = world.CreateObject(name);
            slide.SetParent(&root);
            auto& component = slide.AddComponent<TestSlide>();
            component.Name = name;
            // The flags follow the configured order, not the order of creation: {true, false,
            // true} switches off tapjoy, though it is made last. The argument needs three entries,
            // since the index is not checked.
            const size_t index = std::string(name) == "freebie" ? 0 : std::string(name) == "tapjoy" ? 1 : 2;
            component.Active = active[index];
        }
        // Added last, when the view, the dots and the slides already stand under the root. The
        // fixture never sets carousel.PageView, yet the tests read it, so the carousel has to find
        // the view itself.
        auto& carousel = root.AddComponent<ShopCarousel>();
        carousel.Reset();
        carousel.Init(nullptr);
        return carousel;
    }
    // The page after the next automatic turn.
    int NextPage(ShopCarousel& carousel) {
        // The page is read before the wait, because a turn is seen as a change from it. If none
        // comes in time, the expectation fails and the old page is returned, which also breaks the
        // caller's comparison.
        auto* view = carousel.PageView.Get();
        const int before = view->CurrentPage();
        EXPECT_TRUE(RunUntil([&] { return view->CurrentPage() != before; }, 200));
        return view->CurrentPage();
    }
};

TEST_F(ShopCarouselTest, ThePagesWalkToTheLastAndBackAndASwipeTurnsTheWalkAround) {
    auto& carousel = Build();
    auto* view = carousel.PageView.Get();
    ASSERT_EQ(view->PageCount(), 3);
    EXPECT_EQ(view->Dots().size(), 3u);  // the one dot copied for every page
    EXPECT_TRUE(carousel.Object()->ActiveSelf());
    EXPECT_NE(carousel.Object()->GetComponent<engine::ui::RectMask2D>(), nullptr) << "the pages are clipped to it";
    // The start page and five turns make six entries. The walk reverses at page 2 and again at
    // page 0 instead of jumping from the last page to the first.
    std::vector<int> walk{view->CurrentPage()};
    for (int i = 0; i < 5; ++i) walk.push_back(NextPage(carousel));
    EXPECT_EQ(walk, (std::vector<int>{0, 1, 2, 1, 0, 1}));
    // At the last page the player swipes back to the middle one: the next step goes on down, to 0.
    walk.push_back(NextPage(carousel));
    ASSERT_EQ(view->CurrentPage(), 2);
    engine::input::PointerEventData swipe;
    swipe.pressPosition = {100, 0};
    swipe.position = {300, 0};  // a finger moving right shows the page before
    view->OnEndDrag(swipe);
    // The last automatic step went up, from 1 to 2. Had the swipe changed the page without the
    // direction, the next turn would lead from 1 to 2 again; 0 shows that the walk now goes down.
    EXPECT_EQ(view->CurrentPage(), 1);
    EXPECT_EQ(NextPage(carousel), 0);
    // Stopped, nothing turns.
    carousel.StopShowNextSlide();
    // The same number as NextPage's limit, within which a running carousel has to turn.
    Step(200);
    EXPECT_EQ(view->CurrentPage(), 0);
    carousel.DeInit();
}

TEST_F(ShopCarouselTest, EveryCopiedDotBlinksItsOwnAttentionMark) {
    auto& carousel = Build();
    auto* view = carousel.PageView.Get();
    ASSERT_EQ(view->Dots().size(), 3u);
    for (auto* dot : view->Dots()) {
        auto* mark = dot->GetComponentInChildren<SlideAttentionView>(true);
        ASSERT_NE(mark, nullptr);
        // Build points the mark's Icon at the image on the mark's own object. A copy that kept the
        // handle as it was would still point at the first dot's image, so the two are compared for
        // each dot.
        auto* own = mark->Object()->GetComponent<engine::ui::Image>();
        EXPECT_EQ(mark->Icon.Get(), own) << "a copied dot blinks another dot's mark";
    }
    carousel.DeInit();
}

TEST_F(ShopCarouselTest, ACarouselWithoutAnActiveSlideIsHidden) {
    auto& carousel = Build({false, false, false});
    // The three slides exist and are configured, but none is active, so no page is made and the
    // carousel's own object is switched off.
    EXPECT_EQ(carousel.PageView->PageCount(), 0);
    EXPECT_FALSE(carousel.Object()->ActiveSelf());
    carousel.DeInit();
}

}  // namespace
