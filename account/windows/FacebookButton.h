#pragma once

#include "core/events/AppEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "foundation/events/Delegate.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine
namespace QF::Localization::Behaviours {
class LocaleTextDynamic;
}
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

namespace Dozered::Account::Windows {

// The settings window's button to the game's social page: it opens the page
// and rewards the first visit once, with an attention dot until then.
class FacebookButton : public engine::Component {
public:
    static constexpr const char* FacebookRewardNotCollectedTextId = "Windows.SettingsWindow.FacebookButton.RewardNotCollected";
    static constexpr const char* FacebookRewardCollectedTextId = "Windows.SettingsWindow.FacebookButton.RewardCollected";

    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> Button;
    engine::Handle<QF::Localization::Behaviours::LocaleTextDynamic> ButtonText;
    engine::Handle<engine::GameObject> RewardBlock;
    engine::Handle<engine::GameObject> RedDotIcon;
    engine::Handle<engine::ui::Text> RewardAmountText;

    void Setup();
    void OnButtonClicked();
    void OnInternetConnectionStatusChanged(const Events::InternetConnectionStatusChanged& event);
    // A second after a focus change: the visit's reward window, once.
    void TryShowFacebookReward();
    // One second of game time, then `TryShowFacebookReward`.
    void StartRewardStep();

    // Draws the button into the parent's rectangle.
    static FacebookButton& Build(engine::GameObject& parent, engine::Vector2 min, engine::Vector2 max);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _subscribed = false;
    QF::Events::Action<Events::InternetConnectionStatusChanged> _onInternet;
    QF::Events::Action<Events::AppFocusChanged> _onFocus;
};

}  // namespace Dozered::Account::Windows
