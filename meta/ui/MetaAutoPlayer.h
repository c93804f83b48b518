#pragma once

#include "engine/core/Component.h"

namespace Dozered::Meta::UI {

// For scripted runs (the program's --autoplay): on the meta screen, with no
// window shown, it taps the play button every `Interval` frames through the
// engine's headless input, so a scripted player goes on to the next level.
class MetaAutoPlayer : public engine::Component {
public:
    int Interval = 120;
    // Taps nothing once this many levels were started from the meta screen (0: no limit).
    int MaxPlays = 0;

    int Plays() const { return _plays; }

protected:
    void Update() override;

private:
    int _frames = 0;
    int _plays = 0;
};

}  // namespace Dozered::Meta::UI
