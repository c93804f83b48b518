/*
 * Fills the kitchen's top and bottom bars, wires the pause and booster buttons, and keeps the meta
 * screen's play button in step with the player's progress. The code looks managers up at the
 * moment of use and skips its work when one is missing, so a bar can be set up without them. Scene
 * references are handles that may be empty, hence the null test before they are used. Two classes
 * also listen to global events: their Init may run again, so a flag guards the subscription, and
 * OnDestroy takes it back.
 */
#include "kitchen/view/bars/KitchenBars.h"

#include "config/access/VevovivOrididOdariv.h"
#include "config/codecs/LevelTarget.h"
#include "kitchen/play/KitchenEvents.h"
#include "core/state/GameState.h"
#include "economy/manager/BoosterManager.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/engine/SafeRectangle.h"
#include "foundation/logging/Log.h"
#include "foundation/util/PlatformDetector.h"
#include "progress/controller/KitchenController.h"
#include "progress/controller/ProgressController.h"
#include "kitchen/level/manager/ComboManager.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/level/play/PlayLevelFlowManager.h"
#include "kitchen/windows/boosters/SelectableBoosterButton.h"
#include "kitchen/windows/grade/DifficultyGradeViewsGroup.h"
#include "kitchen/windows/start/StartLevelWindow.h"
#include "ui/windows/WindowController.h"
#include "kitchen/windows/widgets/LevelAssetViews.h"
#include "kitchen/view/boosters/SimpleBoosterButton.h"
#include "kitchen/view/hud/GoalUI.h"
#include "kitchen/view/hud/LevelTypeUI.h"
#include "util/localization/LocaleUtils.h"
#include "util/localization/LocalizationSystem.h"
#include "util/localization/behaviours/LocaleText.h"
#include "util/wrappers/ButtonWrapper.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen::View::Bars {

using Core::State::GameState;
using ::Dozered::Manager::BoosterManager;
using ::Dozered::Manager::LevelProcessManager;
using QF::Events::EventManager;
using QF::Utils::PlatformDetector;

namespace {

// A missing booster manager counts as the mode being off, so callers get the default look.
bool OrlaneModeActive() {
    const auto boosters = GameState::TryGetManager<BoosterManager>(false);
    return boosters && boosters->IsBoosterActive({BoosterType::OrlaneLevel});
}

}  // namespace

// ---- top bar --------------------------------------------------------------------

void TopUIBackgroundSpriteReplacer::Init(bool isOrlaneModeEnabled) {
    // Both branches are members, so the reference binds to one of them without copying the set.
    const SpriteSet& set = isOrlaneModeEnabled && OrlaneSpriteSet ? *OrlaneSpriteSet : DefaultSpriteSet;
    const auto put = [](const engine::Handle<engine::ui::Image>& target, const std::shared_ptr<const engine::Sprite>& sprite) {
        if (auto* image = target.Get(); image && sprite) image->SetSprite(sprite);
    };
    put(LeftCornerImage, set.LeftCorner);
    put(RightCornerImage, set.RightCorner);
    for (const auto& line : StraightLineImages) put(line, set.StraightLine);
    for (const auto& bump : BumpsImages) put(bump, set.Bump);
}

