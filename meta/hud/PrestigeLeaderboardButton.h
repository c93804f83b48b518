#pragma once

#include <string>
#include <vector>

#include "economy/ui/flying/FlyingRewardTarget.h"
#include "economy/ui/flying/IRewardCounterUi.h"
#include "economy/ui/rewards/RewardsFlow.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/tween/Sequence.h"
#include "events/controller/PrestigeLeaderboardController.h"
#include "foundation/events/EventBus.h"
#include "ui/common/art/UiArt.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace Dozered::Meta::Hud {

// The prestige leaderboard's button on the meta screen while an event is
// active: the player's place with its picture, a badge once the time is over,
// a no-internet mark; a tap opens the leaderboard. Prestige coins fly here.
// Frozen, it keeps what it shows (the start scene thaws it after its reward flow).
class PrestigeLeaderboardButton : public Economy::UI::Flying::FlyingRewardTarget,
                                  public Economy::UI::Flying::IRewardCounterUi,
                                  public Economy::UI::Rewards::IRewardsFlowPrestigeButton {
public:
    engine::Handle<engine::ui::Button> Button;
    engine::Handle<engine::GameObject> Face;
    engine::Handle<engine::ui::Text> PlaceText;
    engine::Handle<engine::GameObject> NotificationRoot;
    engine::Handle<engine::GameObject> NoInternetConnectionIcon;
    engine::Handle<engine::ui::Image> PlaceImage;
    // Draws the place badge's picture on PlaceImage.
    engine::Handle<Common::UI::UiArtImage> PlaceArt;
    std::vector<std::string> PlaceSprites;

    static PrestigeLeaderboardButton& Build(engine::GameObject& parent);
    // The picture of a place: the first for place 1 (and for no entry), the last beyond the list.
    static size_t PlaceSpriteIndex(int32_t place, size_t count);

    void Init();
    void UpdateView();
    void OnClick();
    void FreezeView() { _freezeView = true; }
    void UnfreezeView() override;
    bool IsFrozen() const { return _freezeView; }

    // Prestige coins landing here: the button punches once and the prestige
    // counters of the HUD play their own arrival (or count up).
    void SetupCounterAnimation(Core::Config::RewardItemType, int32_t) override {}
    void StartAnimation(Core::Config::RewardItemType itemType) override;
    void StartCounterAnimation(Core::Config::RewardItemType itemType) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    void Punch();
    std::vector<Economy::UI::Flying::IRewardCounterUi*> PrestigeCounters() const;
    std::shared_ptr<engine::tween::Sequence> _sequence;
    bool _freezeView = false;
    bool _subscribed = false;
    bool _lastOnline = true;
    QF::Events::Action<> _onScore;
    QF::Events::Action<std::string> _onStarted;
    QF::Events::Action<Core::Controller::Progress::CompleteEventInfo> _onEnded;
};

}  // namespace Dozered::Meta::Hud
