/*
 * Checks when a vertical list keeps a drag and when it passes it on to the handlers above it. The
 * fixture nests the list in a page and the page in a window, with a recorder on each of the two
 * ancestors. Each simulated drag calls the list's four handlers directly in input order, so what
 * the recorders hold came through the list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "tests/support/EngineFixture.h"
#include "ui/common/NestedScrollView.h"

namespace {

using Dozered::Common::UI::NestedScrollView;
using engine::input::PointerEventData;

// Writes down every drag event it gets.
struct DragRecorder : engine::Component, engine::input::DragHandler {
    std::vector<std::string> events;
    void OnInitializePotentialDrag(const PointerEventData&) override { events.push_back("init"); }
    void OnBeginDrag(const PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(const PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(const PointerEventData&) override { events.push_back("end"); }
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<DragRecorder>(*this); }
};

class NestedScrollViewTest : public testkit::EngineFixture {
protected:
    // A vertical list inside a page and a window that both handle drags.
    void SetUp() override {
        EngineFixture::SetUp();
        auto& window = GetWorld().CreateObject("window");
        outer = &window.AddComponent<DragRecorder>();
        auto& page = GetWorld().CreateObject("page");
        page.SetParent(&window);
        page.AddComponent<engine::RectTransform>();
        inner = &page.AddComponent<DragRecorder>();
        auto& list = GetWorld().CreateObject("list");
        list.SetParent(&page);
        list.AddComponent<engine::RectTransform>();
        view = &list.AddComponent<NestedScrollView>();
        view->SetHorizontal(false);
        view->SetVertical(true);
    }
    void Drag(engine::Vector2 delta) {
        PointerEventData event;
        event.delta = delta;
        view->OnInitializePotentialDrag(event);
        view->OnBeginDrag(event);
        // Sampled between begin and end, as the list decides at the start of a drag and no longer
        // reports routing once it has ended.
        routed.push_back(view->RoutesToParent());
        view->OnDrag(event);
        view->OnEndDrag(event);
    }
    DragRecorder* outer = nullptr;
    DragRecorder* inner = nullptr;
    NestedScrollView* view = nullptr;
    std::vector<bool> routed;
};

TEST_F(NestedScrollViewTest, ASidewaysDragGoesWholeToEveryHandlerAbove) {
    // 12 across against 3 up is mostly sideways, which this vertical list cannot scroll, so both
    // ancestors get all four events.
    Drag({12, 3});
    const std::vector<std::string> whole{"init", "begin", "drag", "end"};
    EXPECT_EQ(inner->events, whole);
    EXPECT_EQ(outer->events, whole);
    EXPECT_FALSE(view->RoutesToParent());

    // At exactly 45 degrees, and along its own axis, the list keeps the drag.
    inner->events.clear();
    outer->events.clear();
    Drag({5, 5});
    Drag({-1, 9});
    // The initialize event is passed up for both drags even though the list keeps them; begin,
    // drag and end are not.
    EXPECT_EQ(inner->events, (std::vector<std::string>{"init", "init"}));
    // The fixture's list is not cleared between drags, so the first entry is the sideways drag
    // from the start of the test.
    EXPECT_EQ(routed, (std::vector<bool>{true, false, false}));
}

}  // namespace