void KitchenTopUI::Init() {
    // Read before the manager check, so IsOrlaneMode answers correctly even when Init returns
    // early. The replacer below gets this same value.
    _orlane = OrlaneModeActive();
    const auto level = GameState::TryGetManager<::Dozered::Manager::KitchenLevelManager>(false);
    if (!level) {
        QF::Utils::Logger::Log::TraceError(::Dozered::DarividIvuDov::Ui, NoLevelManagerError);
        return;
    }
    const auto target = level->TargetInfo();
    Object()->SetActive(true);
    if (auto* place = SoftCoinsPlace.Get()) EventManager::Fire(Events::CoinsTargetSet{&place->GetTransform()});
    // Without a target the icon, picture and goal keep what they showed before, while the rest of
    // the bar is still set up.
    if (target) {
        if (auto* icon = LevelTargetView.Get())
            QF::Localization::Behaviours::LocaleText::Show(
                *icon->Object(), LevelTargetTextPrefix + ::Dozered::Common::LevelTargetFactoryExtensions::ConvertToString(target->Type));
        // The target's picture where its kind has one; the bounce follows the coins either way.
        if (auto* targetIcon = LevelTargetIcon.Get()) {
            // A kind without a picture still gets Init, because OnCoinImpact animates the whole
            // content and not this icon.
            if (targetIcon->GetAssetByType(target->Type))
                targetIcon->SetupSpriteByType(target->Type);
            else
                targetIcon->Init();
        }
        if (auto* goal = Goal.Get()) {
            goal->SetCountsMoney(target->Type == ::Dozered::Common::LevelTarget::money);
            goal->SetGoal(target->Count);
        }
    }
    if (auto* type = TypeBlock.Get()) {
        // Deinit comes first because Init may run again for a new level on the same block;
        // OnDestroy makes the matching last call.
        type->Deinit();
        type->Init(level->LevelType());
    }
    if (auto* replacer = SpriteReplacer.Get()) replacer->Init(_orlane);
    if (!_subscribed) {
        // The handler holds a handle and not this, so an event that comes after the bar is gone
        // finds null and does nothing. Storing the action in a member lets OnDestroy unsubscribe
        // the same one.
        const auto self = HandleAs<KitchenTopUI>();
        _onLevelFinished = QF::Events::Action<Events::LevelFinished>([self](const Events::LevelFinished&) {
            if (auto* bar = self.Get()) bar->Hide(false);
        });
        EventManager::Subscribe<Events::LevelFinished>(this, _onLevelFinished);
        _subscribed = true;
    }
    Show(false);
}

// Both early returns come before the sequence is replaced, so a coin landing during a combo leaves
// a running punch alone. The result is stored again because the next coin has to hand over this
// sequence to be replaced.
void KitchenTopUI::OnCoinImpact() {
    const auto combo = GameState::TryGetManager<::Dozered::Manager::ComboManager>(false);
    if (combo && combo->IsComboActive()) return;
    auto* content = UIContent.Get();
    if (!content) return;
    _sequence = Utils::TweenHelper::ReplaceSequence(this, _sequence);
    _sequence->Append(engine::tween::DOPunchScale(content->GetTransform(), {0.1f, 0.1f, 0.1f}, 0.3f, 3, 0.3f));
}

void KitchenTopUI::OnDestroy() {
    BaseUI::OnDestroy();
    if (auto* type = TypeBlock.Get()) type->Deinit();
    if (_subscribed) EventManager::Unsubscribe<Events::LevelFinished>(_onLevelFinished);
    _subscribed = false;
}

// ---- bottom bar -------------------------------------------------------------------

void KitchenBottomUI::Init(KitchenStarterBase&) {
    // On the other platform kind nothing below runs: the buttons get no booster type and the back
    // keeps its scene position.
    if (IsMobile != PlatformDetector::IsMobileRuntimePlatform()) return;
    for (const auto& entry : BoosterButtons)
        if (auto* button = entry.Button.Get()) button->Setup(entry.Type);
    if (auto* back = BackRoot.Get()) {
        // A bottom cut-out: the safe screen starts above the full screen's foot.
        const bool cutout = PlatformDetector::GetPlatform() == engine::RuntimePlatform::IPhonePlayer &&
                            QF::Utils::SafeRectangle::GetMinAnchor(QF::Utils::SafeRectangle::FullScreen(),
                                                                   QF::Utils::SafeRectangle::SafeScreen()).y != 0;
        // Example: on an iPhone whose safe area starts a little above the screen's foot, the
        // minimum anchor's y is about 0.04, not 0, and the reduced position is used. With y at 0,
        // or on another platform, it is the default one. Only x and y are passed on; z is dropped.
        const engine::Vector3 position = cutout ? ReducedIosCutoutPosition : DefaultPosition;
        back->SetAnchoredPosition({position.x, position.y});
    }
    // Set in both directions, so the flat back is also hidden when the mode is off.
    if (auto* orlane = OrlaneLevelCustomBackFlatRoot.Get()) orlane->SetActive(OrlaneModeActive());
}

