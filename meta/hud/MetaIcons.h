#pragma once

#include "engine/core/Handle.h"
#include "foundation/events/Delegate.h"
#include "meta/scene/BaseMetaComponent.h"
#include "ui/hud/BaseUI.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine
namespace Dozered::Events {
struct UpdateProgress;
struct WindowShow;
struct WindowHide;
struct NoAdsTimeAdded;
struct RewardCollected;
}  // namespace Dozered::Events

namespace Dozered::Meta::Hud {

// The meta scene's top strip of HUD elements.
class MetaTopUI : public Common::UI::BaseUI {};

// The shop's icon, with a dot while the free chest can be claimed. Both are
// looked at again only when progress moves, the shop window opens or closes, or rewards are collected.
class ShopIcon : public BaseMetaComponent {
public:
    static constexpr const char* ShopWindow = "ShopWindow";
    engine::Handle<engine::ui::Button> Button;
    engine::Handle<engine::GameObject> Icon;
    engine::Handle<engine::GameObject> NotificationIcon;

    void Init(Meta::MetaStarterBase& starter) override;
    void UpdateView();

protected:
    void OnDestroy() override;

private:
    bool _subscribed = false;
    QF::Events::Action<Events::UpdateProgress> _onProgress;
    QF::Events::Action<Events::WindowShow> _onShow;
    QF::Events::Action<Events::WindowHide> _onHide;
    QF::Events::Action<Events::RewardCollected> _onCollected;
};

// The no-ads offer's icon, shown while the offer is available on the meta screen.
class MetaNoAdsIcon : public BaseMetaComponent {
public:
    engine::Handle<engine::ui::Button> Button;
    engine::Handle<engine::GameObject> Icon;

    void Init(Meta::MetaStarterBase& starter) override;
    void UpdateVisibility();

protected:
    void OnDestroy() override;

private:
    bool _subscribed = false;
    QF::Events::Action<Events::NoAdsTimeAdded> _onNoAds;
};

}  // namespace Dozered::Meta::Hud
