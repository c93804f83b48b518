#pragma once

#include <memory>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "core/events/BoosterEvents.h"
#include "core/events/SettingsEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/events/Handler.h"
#include "util/sound/SoundId.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Common::UI {
class PlainBubble;
}
namespace Dozered::Economy::Boosters {
class EndlessBoosterTimer;
}
namespace Dozered::Economy::Buttons {
class BoosterAmountView;
}

namespace Dozered::Kitchen::Windows {

class BoosterLayout;
class BoosterView;
class BubbleBoosterDescriptionInfo;

// A pre-level booster toggle of the start-level window: selected only when the
// player has the booster or an ad granted it for the level; without one a tap
// offers to buy it, and a locked booster shows its lock and takes no tap.
class SelectableBoosterButton : public Utils::ComponentWrappers::MultiImageButtonWrapper {
public:
    using BoosterType = Common::Enum::BoosterType;

    engine::Handle<BoosterLayout> Layout;
    engine::Handle<Windows::BoosterView> BoosterView;
    engine::Handle<engine::GameObject> RecommendedRoot;
    engine::Handle<engine::GameObject> SelectedRoot;
    engine::Handle<engine::GameObject> SelectedIcon;
    engine::Handle<engine::GameObject> SelectedByAdIcon;
    engine::Handle<engine::GameObject> EndlessRoot;
    engine::Handle<engine::GameObject> EndlessSelectedMark;
    engine::Handle<Economy::Boosters::EndlessBoosterTimer> EndlessBoosterTimer;
    // Active while the booster is locked (not yet opened to the player).
    engine::Handle<engine::GameObject> LockIcon;
    engine::Handle<Economy::Buttons::BoosterAmountView> Amount;
    engine::Handle<engine::GameObject> PlusIcon;
    engine::Handle<engine::GameObject> EmptyBoosterImage;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> OpenDescriptionButton;
    engine::Handle<Common::UI::PlainBubble> Bubble;
    engine::Handle<Windows::BubbleBoosterDescriptionInfo> BubbleBoosterDescriptionInfo;
    // One sound per selected booster in the row: the n-th selection plays step n.
    std::vector<std::shared_ptr<Common::SoundId>> ButtonSoundSteps;

    void Setup(BoosterType type, bool isRecommended);
    BoosterType Type() const { return _type; }
    bool Selected() const { return _selected; }
    // Refreshes the look and fires BoosterSelected with the new state.
    void SetSelected(bool selected);
    bool IsRecommended() const { return _isRecommended; }
    bool IsSelectedByAd() const { return _isSelectedByAd; }

    // Acts only on the button of that type.
    void ForceSelect(BoosterType type, bool isSelectedByAd);
    // A selected button can no longer be deselected.
    void TryLockBooster();
    void ToggleButtonSelection();
    void UpdateView();
    void DeInit();

    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<SelectableBoosterButton>(*this);
    }

protected:
    void OnDestroy() override;

private:
    void OnClick(bool endlessAtSetup, bool tutorialShownAtSetup);
    void Subscribe();
    void Unsubscribe();
    void OnAmountChanged(const Events::BoosterAmountChanged& changed);
    void OnEndlessChanged(const Events::BoosterEndlessChanged& changed);
    void OnTutorialComplete(const Events::TutorialComplete& completed);
    int SelectedInRowCount() const;

    BoosterType _type = BoosterType::None;
    bool _selected = false;
    bool _isRecommended = false;
    bool _isSelectedByAd = false;
    bool _subscribed = false;
    QF::Events::Action<Events::BoosterAmountChanged> _onAmountChanged;
    QF::Events::Action<Events::BoosterEndlessChanged> _onEndlessChanged;
    QF::Events::Action<Events::TutorialComplete> _onTutorialComplete;
};

}  // namespace Dozered::Kitchen::Windows