SimpleBoosterButton* KitchenBottomUI::GetBoosterButton(BoosterType boosterType) const {
    for (const auto& entry : BoosterButtons)
        if (entry.Type == boosterType) return entry.Button.Get();
    return nullptr;
}

// ---- buttons ------------------------------------------------------------------------

void KitchenPauseButton::Press() {
    if (const auto process = GameState::TryGetManager<LevelProcessManager>(false)) process->ShowPauseWindow();
}

void KitchenPauseButton::Init(Kitchen::CommonKitchenStarterBase&) {
    // Replacing the listeners keeps a second Init from opening the pause window twice per tap.
    // Press is static, so the lambda needs no reference to this component.
    if (auto* wrapper = Object()->GetComponent<Utils::ComponentWrappers::ButtonWrapper>())
        wrapper->RemoveAllAndAddListener([] { Press(); });
}

void BaseInLevelBoostUI::Setup() {
    // A button assigned beforehand wins. One found among the children is kept in the handle, which
    // SetupFrame relies on later.
    if (!BoosterButton)
        if (auto* found = Object()->GetComponentInChildren<Windows::SelectableBoosterButton>(true))
            BoosterButton = found->HandleAs<Windows::SelectableBoosterButton>();
    auto* button = BoosterButton.Get();
    if (!button) return;
    button->Setup(Type, false);
    // The listener may outlive this component, so it goes through a handle and checks it at the
    // tap.
    button->RemoveAllAndAddListener(Utils::ComponentWrappers::ButtonWrapper::Action([self = HandleAs<BaseInLevelBoostUI>()] {
        if (auto* ui = self.Get()) ui->Press();
    }));
}

void BaseInLevelBoostUI::SetupFrame(bool boostActive) {
    if (auto* button = BoosterButton.Get()) button->SetSelected(boostActive);
}

void BaseInLevelBoostUI::Press() {
    const auto process = GameState::TryGetManager<LevelProcessManager>(false);
    const auto boosters = GameState::TryGetManager<BoosterManager>(false);
    // Taps count only while the level is active; before its start and after its end they do
    // nothing.
    if (!process || !process->IsLevelActive() || !boosters) return;
    // The order matters, as each test runs only if the one before failed. An active booster is not
    // used a second time; otherwise TryUseBooster does the work inside the condition. If it
    // refuses although the player still owns one, nothing opens; the window is for a player with
    // none left.
    if (!boosters->IsBoosterActive({Type}) && !boosters->TryUseBooster(Type) && !boosters->HasBooster(Type))
        boosters->ShowBoosterWindow(Type, false);
}

// ---- meta play button -------------------------------------------------------------------

NextLevelButton::Label NextLevelButton::LabelFor(bool prestigeRunning, bool allDone, int32_t prestigeRound,
                                                 int32_t finishedPrestigeLevels, int32_t finishedLevels) {
    using QF::Localization::Utils::LocaleUtils;
    // Where no Roman form exists the plain decimal number is used, so the label still has a
    // number.
    const auto roman = [](int32_t n) { return LocaleUtils::ConvertToRoman(n).value_or(std::to_string(n)); };
    if (prestigeRunning) {
        // Finished counts are turned into the next number by adding one. With prestige running:
        // all done in round 2 gives "III", round 1 with 4 levels finished gives "5", and round 3
        // with 4 finished gives "III - 5". Without prestige, 11 finished levels give "12".
        if (allDone) return {PrestigeLevelNameFormatId, roman(prestigeRound + 1)};
        if (prestigeRound == 1) return {PrestigeLevelNameFormatId, std::to_string(finishedPrestigeLevels + 1)};
        return {PrestigeLevelNameFormatId, roman(prestigeRound) + " - " + std::to_string(finishedPrestigeLevels + 1)};
    }
    if (allDone) return {PrestigeLevelNameFormatId, ""};
    return {TextId, std::to_string(finishedLevels + 1)};
}

