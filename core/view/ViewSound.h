#pragma once

#include <memory>
#include <string>

namespace Dozered::Common {

// The game's sound player as the view helpers see it: play once, play on an
// emitter kept under the sound's id, stop every emitter of an id. The
// composition installs the sound system's player here; until it does, sounds
// are skipped, as sound calls are whenever no sound player is alive.
class IViewSoundPlayer {
public:
    virtual ~IViewSoundPlayer() = default;
    virtual void PlaySound(const std::string& soundId) = 0;
    virtual void PlayByIdInPool(const std::string& soundId, bool loop) = 0;
    virtual void StopByIdInPool(const std::string& soundId, bool fade) = 0;
};

class ViewSound {
public:
    using SoundId = std::string;

    // nullptr removes the player.
    static void SetPlayer(std::shared_ptr<IViewSoundPlayer> player);
    static bool HasPlayer();

    static void PlaySound(const SoundId& soundId);
    static void PlayByIdInPool(const SoundId& soundId, bool loop);
    static void StopByIdInPool(const SoundId& soundId, bool fade);
};

}  // namespace Dozered::Common
