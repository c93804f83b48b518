#include "core/view/TapListenerSoundPlayer.h"

namespace Dozered::Common {

void TapListenerSoundPlayer::OnEnable() {
    engine::input::TapListener* listener = TapListener.Get();
    if (!listener || (_connection && _subscribedTo.Get() == listener)) return;
    Unsubscribe();
    _subscribedTo = TapListener;
    _connection = listener->OnTap.Connect([this](const engine::input::PointerEventData& tap) { PlaySound(tap); });
}

void TapListenerSoundPlayer::OnDestroy() {
    Unsubscribe();
    _sequence.Reset();
}

void TapListenerSoundPlayer::Unsubscribe() {
    // Also from a listener that is being destroyed in the same frame: it still holds the callback.
    if (const auto listener = _subscribedTo.Weak().lock(); listener && _connection)
        listener->OnTap.Disconnect(_connection);
    _connection = 0;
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
    auto copy = std::make_shared<TapListenerSoundPlayer>();
    copy->SetEnabled(Enabled());
    copy->TapListener = TapListener;
    copy->Sound = Sound;
    copy->PlayDuration = PlayDuration;
    return copy;
}

}  // namespace Dozered::Common
