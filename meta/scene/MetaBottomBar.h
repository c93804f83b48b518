#pragma once

#include <string>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "foundation/events/Delegate.h"
#include "meta/scene/BaseMetaComponent.h"
#include "meta/manager/MetaScreenType.h"
#include "util/tween/TweenHelper.h"

namespace engine {
class GameObject;
class RectTransform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Dozered::Events {
struct UpgradePurchased;
struct CurrencyChanged;
}  // namespace Dozered::Events

namespace Dozered::Meta {

// The badge on the upgrades tab: how many upgrade levels could be bought, or a
// bobbing arrow when the arrow switch is on and one of them is affordable.
class MetaBottomBarUpgradeNotification : public BaseMetaComponent {
public:
    static constexpr float AnimationDistance = 20.0f;
    static constexpr float UnselectedScale = 0.8f;
    static constexpr float AnimationDuration = 1.2f;

    engine::Handle<engine::GameObject> CounterRoot;
    engine::Handle<engine::ui::Text> CounterText;
    engine::Handle<engine::GameObject> UpgradeArrow;

    void Init(Meta::MetaStarterBase& starter) override;
    void UpdateView();
    void SetSelected(bool selected);
    void SetCounterVisual(int count);
    void AnimateArrow();
    void StopAnimation();
    void ResetAnimation();
    bool IsArrowAnimating() const { return _arrowSequence && _arrowSequence->IsActive(); }

protected:
    void OnDestroy() override;

private:
    Utils::TweenHelper::SequencePtr _arrowSequence;
    engine::Vector3 _arrowPosition{};
    bool _subscribed = false;
    QF::Events::Action<Events::UpgradePurchased> _onUpgrade;
    QF::Events::Action<Events::CurrencyChanged> _onCurrency;
};

// One tab of the bottom bar.
class MetaBottomBarButton : public engine::Component {
public:
    static constexpr const char* NameLocaleTemplate = "UI.Meta.BottomBar.Label.{0}";

    MetaScreenType ButtonType = MetaScreenType::Main;
    engine::Handle<engine::ui::Button> Button;
    engine::Handle<engine::ui::Image> Background;
    // The stand-in art's sprites: the background's colour by state.
    engine::Color SelectedBackgroundSprite{1, 1, 1, 1};
    engine::Color UnselectedBackgroundSprite{0.8f, 0.8f, 0.8f, 1};
    // The drawn faces by state, where the background draws its picture.
    std::string SelectedBackgroundPicture;
    std::string UnselectedBackgroundPicture;
    engine::Handle<engine::GameObject> IconRoot;
    engine::Handle<engine::RectTransform> IconRect;
    engine::Handle<engine::RectTransform> SelectedIconMarker;
    engine::Handle<engine::RectTransform> UnselectedIconMarker;
    engine::Handle<engine::GameObject> LockedIconRoot;
    engine::Handle<engine::RectTransform> LockRect;
    engine::Handle<engine::ui::Text> NameText;
    engine::Handle<MetaBottomBarUpgradeNotification> Notification;

    float UnselectedRelativeWidth = 1;
    float SelectedRelativeWidth = 1.5f;
    float ResizeAnimationDuration = 0.1f;
    float NameTextScaleAnimationDuration = 0.2f;
    float IconMoveAnimationDuration = 0.2f;
    float IconSizeChangeAnimationDuration = 0.2f;
    float IconPunchScaleAnimationDuration = 0.2f;
    int IconPunchScaleAnimationVibrato = 3;
    float IconPunchScaleAnimationValue = 0.15f;
    float LockPunchScaleAnimationDuration = 0.5f;
    float LockPunchScaleAnimationValue = 0.15f;
    int LockPunchScaleAnimationVibrato = 3;
    float LockPunchScaleAnimationElasticity = 0.5f;

    void Init(bool isLocked, std::function<void(MetaScreenType)> onButtonSelected);
    void SetSelected(bool selected, float width);
    float GetRelativeWidth(bool isSelected) const {
        return isSelected ? SelectedRelativeWidth : UnselectedRelativeWidth;
    }
    void OnButtonClick();
    bool IsLocked() const { return _isLocked; }
    // The translation id of the tab's name.
    std::string NameId() const;

protected:
    void OnDestroy() override;

private:
    bool _isLocked = false;
    std::function<void(MetaScreenType)> _onButtonClicked;
    Utils::TweenHelper::SequencePtr _selection;
    std::shared_ptr<engine::tween::Tween> _lockAnimation;
};

// The bar of tabs under the pages: the selected tab is wider, a locked one only wiggles its lock.
class MetaBottomBar : public BaseMetaComponent {
public:
    std::vector<engine::Handle<MetaBottomBarButton>> Buttons;
    engine::Handle<engine::RectTransform> BarRect;
    engine::Vector2 DefaultPosition{0, 0};
    engine::Vector2 ReducedIosCutoutPosition{0, 0};

    void PostInit(Meta::MetaStarterBase& starter) override;
    MetaScreenType SelectedMetaScreenType() const;
    void OnButtonSelected(MetaScreenType type);
    void OnPanelSelected(const MetaScreenSelected& event);
    void UpdateView();
    void OffsetPanel();
    // Each tab's width for the bar's width: whole numbers, the last tab taking what is left.
    static std::vector<float> TabWidths(float barWidth, const std::vector<float>& relativeWidths);

protected:
    // The tabs stand side by side from the bar's left, each as wide as it is now;
    // a bar that changed its width (the canvas' first layout) shares it out again.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::map<MetaScreenType, engine::Handle<MetaBottomBarButton>> _buttonsByType;
    bool _subscribed = false;
    bool _initialised = false;
    float _laidOutWidth = -1;
    QF::Events::Action<MetaScreenSelected> _onSelected;
};

}  // namespace Dozered::Meta
