#pragma once

#include <memory>

#include "core/view/ITapEventSource.h"
#include "core/view/ViewSequence.h"
#include "core/view/ViewSound.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/PointerEventData.h"
#include "foundation/events/Delegate.h"

namespace Dozered::Common {

// Plays a sound on each tap of a tap listener; with a play duration, the sound
// is stopped that long after the last tap.
class TapListenerSoundPlayer : public engine::Component {
public:
    // A component that is a tap event source; any other is ignored.
    engine::Handle<engine::Component> TapListener;
    ViewSound::SoundId Sound;
    float PlayDuration = 0;  // seconds; 0 or less lets the sound play out

    TapListenerSoundPlayer();
    TapListenerSoundPlayer(const TapListenerSoundPlayer& other);

    void PlaySound(const engine::input::PointerEventData& tap);

    std::shared_ptr<engine::Component> Clone() const override;

protected:
    // Subscribed once, from the first enable until destruction.
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    ViewSequence _sequence;
    engine::Handle<engine::Component> _subscribedTo;
    QF::Events::Action<engine::input::PointerEventData> _onTap;
};

}  // namespace Dozered::Common
