#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/view/ViewSound.h"
#include "util/sound/SoundId.h"

namespace Dozered::Utils::Sound {

// The view helpers' sound player over the sound manager: sounds are skipped
// while no sound manager is alive. The view helpers name sounds by text; each
// text keeps one id object so a pooled sound stops with the id it was played
// with.
class ViewSoundPlayer : public Common::IViewSoundPlayer {
public:
    void PlaySound(const std::string& soundId) override;
    void PlayByIdInPool(const std::string& soundId, bool loop) override;
    void StopByIdInPool(const std::string& soundId, bool fade) override;

private:
    const ::Dozered::Common::SoundId& Id(const std::string& text);

    std::map<std::string, std::shared_ptr<::Dozered::Common::SoundId>> _ids;
};

}  // namespace Dozered::Utils::Sound