void NextLevelButton::Init() {
    SetupUi();
    if (auto* progress = GameState::TryGet<Core::Controller::ProgressController>()) UpdateView(progress->MaxProgressLevel());
    // The view is refreshed on each Init, but the handlers are added once; a second set would run
    // every reaction twice.
    if (_subscribed) return;
    const auto root = Root;
    _onLevelStarted = QF::Events::Action<Events::LevelStarted>([root](const Events::LevelStarted&) {
        if (auto* object = root.Get()) object->SetActive(false);
    });
    EventManager::Subscribe<Events::LevelStarted>(this, _onLevelStarted);
    // These two handlers capture this directly, unlike the one above that holds a handle to Root.
    // They therefore depend on OnDestroy unsubscribing them before the object goes.
    _onWindowAppear = QF::Events::Action<Events::WindowAppear>([this](const Events::WindowAppear& e) { OnWindow(e.WindowController, true); });
    _onWindowDisappear =
        QF::Events::Action<Events::WindowDisappear>([this](const Events::WindowDisappear& e) { OnWindow(e.WindowController, false); });
    EventManager::Subscribe<Events::WindowAppear>(this, _onWindowAppear);
    EventManager::Subscribe<Events::WindowDisappear>(this, _onWindowDisappear);
    _subscribed = true;
}

void NextLevelButton::OnWindow(Common::UI::WindowController* controller, bool appeared) {
    auto* window = controller ? controller->Window() : nullptr;
    // A null window fails the cast too, so a missing controller, an empty one and any other kind
    // of window all leave here.
    if (!dynamic_cast<Windows::StartLevelWindow*>(window)) return;
    if (auto* object = Root.Get()) object->SetActive(!appeared);
}

void NextLevelButton::UpdateView(const ::Dozered::Common::LevelId& levelId) {
    if (auto* group = DifficultyGradeViewsGroup.Get()) {
        auto* kitchens = GameState::TryGet<Core::Controller::KitchenController>();
        // The info may be null, and Setup is then called with null. The local pointer keeps the
        // info alive until Setup returns.
        const auto info = kitchens ? kitchens->GetLevelInfoById(levelId) : nullptr;
        group->DeInit();
        group->Setup(info.get());
    }
    if (auto* wrapper = Button.Get()) {
        // An invalid id greys the button out but leaves the listener in place, so a later call
        // with a valid id makes it work again.
        if (auto* button = wrapper->Button()) button->SetInteractable(levelId.IsValid());
        wrapper->RemoveAllAndAddListener([] {
            if (const auto flow = GameState::TryGetManager<::Dozered::Manager::PlayLevelFlowManager>(false)) flow->PlayButtonFlow();
        });
    }
    auto* progress = GameState::TryGet<Core::Controller::ProgressController>();
    if (!progress) return;
    // The label comes from the progress controller and not from levelId: another id changes the
    // grade look and whether the button can be pressed, not the number shown.
    const Label label = LabelFor(progress->IsPrestigeRunning(), progress->IsAllAvailableEpisodesCompleted(),
                                 progress->PrestigeRound(), progress->FinishedPrestigeLevelsCount(),
                                 progress->FinishedLevelsCount());
    if (auto* text = TextWrapper.Get()) {
        auto& localization = QF::Localization::LocalizationSystem::Instance();
        // If the format has no translation, the bare argument is shown, such as "12", instead of a
        // raw text id.
        text->SetText(localization.CanTranslate(label.FormatId)
                          ? localization.TranslateFormat(label.FormatId, {label.Argument})
                          : label.Argument);
    }
}

void NextLevelButton::OnDestroy() {
    BaseUI::OnDestroy();
    if (_subscribed) {
        EventManager::Unsubscribe<Events::LevelStarted>(_onLevelStarted);
        EventManager::Unsubscribe<Events::WindowAppear>(_onWindowAppear);
        EventManager::Unsubscribe<Events::WindowDisappear>(_onWindowDisappear);
    }
    // Clearing the flag makes a repeated call skip the unsubscribing.
    _subscribed = false;
}

}  // namespace Dozered::Kitchen::View::Bars
