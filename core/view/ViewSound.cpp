#include "core/view/ViewSound.h"

namespace Dozered::Common {
namespace {

std::shared_ptr<IViewSoundPlayer>& Player() {
    static std::shared_ptr<IViewSoundPlayer> player;
    return player;
}

}  // namespace

void ViewSound::SetPlayer(std::shared_ptr<IViewSoundPlayer> player) { Player() = std::move(player); }

bool ViewSound::HasPlayer() { return Player() != nullptr; }

// Each call holds the player, so that a player removed during a call lives to its end.
void ViewSound::PlaySound(const SoundId& soundId) {
    if (const auto player = Player()) player->PlaySound(soundId);
}

void ViewSound::PlayByIdInPool(const SoundId& soundId, bool loop) {
    if (const auto player = Player()) player->PlayByIdInPool(soundId, loop);
}

void ViewSound::StopByIdInPool(const SoundId& soundId, bool fade) {
    if (const auto player = Player()) player->StopByIdInPool(soundId, fade);
}

}  // namespace Dozered::Common
