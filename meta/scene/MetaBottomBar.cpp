/*
 * Runs the meta scene's bottom bar: its tabs, their widths and the upgrade badge. A click goes
 * from the tab to the bar, which drops locked and already selected pages and passes the rest to
 * MetaScreenManager; the tabs change when the manager's event comes back, so a page selected
 * elsewhere updates them too. UpdateView gives each tab a target width, the tabs tween towards it,
 * and LateUpdate keeps them side by side meanwhile. The badge works apart from this, driven by
 * upgrade and currency events.
 */
#include "meta/scene/MetaBottomBar.h"

#include <cmath>
#include <limits>

#include "config/controller/DefsController.h"
#include "config/model/FeaturesConfig.h"
#include "core/context/Configs.h"
#include "core/events/EconomyEvents.h"
#include "core/events/MetaEvents.h"
#include "core/state/GameState.h"
#include "economy/manager/CurrencyManager.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "meta/manager/MetaManagers.h"
#include "meta/manager/MetaScreenManager.h"
#include "ui/common/art/UiArt.h"
#include "upgrades/manager/UpgradeManager.h"
#include "util/controller/LocaleController.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Meta {

using Core::State::GameState;
using Manager::MetaScreenManager;
using QF::Events::EventManager;
using QF::Utils::Logger::Log;
using Utils::TweenHelper;

namespace {

// Null when the manager is not there; the bar then treats Main as the selected page.
std::shared_ptr<MetaScreenManager> Screens() { return GameState::TryGetManager<MetaScreenManager>(false); }

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

bool ApproximatelyEqual(float a, float b) {
    // The tolerance grows with the values: around 1000 it is about 0.001. The tiny floor is needed
    // for two zeros, whose difference of 0 would not be less than a tolerance of 0.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8);
    return std::fabs(a - b) < tolerance;
}

}  // namespace

// ---- the upgrade badge ------------------------------------------------------------

void MetaBottomBarUpgradeNotification::Init(Meta::MetaStarterBase&) {
    // The flag keeps a repeated Init from subscribing twice. Both events matter, since a purchase
    // changes the list of levels and a balance change alters which of them can be paid for.
    if (!_subscribed) {
        _onUpgrade = QF::Events::Action<Events::UpgradePurchased>([this](const Events::UpgradePurchased&) { UpdateView(); });
        _onCurrency = QF::Events::Action<Events::CurrencyChanged>([this](const Events::CurrencyChanged&) { UpdateView(); });
        EventManager::Subscribe<Events::UpgradePurchased>(this, _onUpgrade);
        EventManager::Subscribe<Events::CurrencyChanged>(this, _onCurrency);
        _subscribed = true;
    }
    UpdateView();
}

void MetaBottomBarUpgradeNotification::UpdateView() {
    auto upgrades = GameState::TryGetManager<Manager::UpgradeManager>(false);
    auto currency = GameState::TryGetManager<Manager::CurrencyManager>(false);
    // With either manager missing the badge keeps its last look.
    if (!upgrades || !currency) return;
    // The next level of each visible upgrade that is not at its maximum and whose
    // unlock level is reached, whatever the balance.
    const auto levels = upgrades->GetAvailableToPurchaseUpgrades(false);
    auto* state = GameState::Instance();
    const auto features = state ? state->Require<Core::Controller::DefsController>().FeaturesInfo() : nullptr;
    bool affordable = false;
    // One affordable level is enough. With a balance of 150 and prices of 100 and 300, the arrow
    // shows if the feature is on.
    for (const auto* level : levels)
        affordable = affordable || currency->IsEnough(Common::Enum::CurrencyType::Soft, level->PriceSoft);
    if (features && features->UpgradeArrow && affordable) {
        SetShown(CounterRoot, false);
        SetShown(UpgradeArrow, true);
        AnimateArrow();
        return;
    }
    // The count includes levels the player cannot pay for yet: three open levels and no money give
    // a 3. This is also the path when the arrow feature is off or its config is unavailable.
    SetCounterVisual(static_cast<int>(levels.size()));
}

void MetaBottomBarUpgradeNotification::AnimateArrow() {
    // UpdateView comes here on every event while the arrow shows. Starting again in mid-flight
    // would store a raised position as the resting one, and the arrow would creep upwards.
    if (IsArrowAnimating()) return;
    auto* arrow = UpgradeArrow.Get();
    if (!arrow) return;
    engine::Transform& transform = arrow->GetTransform();
    _arrowPosition = transform.LocalPosition();
    _arrowSequence = TweenHelper::CreateSequence(this);
    const engine::Vector3 up{_arrowPosition.x, _arrowPosition.y + AnimationDistance, _arrowPosition.z};
    auto rise = engine::tween::DOLocalMove(transform, up, AnimationDuration);
    rise->SetEase(engine::tween::Ease::InOutQuad);
    auto fall = engine::tween::DOLocalMove(transform, _arrowPosition, AnimationDuration);
    fall->SetEase(engine::tween::Ease::InOutQuad);
    _arrowSequence->Append(rise).Append(fall);
    // Endless: rise and fall repeat until StopAnimation kills the sequence, so one cycle takes
    // twice AnimationDuration.
    _arrowSequence->SetLoops(-1);
}

