#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "kitchen/windows/widgets/BasicInOutAnimationEffect.h"
#include "kitchen/windows/win/CounterAnimationProvider.h"
#include "kitchen/windows/win/ItemAppearAnimationProvider.h"
#include "util/sound/SoundId.h"

namespace Dozered::Kitchen::Windows {

// One reward counter of the win window: background, icon and a number that
// pops in, then counts up whenever a bonus raises it.
class WinWindowRewardItemView : public engine::Component {
public:
    engine::Handle<::Dozered::Common::UI::SkeletalGraphicsInOutEffect> BackgroundAnimationWrapper;
    engine::Handle<ItemAppearAnimationProvider> IconAppearAnimationProvider;
    engine::Handle<ItemAppearAnimationProvider> CounterAppearAnimationProvider;
    engine::Handle<Windows::CounterAnimationProvider> CounterAnimationProvider;
    engine::Vector3 DefaultPosition{};
    std::shared_ptr<::Dozered::Common::SoundId> AppearSound = std::make_shared<::Dozered::Common::SoundId>("Show_GetButton", "Common");

    int32_t CurrentValue() const { return _currentValue; }

    void ResetView();
    engine::Task<> PlayAppearingAnimationAsync(int32_t initialValue);
    engine::Task<> PlaySetNewValueAnimation(int32_t newValue);

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<WinWindowRewardItemView>(*this); }

private:
    int32_t _currentValue = 0;
};

// The cascade-event counter's icon: the running event's window icon.
class EventItemIconView : public engine::Component {
public:
    engine::Handle<engine::ui::Image> Icon;
    // Where the running event's icon comes from; set by the game's composition.
    using SpritePtr = std::remove_cvref_t<decltype(std::declval<engine::ui::Image&>().GetSprite())>;
    static std::function<SpritePtr()>& CurrentEventWindowIcon();

    void SetupEventItemSprite();

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<EventItemIconView>(*this); }
};

}  // namespace Dozered::Kitchen::Windows
