#pragma once

#include <string>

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

// For scripted runs (the program's --autoplay-profile): on the meta screen it
// opens the profile through the profile button, types the name into the name
// popup when that comes first, picks the second avatar of the grid and saves
// it (or, holding, leaves the window open with the choice shown).
class ProfileAutoPlayer : public engine::Component {
public:
    std::string Name;
    bool HoldOpen = false;
    int Interval = 30;

    bool IsDone() const { return _step == Step::Done; }

protected:
    void Update() override;

private:
    enum class Step { OpenProfile, ChooseAvatar, Save, Done };
    int _frames = 0;
    Step _step = Step::OpenProfile;
    bool _typed = false;
};

}  // namespace Dozered::Meta::UI