void MetaBottomBarUpgradeNotification::SetCounterVisual(int count) {
    // Stopped before the arrow is hidden, so that it is back at its resting position the next time
    // it shows.
    StopAnimation();
    SetShown(UpgradeArrow, false);
    if (auto* text = CounterText.Get()) text->SetText(std::to_string(count));
    // A zero is never displayed; the whole counter goes away instead.
    SetShown(CounterRoot, count != 0);
}

void MetaBottomBarUpgradeNotification::StopAnimation() {
    // The stored position is meaningful only once an animation has started, so without one the
    // arrow must not be moved.
    if (!IsArrowAnimating()) return;
    if (auto* arrow = UpgradeArrow.Get()) arrow->GetTransform().SetLocalPosition(_arrowPosition);
    _arrowSequence->Kill();
    _arrowSequence = nullptr;
}

void MetaBottomBarUpgradeNotification::ResetAnimation() {
    StopAnimation();
    // Stopping first restores the resting position, which AnimateArrow then reads as its start.
    AnimateArrow();
}

void MetaBottomBarUpgradeNotification::SetSelected(bool selected) {
    // Both looks are scaled, the hidden one too, so a later switch between arrow and counter keeps
    // the right size. The cast is needed because the loop variable points to const.
    const float scale = selected ? 1.0f : UnselectedScale;
    for (const auto* object : {UpgradeArrow.Get(), CounterRoot.Get()})
        if (object) const_cast<engine::GameObject*>(object)->GetTransform().SetLocalScale({scale, scale, scale});
}

void MetaBottomBarUpgradeNotification::OnDestroy() {
    if (_subscribed) {
        EventManager::Unsubscribe<Events::UpgradePurchased>(_onUpgrade);
        EventManager::Unsubscribe<Events::CurrencyChanged>(_onCurrency);
        _subscribed = false;
    }
    // Has to come before the base teardown, while the arrow can still be put back.
    StopAnimation();
    BaseMetaComponent::OnDestroy();
}

// ---- a tab ------------------------------------------------------------------------

std::string MetaBottomBarButton::NameId() const {
    // The upgrades tab, for example, looks up "UI.Meta.BottomBar.Label.Upgrades". Renaming a page
    // in MetaScreenTypeName therefore changes its translation key as well.
    return std::string("UI.Meta.BottomBar.Label.") + MetaScreenTypeName(ButtonType);
}

void MetaBottomBarButton::Init(bool isLocked, std::function<void(MetaScreenType)> onButtonSelected) {
    _isLocked = isLocked;
    _onButtonClicked = std::move(onButtonSelected);
    if (auto* button = Button.Get()) {
        // Clears earlier listeners, so that a repeated Init does not make one click count twice.
        button->RemoveAllListeners();
        // The listener keeps a handle and not this, so a click that arrives after the tab is gone
        // is ignored.
        const auto self = HandleAs<MetaBottomBarButton>();
        button->AddListener([self] {
            if (auto* tab = self.Get()) tab->OnButtonClick();
        });
    }
    // Without a translation the tab reads its page's name.
    if (auto* name = NameText.Get()) {
        auto* locale = Core::State::GameState::TryGet<Core::Controller::LocaleController>();
        name->SetText(locale && locale->CanTranslate(NameId()) ? locale->Translate(NameId()) : MetaScreenTypeName(ButtonType));
    }
    SetShown(IconRoot, !_isLocked);
    SetShown(LockedIconRoot, _isLocked);
}

void MetaBottomBarButton::OnButtonClick() {
    auto* lockRoot = LockedIconRoot.Get();
    auto* lock = LockRect.Get();
    // The lock shakes only while its icon is really on show.
    if (_isLocked && lockRoot && lockRoot->ActiveSelf() && lock) {
        _lockAnimation = TweenHelper::ResetTween(_lockAnimation, true, false);
        const float v = LockPunchScaleAnimationValue;
        auto punch = engine::tween::DOPunchScale(lock->GetTransform(), {v, v, v}, LockPunchScaleAnimationDuration,
                                                 LockPunchScaleAnimationVibrato, LockPunchScaleAnimationElasticity);
        punch->SetEase(engine::tween::Ease::OutBack);
        _lockAnimation = punch;
    }
    // Locked tabs report the click too; refusing it is left to the bar's OnButtonSelected.
    if (_onButtonClicked) _onButtonClicked(ButtonType);
}

