#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class RectTransform;
namespace ui {
class ScrollRect;
}
}  // namespace engine

namespace Dozered::Utils {

// Sets up a scroll view for the platform when it starts: a desktop wheel
// step scrolls DesktopScrollSensitivity units; phones keep their own.
class ScrollViewWrapper : public engine::Component {
public:
    static constexpr float DesktopScrollSensitivity = 50;

    engine::ui::ScrollRect* ScrollView() const { return _scrollView.Get(); }
    void SetScrollView(engine::ui::ScrollRect* scrollView);

    static void Setup(engine::ui::ScrollRect* scrollView);
    // Scrolls vertically so the element is in the middle of the viewport
    // where the content allows; to the bottom when the content is shorter.
    void CenterOnElement(const engine::RectTransform& element);

    void Awake() override;
    void Start() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<ScrollViewWrapper>(*this); }

private:
    engine::Handle<engine::ui::ScrollRect> _scrollView;
};

}  // namespace Dozered::Utils
