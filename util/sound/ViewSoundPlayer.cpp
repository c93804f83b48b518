/*
 * Maps the text a view uses for a sound to one id object kept in `_ids`, then hands the play or
 * stop to SoundHelper.
 */
#include "util/sound/ViewSoundPlayer.h"

#include "util/sound/SoundHelper.h"

namespace Dozered::Utils::Sound {

void ViewSoundPlayer::PlaySound(const std::string& soundId) { SoundHelper::PlaySound(Id(soundId)); }

void ViewSoundPlayer::PlayByIdInPool(const std::string& soundId, bool loop) {
    SoundHelper::PlayByIdInPool(Id(soundId), loop);
}

void ViewSoundPlayer::StopByIdInPool(const std::string& soundId, bool fade) {
    SoundHelper::StopByIdInPool(Id(soundId), fade ? 0.5f : 0);
}

const ::Dozered::Common::SoundId& ViewSoundPlayer::Id(const std::string& text) {
    // A new text gets an empty entry here, filled below; the id then keeps its address while this
    // player lives.
    auto& id = _ids[text];
    if (!id) id = std::make_shared<::Dozered::Common::SoundId>(text, "Common");
    return *id;
}

}  // namespace Dozered::Utils::Sound