void MetaBottomBarButton::SetSelected(bool selected, float width) {
    if (auto* badge = Notification.Get()) badge->SetSelected(selected);
    if (auto* background = Background.Get()) {
        auto* art = background->Object()->GetComponent<Common::UI::UiArtImage>();
        if (art) art->Show(selected ? SelectedBackgroundPicture : UnselectedBackgroundPicture);
        // The plain colour stands in when the background has no art component or its art is not
        // dressed.
        if (!art || !art->Dressed()) background->SetColor(selected ? SelectedBackgroundSprite : UnselectedBackgroundSprite);
    }
    if (auto* name = NameText.Get()) name->Object()->SetActive(selected);
    auto* icon = IconRect.Get();
    // The markers define where the icon sits and how large it is in each state; if the icon or the
    // marker is missing, the icon is left as it is.
    engine::RectTransform* marker = selected ? SelectedIconMarker.Get() : UnselectedIconMarker.Get();
    if (icon && marker) {
        icon->SetAnchoredPosition(marker->AnchoredPosition());
        icon->SetSizeDelta(marker->SizeDelta());
    }
    _selection = TweenHelper::ReplaceSequence(this, _selection, true, false);
    if (icon && marker) {
        auto move = engine::tween::DOLocalMove(icon->GetTransform(), marker->GetTransform().LocalPosition(),
                                               IconMoveAnimationDuration);
        move->SetEase(engine::tween::Ease::OutBack);
        auto size = engine::tween::DOSizeDelta(*icon, marker->SizeDelta(), IconSizeChangeAnimationDuration);
        size->SetEase(engine::tween::Ease::OutBack);
        _selection->Join(move).Join(size);
    }
    if (selected) {
        if (auto* name = NameText.Get()) {
            engine::Transform& t = name->Object()->GetTransform();
            // Starts from nothing so that the name grows in on each selection, including a
            // repeated UpdateView for the tab that is already selected.
            t.SetLocalScale({0, 0, 0});
            auto grow = engine::tween::DOScale(t, 1.0f, NameTextScaleAnimationDuration);
            grow->SetEase(engine::tween::Ease::OutBack);
            _selection->Join(grow);
        }
        if (icon) {
            const float v = IconPunchScaleAnimationValue;
            _selection->Join(engine::tween::DOPunchScale(icon->GetTransform(), {v, v, v}, IconPunchScaleAnimationDuration,
                                                         IconPunchScaleAnimationVibrato, 1));
        }
    }
    auto* rect = Object() ? Object()->GetComponent<engine::RectTransform>() : nullptr;
    // A tab that already has its width gets no resize tween. This return skips whatever follows,
    // so steps that do not depend on the width belong above it.
    if (!rect || ApproximatelyEqual(rect->SizeDelta().x, width)) return;
    _selection->Join(engine::tween::DOSizeDelta(*rect, {width, rect->SizeDelta().y}, ResizeAnimationDuration));
}

void MetaBottomBarButton::OnDestroy() {
    // Both tweens act on the tab's own parts and are dropped together with it.
    _selection = TweenHelper::ResetSequence(_selection, false, false);
    _lockAnimation = TweenHelper::ResetTween(_lockAnimation, false, false);
}

// ---- the bar ----------------------------------------------------------------------

void MetaBottomBar::PostInit(Meta::MetaStarterBase&) {
    for (const auto& handle : Buttons) {
        MetaBottomBarButton* button = handle.Get();
        if (!button) continue;
        // The lock state is read once, here; a page unlocked later would need another Init of its
        // tab.
        button->Init(MetaScreenManager::IsMetaScreenLocked(button->ButtonType),
                     [self = HandleAs<MetaBottomBar>()](MetaScreenType type) {
                         if (auto* bar = self.Get()) bar->OnButtonSelected(type);
                     });
        // This map tells OnPanelSelected which pages have a tab. If two tabs share a type, the
        // later one stays in it, while both remain in Buttons and are laid out.
        _buttonsByType[button->ButtonType] = handle;
    }
    if (auto screens = Screens(); screens && !_subscribed) {
        _onSelected = QF::Events::Action<MetaScreenSelected>::Bind(this, &MetaBottomBar::OnPanelSelected);
        screens->OnMetaScreenSelected.Subscribe(this, _onSelected);
        _subscribed = true;
    }
    // The offset and the first layout come before the flag, which allows LateUpdate to lay the bar
    // out again.
    OffsetPanel();
    UpdateView();
    _initialised = true;
}

