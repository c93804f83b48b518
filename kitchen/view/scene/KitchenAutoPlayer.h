#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Dozered::Kitchen::View {

// A player of the running kitchen, for scripted runs (the program's --autoplay
// and the tests that play a level): it looks at the kitchen as a player would
// and answers where to click next. It cooks burgers on the pans, moves the
// cooked cutlets onto the buns, offers the dishes on the plates and the drinks
// of the soda machine, starts the machines that cook by themselves, dresses
// and bakes the oven's raw food, tops what they cooked, swipes the cutters' boards and tops and serves what they cut, throws burnt food away, and presses the button of a
// window that is shown. Each frame's candidates are tried in turn, so an offer
// no visitor takes does not hold the others up.
class KitchenAutoPlayer {
public:
    // The screen point of the next click, or none when there is nothing to do.
    static std::optional<engine::Vector2> NextClick();
    // Where the last answer of NextClick swipes to from its point (a cutter's
    // board is swiped across); none when it is a click.
    static const std::optional<engine::Vector2>& LastSwipeEnd();
    // What the last answer of NextClick clicked ("source BurgerCutletsRaw", "button Collect"...).
    static const std::string& LastAction();
    // Windows whose buttons another scripted player works (by window name).
    static std::set<std::string>& LeftAlone();
    // A window of that name is shown (a screenshot of the win window waits for it).
    static bool IsWindowShown(const std::string& name);
    // A button of that name offers an ad ("Ad", "... Ad", "Ad ...", the win
    // window's "Get Reward" buttons); the player watches the ads it is offered.
    static bool IsAdOffer(const std::string& buttonName);
    // The last click was an ad offer (read once).
    static bool TakeAdTapped();
    // The same ad button is tapped again only this many frames later.
    static constexpr uint64_t AdOfferRepeatFrames = 600;
    // The win window's buttons are pressed only this long after it showed.
    static constexpr double WinWindowSettleSeconds = 6.0;

private:
    static inline bool _adTapped = false;
};

// Clicks where the auto player says, through the engine's headless input,
// every `Interval` frames. The program's --autoplay puts one on a persistent object.
class KitchenAutoPlayerDriver : public engine::Component {
public:
    int Interval = 15;
    // Clicks nothing more once the win window shows: it stays on the screen.
    bool StopAtWinWindow = false;
    // After an ad tap nothing is clicked for this many frames.
    static constexpr int AdTapHoldFrames = 120;
    // The moves a scripted swipe is dragged in.
    static constexpr int SwipeSteps = 4;

protected:
    void Update() override;

private:
    int _frames = 0;
    int _holdFrames = 0;
};

}  // namespace Dozered::Kitchen::View
