#pragma once

#include "engine/core/Component.h"

namespace engine::input {
class HeadlessInputBackend;
}

namespace Dozered::Shop::UI {

// For scripted runs (the program's --autoplay-shop): on the meta screen it taps
// the coin counter, which opens the shop, then (unless holding) the first coin
// pack's money button, and collects the reward window that the purchase opens,
// leaving the shop open with the new balance.
class ShopAutoPlayer : public engine::Component {
public:
    bool HoldOpen = false;
    int Interval = 30;

    bool IsDone() const { return _step == Step::Done; }
    // Taps the meta screen's coin counter, which opens the shop; false while no tap reaches it.
    static bool TapCoinCounter(engine::input::HeadlessInputBackend& input);

protected:
    void Update() override;

private:
    enum class Step { OpenShop, Buy, Collect, Done };
    int _frames = 0;
    int _waits = 0;
    Step _step = Step::OpenShop;
};

}  // namespace Dozered::Shop::UI
