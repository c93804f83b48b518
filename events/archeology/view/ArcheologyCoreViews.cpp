/*
 * Shows the pickaxe count and the event's remaining time, fed by the core's ActiveEventManager.
 * Each view subscribes in InitInternal, which runs once the base has stored the core, and keeps
 * its bound action so that OnDestroy can remove that same subscription. The counter is driven by
 * change events alone, while the timer also has a tick that rereads the time left.
 */
#include "events/archeology/view/ArcheologyCoreViews.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace QF::Archeology::View {

// ---- pickaxes

void ArcheologyPickaxesCounter::InitInternal() {
    auto* active = ActiveEventManager();
    if (!active || !active->HasActiveEvent()) {
        LogException(std::make_exception_ptr(std::logic_error(
            "ArcheologyPickaxesCounter.Init: archeologySystem.ActiveEventManager.HasActiveEvent is false")));
        return;
    }
    _onChanged = Events::Action<int32_t>::Bind(this, &ArcheologyPickaxesCounter::OnPickaxeCountChanged);
    active->OnPickaxeCountChanged.Subscribe(this, _onChanged);
    // The event reports changes, so the current count is written once by hand; otherwise the label
    // would keep its placeholder until the first change.
    OnPickaxeCountChanged(active->ActiveEventPickaxeCount());
}

void ArcheologyPickaxesCounter::OnPickaxeCountChanged(const int32_t& count) {
    if (auto* text = PickaxesCounterText.Get()) text->SetText(std::to_string(count));
}

void ArcheologyPickaxesCounter::OnDestroy() {
    // _onChanged is still empty if InitInternal was not run or returned early, and the manager is
    // null once the core is gone.
    if (auto* active = ActiveEventManager(); active && _onChanged) active->OnPickaxeCountChanged.Unsubscribe(_onChanged);
}

// ---- timer

bool ArcheologyTimerView::IsRunning() const {
    auto* active = ActiveEventManager();
    return active && active->HasActiveEvent() && !active->IsActiveEventConcluded();
}

void ArcheologyTimerView::InitInternal() {
    _tick = std::make_unique<Utils::AsyncUpdater::IntervalAsyncUpdater>(
        Events::Action<>::Bind(this, &ArcheologyTimerView::UpdateText), 1.0f, 0.0f);
    if (IsRunning()) _tick->Start();
    auto* active = ActiveEventManager();
    _onStarted = Events::Action<>::Bind(this, &ArcheologyTimerView::OnEventStarted);
    _onConcluded = Events::Action<Core::ArcheologyEventFinishReason>::Bind(this, &ArcheologyTimerView::OnEventConcluded);
    active->OnEventStarted.Subscribe(this, _onStarted);
    active->OnEventConcluded.Subscribe(this, _onConcluded);
    UpdateText();
}

void ArcheologyTimerView::UpdateText() {
    auto* root = Root.Get();
    // Hiding comes before the time is read: IsRunning also proves that ActiveEventManager() is not
    // null for the call below.
    if (!IsRunning()) {
        if (root) root->SetActive(false);
        return;
    }
    const auto* dependencies = ExternalDependencies();
    const auto left = ActiveEventManager()->ActiveEventTimeLeft().Span();
    if (auto* text = TimerText.Get(); text && dependencies && dependencies->TimeFormatter)
        text->SetText(dependencies->TimeFormatter(left));
    if (root) root->SetActive(true);
}

void ArcheologyTimerView::OnEventStarted() {
    // The tick may already run from InitInternal, so it is started just when idle.
    if (_tick && !_tick->IsActive() && IsRunning()) _tick->Start();
    UpdateText();
}

void ArcheologyTimerView::OnEventConcluded(const Core::ArcheologyEventFinishReason&) {
    if (_tick && _tick->IsActive()) _tick->Stop();
    UpdateText();
}

void ArcheologyTimerView::OnDestroy() {
    if (auto* active = ActiveEventManager()) {
        if (_onStarted) active->OnEventStarted.Unsubscribe(_onStarted);
        if (_onConcluded) active->OnEventConcluded.Unsubscribe(_onConcluded);
    }
    // Outside the null check on purpose: the tick calls into this view and must stop even when the
    // core has gone first.
    if (_tick) _tick->Stop();
}

}  // namespace QF::Archeology::View
