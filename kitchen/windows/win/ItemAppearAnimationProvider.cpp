/*
 * Pops an item in from a hidden start state. Deinit sets that state, and AppearAsync applies it
 * again before it runs the fade and the scale steps side by side, so the effect can be replayed
 * from any point.
 */
#include "kitchen/windows/win/ItemAppearAnimationProvider.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "kitchen/windows/win/WinWindowTweens.h"

namespace Dozered::Kitchen::Windows {

void ItemAppearAnimationProvider::Deinit() {
    if (Object()) Object()->SetActive(false);
    if (auto* group = CanvasGroup.Get()) group->SetAlpha(0);
    GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
}

engine::Task<> ItemAppearAnimationProvider::AppearAsync() {
    Deinit();
    if (Object()) Object()->SetActive(true);
    std::shared_ptr<engine::tween::Tween> fade;
    if (auto* group = CanvasGroup.Get())
        fade = engine::tween::OfMember<float, engine::ui::CanvasGroup>(*group, &engine::ui::CanvasGroup::Alpha,
                                                                      &engine::ui::CanvasGroup::SetAlpha, 1.0f, 0.2f);
    // The component may be destroyed during an await, so each step checks this handle before it
    // touches the transform.
    const auto self = HandleAs<ItemAppearAnimationProvider>();
    // Pairs of target scale and seconds: from 0.2 up past full size, slightly under it, then to 1.
    const float steps[][2] = {{1.2f, 0.2f}, {0.96f, 0.2f}, {1.0f, 0.1f}};
    for (const auto& step : steps) {
        if (!self) co_return;
        auto scale = WinWindowTweens::Await(engine::tween::DOScale(self->GetTransform(), step[0], step[1]));
        co_await scale;
    }
    auto faded = WinWindowTweens::Await(fade);
    co_await faded;
}

}  // namespace Dozered::Kitchen::Windows
