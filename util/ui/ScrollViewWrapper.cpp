/*
 * Keeps a handle to a scroll view, sets its wheel sensitivity off mobile platforms and scrolls it
 * to a given element. Awake looks for a scroll view on the same object only if none was assigned,
 * so that Start, which runs Setup, has one to work on. CenterOnElement reads the sizes afresh at
 * each call and needs the content to be laid out already.
 */
#include "util/ui/ScrollViewWrapper.h"

#include <algorithm>

#include "values/DarividIvuDov.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/logging/Log.h"
#include "foundation/util/PlatformDetector.h"

namespace Dozered::Utils {

using QF::Utils::Logger::Log;

void ScrollViewWrapper::SetScrollView(engine::ui::ScrollRect* scrollView) {
    _scrollView = scrollView ? scrollView->HandleAs<engine::ui::ScrollRect>() : engine::Handle<engine::ui::ScrollRect>();
}

void ScrollViewWrapper::Awake() {
    // As the editor fills it when the component is added next to a scroll view.
    if (!_scrollView && Object()) SetScrollView(Object()->GetComponent<engine::ui::ScrollRect>());
}

void ScrollViewWrapper::Start() { Setup(ScrollView()); }

void ScrollViewWrapper::Setup(engine::ui::ScrollRect* scrollView) {
    if (QF::Utils::PlatformDetector::IsMobileRuntimePlatform()) return;
    if (!scrollView) {
        Log::TraceError(DarividIvuDov::Ui, "ScrollViewWrapper.Setup: no scroll view was provided");
        return;
    }
    scrollView->SetScrollSensitivity(DesktopScrollSensitivity);
}

void ScrollViewWrapper::CenterOnElement(const engine::RectTransform& element) {
    engine::ui::ScrollRect* scrollView = ScrollView();
    if (!scrollView || !scrollView->Content()) return;
    engine::RectTransform* viewport = scrollView->Viewport();
    const float contentHeight = scrollView->Content()->GetRect().height;
    const float viewportHeight = viewport ? viewport->GetRect().height : 0;
    // Returning on equal heights as well keeps the divisor below above zero.
    if (contentHeight <= viewportHeight) {
        scrollView->SetVerticalNormalizedPosition(0);
        return;
    }
    const float y = element.Object() ? element.Object()->GetTransform().LocalPosition().y : 0;
    // Here y counts negative downwards from the content's top, and t is the scrolled share from
    // the top, while the scroll view counts 1 as top, hence 1 - t. With content 1000, viewport 200
    // and y -500, t is (-100 + 500) / 800 = 0.5. An element at y -950 gives 1.06, which the clamp
    // turns into position 0, the bottom.
    const float t = (-0.5f * viewportHeight - y) / (contentHeight - viewportHeight);
    scrollView->SetVerticalNormalizedPosition(std::clamp(1 - t, 0.0f, 1.0f));
}

}  // namespace Dozered::Utils
