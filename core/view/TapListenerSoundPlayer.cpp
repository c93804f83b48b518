#include "core/view/TapListenerSoundPlayer.h"

namespace Dozered::Common {

TapListenerSoundPlayer::TapListenerSoundPlayer() { _onTap = QF::Events::Bind(this, &TapListenerSoundPlayer::PlaySound); }

TapListenerSoundPlayer::TapListenerSoundPlayer(const TapListenerSoundPlayer& other)
    // A copy listens once it is enabled; it is not subscribed yet.
    : engine::Component(other), TapListener(other.TapListener), Sound(other.Sound), PlayDuration(other.PlayDuration) {
    _onTap = QF::Events::Bind(this, &TapListenerSoundPlayer::PlaySound);
}

void TapListenerSoundPlayer::OnEnable() {
    engine::Component* listener = TapListener.Get();
    auto* source = dynamic_cast<ITapEventSource*>(listener);
    if (!source || _subscribedTo.Get() == listener) return;
    Unsubscribe();
    _subscribedTo = TapListener;
    source->TapEvent().Subscribe(this, _onTap);
}

void TapListenerSoundPlayer::OnDestroy() {
    Unsubscribe();
    _sequence.Reset();
}

void TapListenerSoundPlayer::Unsubscribe() {
    // Also from a listener that is being destroyed in the same frame: it still holds the callback.
    if (const auto listener = _subscribedTo.Weak().lock())
        if (auto* source = dynamic_cast<ITapEventSource*>(listener.get())) source->TapEvent().Unsubscribe(_onTap);
    _subscribedTo.Reset();
}

void TapListenerSoundPlayer::PlaySound(const engine::input::PointerEventData&) {
    ViewSound::PlayByIdInPool(Sound, false);
    if (PlayDuration <= 0) return;
    // A later tap starts the wait anew.
    const ViewSound::SoundId sound = Sound;
    _sequence.Replace().AppendInterval(PlayDuration).AppendCallback(
        [sound] { ViewSound::StopByIdInPool(sound, false); });
}

std::shared_ptr<engine::Component> TapListenerSoundPlayer::Clone() const {
    return std::make_shared<TapListenerSoundPlayer>(*this);
}

}  // namespace Dozered::Common
