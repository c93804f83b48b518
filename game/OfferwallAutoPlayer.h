#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Dozered::Game {

// For scripted runs (the program's --autoplay-offerwall): on the meta screen it
// collects a reward window that is up, else opens the shop from the coin
// counter, taps the shop's offerwall slide, types the delay into the simulated
// offerwall's delivery field and completes its offer, then leaves the window
// open with its note (`HoldOpen`) or closes it. Without a delay it only opens
// the offerwall and closes it again.
class OfferwallAutoPlayer : public engine::Component {
public:
    std::string Delay;
    bool HoldOpen = true;
    int Interval = 30;

    bool IsDone() const { return _step == Step::Done; }

protected:
    void Update() override;

private:
    enum class Step { OpenShop, OpenOfferwall, Complete, Close, Done };
    int _frames = 0;
    int _waits = 0;
    Step _step = Step::OpenShop;
};

}  // namespace Dozered::Game
