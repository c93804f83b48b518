/*
 * Shows one reward counter of the win window and gives the cascade-event counter its icon.
 * PlayAppearingAnimationAsync begins with ResetView, so it can run again on a used view, and
 * PlaySetNewValueAnimation then moves the number on. Parts reached through handles are optional: a
 * handle that yields null skips its step.
 */
#include "kitchen/windows/win/WinWindowRewardItemView.h"

#include "engine/core/GameObject.h"
#include "ui/common/art/UiArt.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Kitchen::Windows {

void WinWindowRewardItemView::ResetView() {
    if (auto* icon = IconAppearAnimationProvider.Get()) icon->Deinit();
    if (auto* counter = CounterAppearAnimationProvider.Get()) counter->Deinit();
    if (Object()) Object()->SetActive(false);
    GetTransform().SetLocalPosition(DefaultPosition);
    _currentValue = 0;
}

engine::Task<> WinWindowRewardItemView::PlayAppearingAnimationAsync(int32_t initialValue) {
    ResetView();
    if (Object()) Object()->SetActive(true);
    if (auto* background = BackgroundAnimationWrapper.Get()) background->PlayAppearAnimation();
    if (auto* counter = CounterAnimationProvider.Get()) counter->ForceSetCounter(initialValue);
    if (AppearSound) Utils::Sound::SoundHelper::PlaySound(*AppearSound);
    auto* iconView = IconAppearAnimationProvider.Get();
    auto* numberView = CounterAppearAnimationProvider.Get();
    // Both appearances are requested before the first await, so the number's call does not wait
    // for the icon to finish. A missing view leaves an empty task, which the checks below never
    // await.
    engine::Task<> icon = iconView ? iconView->AppearAsync() : engine::Task<>();
    engine::Task<> number = numberView ? numberView->AppearAsync() : engine::Task<>();
    if (iconView) co_await icon;
    if (numberView) co_await number;
}

engine::Task<> WinWindowRewardItemView::PlaySetNewValueAnimation(int32_t newValue) {
    // Stored before the counter is looked up, so CurrentValue() gives the new value while the
    // count still runs, and even without a counter.
    _currentValue = newValue;
    auto* counter = CounterAnimationProvider.Get();
    if (!counter) co_return;
    auto rise = counter->PlayCounterIncreaseAnimation(newValue, 0);
    co_await rise;
}

std::function<EventItemIconView::SpritePtr()>& EventItemIconView::CurrentEventWindowIcon() {
    static std::function<SpritePtr()> source;
    return source;
}

void EventItemIconView::SetupEventItemSprite() {
    auto* icon = Icon.Get();
    // Calling an empty std::function throws, so a source that was never set ends here and the
    // drawn icon stays.
    if (!icon || !CurrentEventWindowIcon()) return;
    if (auto sprite = CurrentEventWindowIcon()()) {
        // The running event's own item replaces the drawn default for good.
        if (auto* art = icon->Object()->GetComponent<Common::UI::UiArtImage>()) art->Picture.clear();
        icon->SetSprite(std::move(sprite));
        icon->SetColor(engine::Color::White());
        icon->SetPreserveAspect(true);
    }
}

}  // namespace Dozered::Kitchen::Windows
