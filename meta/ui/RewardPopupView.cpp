/*
 * Shows a popup of reward items and closes the others as it opens. Init clones a view per item and
 * sizes the holder; Show and Hide tween the scale, while the instant pair jumps straight to the
 * end state. _isShown and _isInProgress are both false when the popup is hidden, and they decide
 * which calls are ignored. Popups find each other through the shared list of enabled instances.
 */
#include "meta/ui/RewardPopupView.h"

#include <algorithm>
#include <cmath>

#include "economy/ui/rewards/RewardItemView.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"

namespace Dozered::Meta::UI {

namespace Tw = engine::tween;
using Utils::TweenHelper;

// Raw pointers, which OnEnable adds without duplicates and OnDisable removes.
std::vector<RewardPopupView*> RewardPopupView::_instances;

void RewardPopupView::OnEnable() {
    if (std::find(_instances.begin(), _instances.end(), this) == _instances.end()) _instances.push_back(this);
}

void RewardPopupView::OnDisable() {
    std::erase(_instances, this);
    _sequence = TweenHelper::ResetSequence(_sequence, true, false);
}

engine::Vector2 RewardPopupView::SizeFor(int count) const {
    if (count <= 0 || MaxColCount <= 0) return MinSize;
    // Rows round up, then the items are spread evenly over them: 5 items with MaxColCount 4 give 2
    // rows and (5 + 1) / 2 = 3 columns, so the size grows by two elements across and one down,
    // each growth capped at MaxGrowth.
    const int rows = (count + MaxColCount - 1) / MaxColCount;
    const int columns = (count + rows - 1) / rows;
    const auto grow = [](float v) { return std::clamp(v, 0.0f, MaxGrowth); };
    return {MinSize.x + grow(static_cast<float>(columns - 1) * ElementSize.x),
            MinSize.y + grow(static_cast<float>(rows - 1) * ElementSize.y)};
}

// Views are added to those already held, so DeInit must come before a second Init, or the old
// items stay beside the new.
void RewardPopupView::Init(const Core::Rewards::RewardItemList& items, bool instantShow) {
    _isShown = instantShow;
    _items = items;
    auto* layout = Layout.Get();
    auto* itemTemplate = ItemViewTemplate.Get();
    for (const auto& item : items) {
        if (!item || !layout || !itemTemplate) continue;
        auto& object = engine::Engine::Current().GetWorld().CreateObject("RewardPopupItem", layout->GetScene());
        object.SetParent(layout);
        object.SetLayer(layout->Layer());
        auto copy = std::dynamic_pointer_cast<RewardItemView>(itemTemplate->Clone());
        object.AddComponent(copy);
        copy->Hide();
        copy->Init(*item);
        _itemViews.push_back(copy->HandleAs<RewardItemView>());
    }
    if (auto* holder = Holder.Get()) holder->SetSizeDelta(SizeFor(static_cast<int>(items.size())));
    if (itemTemplate && itemTemplate->Object()) itemTemplate->Object()->SetActive(false);
    instantShow ? InstantShow() : InstantHide();
}

void RewardPopupView::Scale(float scale) {
    if (Object()) Object()->GetTransform().SetLocalScale({scale, scale, scale});
}

void RewardPopupView::StartSequence(float to, bool hideAfter) {
    _sequence = TweenHelper::ReplaceSequence(this, _sequence, true, false);
    _sequence->Append(Tw::DOScale(Object()->GetTransform(), to, Duration));
    // The state settles only here: a hiding popup stays active while it shrinks and is switched
    // off at the end.
    _sequence->AppendCallback([self = HandleAs<RewardPopupView>(), hideAfter] {
        auto* popup = self.Get();
        if (!popup) return;
        popup->_isInProgress = false;
        popup->_isShown = !hideAfter;
        if (hideAfter) popup->Object()->SetActive(false);
    });
}

void RewardPopupView::Show() {
    if (_isShown || _isInProgress) return;
    // A copy is walked because hiding a popup can run its OnDisable, which erases it from the
    // list. One in mid-tween is cut short, since its Hide would return at once.
    for (auto* other : std::vector<RewardPopupView*>(_instances)) {
        if (other == this) continue;
        if (other->_isInProgress) other->InstantHide();
        else if (other->_isShown) other->Hide();
    }
    // Comes after the others' Hide, which clears their _isShown; otherwise InstantShow would cut
    // off their shrinking.
    InstantShow();
    Scale(0);
    _isInProgress = true;
    // Set back until the growth ends, so a Hide during it is ignored.
    _isShown = false;
    StartSequence(1, false);
}

void RewardPopupView::Hide() {
    if (!_isShown || _isInProgress) return;
    _isShown = false;
    _isInProgress = true;
    Scale(1);
    StartSequence(0, true);
}

void RewardPopupView::InstantShow() {
    for (auto* other : std::vector<RewardPopupView*>(_instances))
        if (other != this && other->_isShown) other->InstantHide();
    _sequence = TweenHelper::ResetSequence(_sequence, true, false);
    _isShown = true;
    _isInProgress = false;
    Scale(1);
    if (Object()) Object()->SetActive(true);
}

void RewardPopupView::InstantHide() {
    _sequence = TweenHelper::ResetSequence(_sequence, true, false);
    _isShown = false;
    _isInProgress = false;
    Scale(1);
    if (Object()) Object()->SetActive(false);
}

void RewardPopupView::InstantHideAll() {
    for (auto* popup : std::vector<RewardPopupView*>(_instances)) popup->InstantHide();
}

// Undoes Init: the item objects are destroyed, and a view that is already gone is passed over.
void RewardPopupView::DeInit() {
    for (auto& handle : _itemViews)
        if (auto* view = handle.Get(); view && view->Object()) engine::Engine::Current().GetWorld().Destroy(*view->Object());
    _itemViews.clear();
    _items.clear();
    InstantHide();
}

}  // namespace Dozered::Meta::UI