MetaScreenType MetaBottomBar::SelectedMetaScreenType() const {
    auto screens = Screens();
    return screens ? screens->SelectedMetaScreenType() : MetaScreenType::Main;
}

void MetaBottomBar::OnButtonSelected(MetaScreenType type) {
    // A locked page is stopped here because SelectMetaScreen does not check locks itself.
    if (type == SelectedMetaScreenType() || MetaScreenManager::IsMetaScreenLocked(type)) return;
    // No redraw here: the manager stores the new page and then fires its event, which leads back
    // to OnPanelSelected.
    if (auto screens = Screens()) screens->SelectMetaScreen(type);
}

void MetaBottomBar::OnPanelSelected(const MetaScreenSelected& event) {
    // The manager has already changed the selection when this runs, so UpdateView reads the new
    // page. A page without a tab leaves the bar as it was and is logged.
    if (_buttonsByType.contains(event.NewMetaScreenType)) {
        UpdateView();
        return;
    }
    Log::TraceError(DarividIvuDov::Ui, "Button of type '" + MetaScreenTypeName(event.NewMetaScreenType) + "' not found");
}

// Shares the bar by relative width, each tab rounded up to a whole unit and the last one taking
// the rest, so rounding adds no overflow. A bar of 100 with weights 1, 1, 1 gives 34, 34 and 32.
// If the weights add up to zero, the last tab gets the whole bar.
std::vector<float> MetaBottomBar::TabWidths(float barWidth, const std::vector<float>& relativeWidths) {
    float sum = 0;
    for (float w : relativeWidths) sum += w;
    std::vector<float> widths;
    float taken = 0;
    for (size_t i = 0; i < relativeWidths.size(); ++i) {
        if (i + 1 == relativeWidths.size()) {
            widths.push_back(std::ceil(barWidth - taken));
        } else {
            const float width = sum > 0 ? std::ceil(barWidth / sum * relativeWidths[i]) : 0.0f;
            taken += width;
            widths.push_back(width);
        }
    }
    return widths;
}

void MetaBottomBar::UpdateView() {
    const MetaScreenType selected = SelectedMetaScreenType();
    std::vector<MetaBottomBarButton*> buttons;
    std::vector<float> relative;
    for (const auto& handle : Buttons)
        if (auto* button = handle.Get()) {
            buttons.push_back(button);
            relative.push_back(button->GetRelativeWidth(button->ButtonType == selected));
        }
    const float width = BarRect ? BarRect->GetRect().width : 0.0f;
    // Remembered so that LateUpdate can tell when the bar itself has changed size, as after a
    // rotation or a late first layout.
    _laidOutWidth = width;
    const std::vector<float> widths = TabWidths(width, relative);
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->SetSelected(buttons[i]->ButtonType == selected, widths[i]);
}

void MetaBottomBar::OffsetPanel() {
    auto* rect = BarRect.Get();
    if (!rect) return;
    const engine::Rect safe = engine::Screen::SafeArea();
    // Only iOS with a safe area that starts above zero gets the reduced position; everything else
    // uses the default. This runs once, from PostInit.
    const bool cutout = Context::Configs::IsIos() && safe.y != 0;
    rect->SetAnchoredPosition(cutout ? ReducedIosCutoutPosition : DefaultPosition);
}

void MetaBottomBar::LateUpdate() {
    const float barWidth = BarRect ? BarRect->GetRect().width : 0.0f;
    // An exact comparison is enough, as UpdateView stores the value it read from the same
    // rectangle, so one change of size causes one new layout.
    if (_initialised && barWidth != _laidOutWidth) UpdateView();
    float x = 0;
    for (const auto& handle : Buttons) {
        MetaBottomBarButton* button = handle.Get();
        auto* rect = button && button->Object() ? button->Object()->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        const float width = rect->SizeDelta().x;
        // Done every frame because the widths are being tweened. The pivot share turns a left edge
        // into a position: widths of 200 and 300 with a pivot of 0.5 land at 100 and 350.
        rect->SetAnchoredPosition({x + width * rect->Pivot().x, rect->AnchoredPosition().y});
        x += width;
    }
}

void MetaBottomBar::OnDestroy() {
    // The manager may be gone before the bar, so it is looked up again and skipped if missing.
    if (_subscribed)
        if (auto screens = Screens()) screens->OnMetaScreenSelected.Unsubscribe(_onSelected);
    _subscribed = false;
    BaseMetaComponent::OnDestroy();
}

}  // namespace Dozered::Meta
