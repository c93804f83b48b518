#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Dozered::Meta::UI {

// For scripted runs (the program's --autoplay-event): on the meta screen, with
// no window open, it taps the button of that live event ("tournament" or
// "cascade") once its event is there, and leaves the window it opens on the screen;
// "watch" taps nothing, leaving the meta screen with the events' widgets;
// "cake" taps the cake series' button (its window, once seen, lets won levels count);
// "upgrades" taps the bottom bar's upgrades tab, leaving its page on the screen.
class EventAutoPlayer : public engine::Component {
public:
    std::string Event = "tournament";
    int Interval = 30;

    bool IsDone() const { return _done; }

protected:
    void Update() override;

private:
    int _frames = 0;
    bool _done = false;
};

}  // namespace Dozered::Meta::UI
