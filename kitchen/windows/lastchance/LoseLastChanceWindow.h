#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/codecs/BoosterType.h"
#include "engine/core/Handle.h"
#include "ui/windows/BaseWindow.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"
#include "util/tween/TweenHelper.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
class ButtonTemporaryLocker;
}  // namespace Dozered::Utils::ComponentWrappers

namespace Dozered::Kitchen::Windows {

class DifficultyGradeViewsGroup;
class LoseWarningView;
class StartLevelWindowLevelGoalProgressView;

// The level's last chance when its time or its visitors ran out short of the
// target: why it is about to be lost, how far the goal got, what losing costs,
// and one post-level booster (free while free ones remain, else for coins).
// Taking it lets the level go on; closing it completes the level.
class LoseLastChanceWindow : public Common::UI::BaseWindow {
public:
    using BoosterType = ::Dozered::Common::Enum::BoosterType;
    using ButtonWrapper = Utils::ComponentWrappers::ButtonWrapper;

    static constexpr const char* ComponentName = "LoseLastChanceWindow";
    static constexpr const char* TitleLoseByTimeId = "Windows.LoseLastChanceWindow.Title.LoseByTime";
    static constexpr const char* WinStreakAtStakeId = "Windows.LoseLastChanceWindow.WinStreakAtStake";
    static constexpr const char* TitleLoseByVisitorId = "Windows.LoseLastChanceWindow.Title.LoseByVisitor";
    // The offers' captions, bought and free.
    static constexpr const char* MoreTimeId = "Windows.LoseLastChanceWindow.MoreTime";
    static constexpr const char* MoreTimeFreeId = "Windows.LoseLastChanceWindow.MoreTimeFree";
    static constexpr const char* MoreVisitorsId = "Windows.LoseLastChanceWindow.MoreVisitors";
    static constexpr const char* MoreVisitorsFreeId = "Windows.LoseLastChanceWindow.MoreVisitorsFree";
    static constexpr const char* CoinsTargetColorHex = "f9436d";
    static constexpr const char* BoosterSink = "last_chance_booster";
    static constexpr const char* WindowShownSoundId = "Window_Lose";
    static constexpr const char* LoseSoundId = "Jingle_Lose";
    static constexpr const char* ContinueButtonSoundId = "Jingle_Continue";
    static constexpr float LockTime = 0.7f;

    // Set by the template, or built by the window itself when it has none.
    engine::Handle<engine::ui::Text> Title;
    // The level's difficulty grade: its caption, badge and glow.
    engine::Handle<DifficultyGradeViewsGroup> ViewGroup;
    engine::Handle<LoseWarningView> WarningView;
    engine::Handle<engine::ui::CanvasGroup> LoseWarningCanvasGroup;
    engine::Handle<engine::ui::CanvasGroup> LoseTargetsCanvasGroup;
    engine::Handle<engine::GameObject> TargetReasonRoot;
    engine::Handle<engine::ui::Text> TargetReasonText;
    // The goal's progress over its target with the coin icon, the progress in the coin colour.
    engine::Handle<StartLevelWindowLevelGoalProgressView> LevelGoalProgressView;
    engine::Handle<ButtonWrapper> BuyBoosterButton;
    engine::Handle<ButtonWrapper> FreeBoosterButton;
    engine::Handle<engine::ui::Text> BoosterPriceText;
    engine::Handle<ButtonWrapper> CloseButton;
    engine::Handle<Utils::ComponentWrappers::ButtonTemporaryLocker> Locker;

    void InitLoseByTime();
    void InitLoseByVisitor();
    // The close action: turns the warning's pages first, then closes.
    void Hide() override;
    void DeInit() override;
    void UpdateUiState(bool isShown) override;

    static int32_t GetBoosterPrice(BoosterType boosterType);
    BoosterType UsedBooster() const { return _usedBooster; }
    BoosterType OfferedBooster() const { return _offeredBooster; }

    static void RegisterTemplateType();

protected:
    void Awake() override;

private:
    void Build();
    void CommonSetUp();
    void SetOfferCaptions(const char* buyId, const char* freeId, int32_t amount);
    void SetupBoosterOffer(BoosterType boosterType);
    void OnBoosterClick(BoosterType boosterType);
    void OnHidden();

    BoosterType _usedBooster = BoosterType::None;
    BoosterType _offeredBooster = BoosterType::None;
    Utils::TweenHelper::SequencePtr _warningSequence;
    engine::Handle<Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper> _gradeGlow;
};

}  // namespace Dozered::Kitchen::Windows
