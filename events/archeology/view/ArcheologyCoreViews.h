/*
 * Declares two small views of the running event, a pickaxe counter and a countdown, which get the
 * core through the base's Init and then follow its events.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "events/archeology/view/BaseArcheologyViewComponent.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "foundation/events/Delegate.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace QF::Archeology::View {

// The player's pickaxes as a plain number.
class ArcheologyPickaxesCounter : public BaseArcheologyViewComponent {
public:
    engine::Handle<engine::ui::Text> PickaxesCounterText;

protected:
    const char* ViewName() const override { return "ArcheologyPickaxesCounter"; }
    void InitInternal() override;
    void OnDestroy() override;

private:
    void OnPickaxeCountChanged(const int32_t& count);
    // Kept so that OnDestroy unsubscribes the same action; empty until subscribed.
    Events::Action<int32_t> _onChanged;
};

// The event's time left; hidden without a running event.
class ArcheologyTimerView : public BaseArcheologyViewComponent {
public:
    engine::Handle<engine::GameObject> Root;
    engine::Handle<engine::ui::Text> TimerText;

    void UpdateText();

protected:
    const char* ViewName() const override { return "ArcheologyTimerView"; }
    void InitInternal() override;
    void OnDestroy() override;

private:
    // False before Init, after the core is gone, without an event and once the event has
    // concluded.
    bool IsRunning() const;
    void OnEventStarted();
    void OnEventConcluded(const Core::ArcheologyEventFinishReason& reason);
    // Created in InitInternal, so null until then; it calls UpdateText while the event runs.
    std::unique_ptr<Utils::AsyncUpdater::IntervalAsyncUpdater> _tick;
    Events::Action<> _onStarted;
    Events::Action<Core::ArcheologyEventFinishReason> _onConcluded;
};

}  // namespace QF::Archeology::View
