#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "core/events/BoosterEvents.h"
#include "core/events/SettingsEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/events/Handler.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Economy::Boosters {
class EndlessBoosterTimer;
}
namespace Dozered::Economy::Buttons {
class BoosterAmountView;
}

namespace Dozered::Kitchen::View {

class BoosterComplexIconView;

// An in-level booster button of the kitchen: a tap uses an owned booster or
// offers to buy one; a locked booster shows its lock, and while a tutorial runs
// the button waits (except on the level that teaches the booster).
class SimpleBoosterButton : public Utils::ComponentWrappers::MultiImageButtonWrapper {
public:
    using BoosterType = Common::Enum::BoosterType;
    // The tutorial that teaches the sleeping visitors goes by another name.
    static constexpr const char* PositiveFreezeTutorial = "PositiveFreeze";

    engine::Handle<engine::GameObject> LockedImage;
    engine::Handle<engine::GameObject> EndlessRoot;
    engine::Handle<Economy::Boosters::EndlessBoosterTimer> EndlessBoosterTimer;
    engine::Handle<Economy::Buttons::BoosterAmountView> Amount;
    engine::Handle<engine::GameObject> PlusIcon;
    engine::Handle<BoosterComplexIconView> BoosterIconView;
    std::string AnimationSkinOverride;

    void Setup(BoosterType type);
    BoosterType Type() const { return _type; }
    bool IsTutorialActive() const { return _tutorialActive; }
    void UpdateView();
    static bool IsMatchingTutorial(const std::string& tutorialName, BoosterType type);
    // True when the list exists and holds target.
    static bool HasLimit(const std::vector<BoosterType>* limits, BoosterType target);

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<SimpleBoosterButton>(*this); }

protected:
    void OnDestroy() override;

private:
    void OnClick();
    void Subscribe();
    void Unsubscribe();
    void OnAmountChanged(const Events::BoosterAmountChanged& changed);
    void OnEndlessChanged(const Events::BoosterEndlessChanged& changed);
    void OnTutorialStart(const Events::TutorialStart& started);
    void OnTutorialComplete(const Events::TutorialComplete& completed);
    void OnResumeBetweenSteps(const Events::ResumeGameplayBetweenTutorialSteps& resumed);

    BoosterType _type = BoosterType::None;
    bool _tutorialActive = false;
    bool _subscribed = false;
    QF::Events::Action<Events::BoosterAmountChanged> _onAmountChanged;
    QF::Events::Action<Events::BoosterEndlessChanged> _onEndlessChanged;
    QF::Events::Action<Events::TutorialStart> _onTutorialStart;
    QF::Events::Action<Events::TutorialComplete> _onTutorialComplete;
    QF::Events::Action<Events::ResumeGameplayBetweenTutorialSteps> _onResume;
};

}  // namespace Dozered::Kitchen::View
