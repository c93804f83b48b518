/*
 * Puts up the window a lost level offers before it ends, fills it and turns the player's answer
 * into a result. InitLoseByTime and InitLoseByVisitor both go through CommonSetUp, which builds
 * the layout if needed, gathers what losing costs and shows the window, and then add their own
 * reason, captions and offer. A tap on the offer records _usedBooster and hides the window, while
 * closing turns the pages of the warning first. OnHidden reads _usedBooster to decide whether the
 * level completes as lost, so that field has to be set before the hiding starts.
 */
#include "kitchen/windows/lastchance/LoseLastChanceWindow.h"

#include "kitchen/windows/title/LevelTextFormatter.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "config/codecs/CurrencyType.h"
#include "core/state/GameState.h"
#include "economy/controller/BoostersController.h"
#include "economy/controller/RewardsController.h"
#include "economy/manager/BoosterManager.h"
#include "economy/manager/CurrencyManager.h"
#include "events/controller/WinStreakEventController.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/common/GameStateAccess.h"
#include "progress/controller/ProgressController.h"
#include "shop/manager/ShopManagers.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/windows/grade/DifficultyGradeLook.h"
#include "kitchen/windows/grade/DifficultyGradeViewsGroup.h"
#include "kitchen/windows/helper/WindowParts.h"
#include "kitchen/windows/start/LoseWarningView.h"
#include "kitchen/windows/start/StartLevelViews.h"
#include "ui/hud/UiManager.h"
#include "ui/views/DrawnViewParts.h"
#include "ui/windows/WindowCanvas.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowShowHideAnimation.h"
#include "util/controller/LocaleController.h"
#include "util/localization/LocalizationSystem.h"
#include "util/sound/SoundHelper.h"
#include "util/sound/SoundId.h"
#include "util/wrappers/AnimatedWrappers.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Kitchen::Windows {

using Core::State::GameState;
using ::Dozered::Common::DifficultyGrade;
using ::Dozered::Manager::BoosterManager;
using ::Dozered::Manager::CurrencyManager;
using ::Dozered::Manager::LevelProcessManager;

namespace {

// Gives null both without a level manager and when the manager has no level, so callers check one
// pointer for either case.
std::shared_ptr<Core::Config::LevelInfo> CurrentLevelInfo() {
    const auto level = GameState::TryGetManager<::Dozered::Manager::KitchenLevelManager>(false);
    return level ? level->CurrentLevelInfo() : nullptr;
}

// An unknown level counts as Normal, and for Normal CommonSetUp looks up no first-try bonus.
DifficultyGrade Grade() {
    const auto info = CurrentLevelInfo();
    return info ? info->DifficultyGrade : DifficultyGrade::Normal;
}

void Play(const char* id) {
    const ::Dozered::Common::SoundId sound(id, "Common");
    Utils::Sound::SoundHelper::PlaySound(sound);
}

// Appends one half-second step to the sequence. Without a group it appends a pause of the same
// length, so a callback placed between two fades still runs half a second in.
void FadeTo(const Utils::TweenHelper::SequencePtr& sequence, engine::ui::CanvasGroup* group, float alpha) {
    if (!group) {
        sequence->AppendInterval(0.5f);
        return;
    }
    // The tween's callbacks hold a handle and not the raw pointer, because the group may be
    // destroyed while the fade runs. The getter then reports 0 and the setter does nothing.
    const auto handle = group->HandleAs<engine::ui::CanvasGroup>();
    auto fade = engine::tween::To([handle] { return handle ? handle->Alpha() : 0.0f; },
                                  [handle](float value) {
                                      if (auto* g = handle.Get()) g->SetAlpha(value);
                                  },
                                  alpha, 0.5f);
    fade->SetEase(engine::tween::Ease::InSine);
    sequence->Append(fade);
}

}  // namespace

void LoseLastChanceWindow::RegisterTemplateType() {
    // A static local is initialised once, so further calls skip the whole registration.
    static const bool registered = [] {
        auto& registry = engine::ComponentRegistry::Instance();
        if (!registry.Has(ComponentName)) registry.Register<LoseLastChanceWindow>(ComponentName);
        // The field reader is empty: it takes the component's JSON and sets nothing from it.
        engine::AssetReaders::Instance().RegisterFields<LoseLastChanceWindow>(
            ComponentName, [](LoseLastChanceWindow&, const nlohmann::json&, engine::AssetReadContext&) {});
        return true;
    }();
    (void)registered;
}

// Both the price label and the charge in OnBoosterClick come from here, so the two follow one
// source. Without the boosters controller the price is 0.
int32_t LoseLastChanceWindow::GetBoosterPrice(BoosterType boosterType) {
    auto* boosters = GameState::TryGet<Core::Controller::BoostersController>();
    return boosters ? boosters->GetSingleBoosterPrice(boosterType) : 0;
}

void LoseLastChanceWindow::Awake() {
    BaseWindow::Awake();
    // CommonSetUp calls Build as well, so the layout is there whichever of the two runs first.
    Build();
}

// The built-in layout: a card with the title, the reason, the goal, the
// rewards at risk, the two booster offers and a close button.
void LoseLastChanceWindow::Build() {
    // Title doubles as the mark that a layout exists. A template that set it keeps its own parts,
    // and a second call adds no second card.
    if (Title) return;
    auto& self = Parts::PrepareWindow(*this);

    // The pairs are the lower and upper corners as fractions of the parent: 0.08 to 0.92 across
    // and 0.2 to 0.8 up leave the card 84% of the width and 60% of the height. The parts below are
    // placed the same way inside their own parent.
    auto& card = *Parts::Card(self, "LastChance Card", {0.08f, 0.2f}, {0.92f, 0.8f}, {0.98f, 0.95f, 0.88f, 1}).Object();
    Parts::TitleBar(card, "LastChance Header", {0, 0.86f}, {1, 1}, {0.82f, 0.2f, 0.3f, 1});
    // A long restaurant name and level shrink to fit the band rather than lose their end.
    auto& title = Parts::Label(card, "LastChance Title", {0.05f, 0.87f}, {0.95f, 0.99f}, 150, {}, {1, 1, 1, 1});
    Common::UI::DrawnViewParts::Fitted(title, 92);
    Title = title.HandleAs<engine::ui::Text>();

    auto& targets = Parts::Child(card, "LastChance Targets", {0.05f, 0.6f}, {0.95f, 0.85f});
    // The reason and the goal sit under this one group, so a single alpha covers both; CommonSetUp
    // puts it back to 1.
    LoseTargetsCanvasGroup = targets.AddComponent<engine::ui::CanvasGroup>().HandleAs<engine::ui::CanvasGroup>();
    auto& reason = Parts::Child(targets, "LastChance Reason", {0, 0.5f}, {1, 1});
    TargetReasonRoot = reason.GetHandle();
    TargetReasonText = Parts::Label(reason, "LastChance Reason Text", {0, 0}, {1, 1}, 120).HandleAs<engine::ui::Text>();
    auto& goal = Parts::Child(targets, "LastChance Goal", {0.25f, 0}, {0.75f, 0.5f});
    // The view is only a component on the goal's object, so its icon and count have to be wired by
    // hand before CommonSetUp calls its Init.
    auto& goalView = goal.AddComponent<StartLevelWindowLevelGoalProgressView>();
    goalView.Icon = Parts::Panel(goal, "LastChance Goal Icon", {0, 0.1f}, {0.25f, 0.9f}, {1, 1, 1, 1})
                        .HandleAs<engine::ui::Image>();
    goalView.TargetCount =
        Parts::Label(goal, "LastChance Goal Count", {0.28f, 0}, {1, 1}, 150).HandleAs<engine::ui::Text>();
    LevelGoalProgressView = goalView.HandleAs<StartLevelWindowLevelGoalProgressView>();

    // A graded level's caption, badge and glow between the goal and the rewards at risk.
    auto& grade = Parts::Child(card, "LastChance Grade", {0.1f, 0.53f}, {0.9f, 0.6f});
    auto& gradeViews = grade.AddComponent<DifficultyGradeViewsGroup>();
    ViewGroup = gradeViews.HandleAs<DifficultyGradeViewsGroup>();
    // Only the glow's animation is kept from the built look, as Dress needs it again each time the
    // window is set up.
    _gradeGlow = DifficultyGradeLook::Build(grade, gradeViews).GlowAnimation;

    auto& warning = Parts::Child(card, "LastChance Warning", {0.05f, 0.31f}, {0.95f, 0.52f});
    // This group covers the reminder cards and nothing else, so Hide can fade a page out and in
    // while the rest of the card stays visible.
    LoseWarningCanvasGroup = warning.AddComponent<engine::ui::CanvasGroup>().HandleAs<engine::ui::CanvasGroup>();
    auto& view = warning.AddComponent<LoseWarningView>();
    WarningView = view.HandleAs<LoseWarningView>();
    // The reminders' drawn cards, three to a page: the life, the event items and
    // the tournament points, then the first-try bonus and the win-streak rewards.
    const auto reminder = [&warning](const char* name, int column, const char* text) -> engine::ui::Image& {
        // Each column takes a third of the width less 0.01 on either side. Column 1 starts at
        // 0.333, so its card runs from about 0.343 to 0.657.
        const float left = static_cast<float>(column) / 3.0f;
        auto& card = Parts::Inset(warning, name, {left + 0.01f, 0}, {left + 1.0f / 3.0f - 0.01f, 1}, {0.95f, 0.85f, 0.6f, 1});
        // The event and tournament cards pass null, since their text depends on the rewards. They
        // get an empty label, which the view reaches through the text handle wired below.
        Parts::Label(*card.Object(), std::string(name) + " Text", {0.05f, 0.05f}, {0.95f, 0.95f}, 130, text ? text : "");
        card.Object()->SetActive(false);
        return card;
    };
    const auto textOf = [](engine::ui::Image& card) {
        // The cards are already inactive here, hence the true in the search. The result is used
        // without a check, so this helper fits only cards made by the one above, which gives each
        // a label.
        return card.Object()->GetComponentInChildren<engine::ui::Text>(true)->HandleAs<engine::ui::Text>();
    };
    view.LifeBlock = reminder("Lose Life", 0, "-1 life").Object()->GetHandle();
    auto& event = reminder("Lose Event", 1, nullptr);
    view.EventImage = event.HandleAs<engine::ui::Image>();
    view.EventItemText = textOf(event);
    auto& tournament = reminder("Lose Tournament", 2, nullptr);
    view.TournamentImage = tournament.HandleAs<engine::ui::Image>();
    view.TournamentItemText = textOf(tournament);
    // These two reuse columns 0 and 1, the places of the life and event cards, which is possible
    // because they belong to the other page.
    view.FirstTryObject = reminder("Lose FirstTry", 0, "First try").Object()->GetHandle();
    view.WinStreakObject = reminder("Lose WinStreak", 1, "Win streak").Object()->GetHandle();

    auto& buy = Parts::Button(card, "LastChance Buy", {0.15f, 0.12f}, {0.85f, 0.28f}, {0.3f, 0.7f, 0.3f, 1}, "Continue");
    BuyBoosterButton = buy.HandleAs<ButtonWrapper>();
    // The caption keeps to the left of the price.
    if (auto* caption = buy.Object()->GetComponentInChildren<engine::ui::Text>(true))
        if (auto* rect = caption->Object()->GetComponent<engine::RectTransform>()) {
            rect->SetAnchorMin({0.04f, 0.1f});
            rect->SetAnchorMax({0.62f, 0.9f});
        }
    BoosterPriceText = Parts::Label(*buy.Object(), "LastChance Price", {0.6f, 0.1f}, {0.95f, 0.9f}, 130, {}, {1, 0.9f, 0.3f, 1}).HandleAs<engine::ui::Text>();
    // The free button fills exactly the same rectangle as the buy button. SetupBoosterOffer must
    // leave just one of them active, or they would cover each other.
    FreeBoosterButton = Parts::Button(card, "LastChance Free", {0.15f, 0.12f}, {0.85f, 0.28f}, {0.25f, 0.6f, 0.9f, 1}, "Free")
                            .HandleAs<ButtonWrapper>();
    auto& close = Parts::Button(card, "LastChance Close", {0.35f, 0.02f}, {0.65f, 0.1f}, {0.6f, 0.6f, 0.6f, 1}, "Give up");
    CloseButton = close.HandleAs<ButtonWrapper>();
    // The locker sits on the close button's own object and is pointed at the Button component
    // there. CommonSetUp starts it just before the window is shown.
    auto& locker = close.Object()->AddComponent<Utils::ComponentWrappers::ButtonTemporaryLocker>();
    locker.Button = close.Object()->GetComponent<engine::ui::Button>()->HandleAs<engine::ui::Button>();
    Locker = locker.HandleAs<Utils::ComponentWrappers::ButtonTemporaryLocker>();
    if (auto* controller = Controller()) {
        // The close button gets no click listener in this class; it is handed to the controller as
        // its hide button instead.
        controller->HideButton = CloseButton;
        controller->SetCanBeHiddenByPlayer(true);
    }
}

// Entry point for a level whose time ran out. CommonSetUp has to come first: it builds the labels
// if Awake has not, and the lines after it skip a label whose handle is still empty.
void LoseLastChanceWindow::InitLoseByTime() {
    CommonSetUp();
    if (auto* text = TargetReasonText.Get()) text->SetText(Parts::Translate(TitleLoseByTimeId));
    const auto params = Progress::BoosterParams();
    const float seconds = params && params->AdditionalTime ? params->AdditionalTime->TimeForMoneyBooster.Sec() : 0.0f;
    // The caption takes whole seconds, so the configured time is rounded to the nearest one: 14.6
    // becomes 15. With no booster parameters the amount is 0.
    SetOfferCaptions(MoreTimeId, MoreTimeFreeId, static_cast<int32_t>(std::lround(seconds)));
    SetupBoosterOffer(BoosterType::AdditionalTime);
}

// Entry point for a level that ran out of visitors. It runs the same steps as InitLoseByTime, but
// the amount is a count already and needs no rounding.
void LoseLastChanceWindow::InitLoseByVisitor() {
    CommonSetUp();
    if (auto* text = TargetReasonText.Get()) text->SetText(Parts::Translate(TitleLoseByVisitorId));
    const auto params = Progress::BoosterParams();
    SetOfferCaptions(MoreVisitorsId, MoreVisitorsFreeId,
                     params && params->AdditionalVisitors ? params->AdditionalVisitors->VisitorsForMoneyBooster : 0);
    SetupBoosterOffer(BoosterType::AdditionalVisitors);
}

// The offers say what they give: how many seconds, or how many visitors, the booster adds.
void LoseLastChanceWindow::SetOfferCaptions(const char* buyId, const char* freeId, int32_t amount) {
    // Finds the label inside the button, active or not, and leaves a button alone when either is
    // missing. Both buttons get their caption because SetupBoosterOffer picks the visible one only
    // afterwards.
    const auto caption = [amount](const engine::Handle<ButtonWrapper>& button, const char* id) {
        auto* wrapper = button.Get();
        auto* text = wrapper ? wrapper->Object()->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
        if (text) text->SetText(QF::Localization::LocalizationSystem::Instance().TranslateFormat(id, {amount}));
    };
    caption(BuyBoosterButton, buyId);
    caption(FreeBoosterButton, freeId);
}

// Does the work both entry points share: resets the result, fills the warning, the goal and the
// grade, hooks the hiding and shows the window. Managers and views that are absent are passed
// over, so a partly filled template still gets a window.
void LoseLastChanceWindow::CommonSetUp() {
    Build();
    // Clears the choice of an earlier showing. If it stayed, OnHidden would take it for this one's
    // and the level would not be completed.
    _usedBooster = BoosterType::None;
    const auto process = GameState::TryGetManager<LevelProcessManager>(false);
    const DifficultyGrade grade = Grade();

    // What losing costs.
    std::shared_ptr<Core::Config::RewardItemInfo> eventReward = process ? process->GetLevelEventRewards() : nullptr;
    std::shared_ptr<Core::Config::RewardItemInfo> tournamentReward = process ? process->GetTournamentRewards() : nullptr;
    Core::Config::RewardItemInfoList firstTry;
    auto* progress = GameState::TryGet<Core::Controller::ProgressController>();
    auto* rewards = GameState::TryGet<Core::Controller::RewardsController>();
    // The first-try bonus is at stake only on a graded level that has no counted attempt yet. In
    // other cases the list stays empty, and the view is told so with null.
    if (progress && progress->LevelTryAttempts() == 0 && grade != DifficultyGrade::Normal && rewards)
        if (const auto* items = rewards->RewardInfoProvider().GetLevelDifficultyRewardItems(grade)) firstTry = *items;
    // The streak at stake: what the next win would pay, while a streak of at least one runs.
    Core::Config::RewardItemInfoList winStreak;
    auto* streak = GameState::TryGet<Core::Controller::WinStreakEvent::WinStreakEventController>();
    if (streak && streak->HasActiveEvent() && streak->CurrentWinStreak() >= 1)
        winStreak = streak->GetRewardsForIncreasingWinStreak();
    if (auto* view = WarningView.Get()) {
        if (!winStreak.empty())
            if (auto* object = view->WinStreakObject.Get())
                if (auto* text = object->GetComponentInChildren<engine::ui::Text>(true)) {
                    // Adds up just the currency rewards and passes over null entries and other
                    // kinds: 50 coins, a booster and 30 coins give 80.
                    int32_t coins = 0;
                    for (const auto& reward : winStreak)
                        if (reward && reward->Type == Core::Config::RewardItemType::Currency) coins += reward->Value;
                    auto* locale = GameState::TryGet<Core::Controller::LocaleController>();
                    const std::vector<QF::Utils::FormatArg> args{streak->CurrentWinStreak(), coins};
                    // Without a locale controller the label shows the raw text id.
                    text->SetText(locale ? locale->TranslateFormat(WinStreakAtStakeId, args) : WinStreakAtStakeId);
                }
        // An empty list goes in as null, meaning nothing of that kind is lost. Both lists are
        // locals, so the addresses passed here are good only until this method returns.
        view->Init(eventReward, tournamentReward, firstTry.empty() ? nullptr : &firstTry, grade,
                   winStreak.empty() ? nullptr : &winStreak);
        view->Object()->SetActive(true);
    }

    // The goal, always in coins.
    const int32_t target = process ? process->CurLevelTarget() : 0;
    // With no level process both numbers are 0, so the goal still gets a defined value to show.
    const int32_t reached = process ? process->CurLevelTargetProgress() : 0;
    if (auto* goal = LevelGoalProgressView.Get())
        goal->Init(::Dozered::Common::LevelTarget::money, target, reached, CoinsTargetColorHex);

    if (auto* root = TargetReasonRoot.Get()) root->SetActive(true);
    if (auto* text = TargetReasonText.Get()) text->Object()->SetActive(true);
    if (auto* group = LoseTargetsCanvasGroup.Get()) group->SetAlpha(1);

    if (auto* group = ViewGroup.Get()) {
        // The look is applied before Setup fills the group for the level, and it runs at each
        // set-up, so an already built window is dressed again.
        DifficultyGradeLook::Dress(*group, _gradeGlow.Get());
        // The raw pointer comes from a temporary shared_ptr that lives until this statement ends.
        // It is null when there is no current level.
        group->Setup(CurrentLevelInfo().get());
    }

    if (auto* controller = Controller()) {
        // The hidden callback runs later, when the window may be gone, so it goes through a handle
        // and not through this.
        const auto self = HandleAs<LoseLastChanceWindow>();
        controller->Hidden().Then([self] {
            if (auto* window = self.Get()) window->OnHidden();
        });
    }

    Utils::Sound::SoundHelper::ChangeMusicVolumeTemporary(0.15f, 2.75f);
    Play(WindowShownSoundId);
    Play(LoseSoundId);

    if (auto* title = Title.Get()) title->SetText(LevelTextFormatter::GetLevelHeaderText(false));
    // The lock is started before Show, so the close button is held for the first 0.7 seconds and a
    // tap left over from play does not give the level up.
    if (auto* locker = Locker.Get()) locker->Lock(LockTime);
    // Show is the last step here, yet the reason and the offer are still to come: the entry points
    // fill them in right after this returns, within the same call.
    if (auto* controller = Controller()) controller->Show();
}

// Ties both buttons to the given booster and shows the one that fits: free when the booster
// manager says so, otherwise the paid one with its price.
void LoseLastChanceWindow::SetupBoosterOffer(BoosterType boosterType) {
    _offeredBooster = boosterType;
    if (auto* price = BoosterPriceText.Get()) price->SetText(std::to_string(GetBoosterPrice(boosterType)));
    const auto self = HandleAs<LoseLastChanceWindow>();
    // Both buttons share one handler, which does not know which of them was tapped; OnBoosterClick
    // works out for itself whether to charge.
    const auto click = [self, boosterType] {
        if (auto* window = self.Get()) window->OnBoosterClick(boosterType);
    };
    // Earlier listeners are removed first. Otherwise a window set up twice would handle one tap
    // twice, with the old booster as well as the new.
    for (auto* button : {BuyBoosterButton.Get(), FreeBoosterButton.Get()})
        if (button) button->RemoveAllAndAddListener(click);
    const auto boosters = GameState::TryGetManager<BoosterManager>(false);
    // Without a booster manager the paid button shows, though a tap on it does nothing, because
    // OnBoosterClick returns when that manager is missing.
    const bool free = boosters && boosters->IsPostLevelBoosterFree();
    if (auto* buy = BuyBoosterButton.Get()) buy->Object()->SetActive(!free);
    if (auto* freeButton = FreeBoosterButton.Get()) freeButton->Object()->SetActive(free);
}

// Pays for the booster if it is not free, applies it, then records it and hides the window. With
// any of the three managers missing it returns before anything is spent.
void LoseLastChanceWindow::OnBoosterClick(BoosterType boosterType) {
    const auto boosters = GameState::TryGetManager<BoosterManager>(false);
    const auto currency = GameState::TryGetManager<CurrencyManager>(false);
    const auto purchases = GameState::TryGetManager<::Dozered::Manager::PurchaseManager>(false);
    if (!boosters || !purchases || !currency) return;
    const int32_t price = GetBoosterPrice(boosterType);
    // Asked again at the tap and not remembered from the set-up, so the charge follows the state
    // at this moment.
    const bool free = boosters->IsPostLevelBoosterFree();
    if (!free) {
        int32_t missing = 0;
        // When the coins do not suffice, the store opens for the full price and not for the
        // missing part: at a price of 900 with 400 coins it is given 900. The early return keeps
        // this window open and _usedBooster at None, so the player can tap again or still give up.
        if (!currency->TrySpendCurrency(::Dozered::Common::Enum::CurrencyType::Soft, price, missing, BoosterSink)) {
            currency->ShowCurrencyStoreWindow(::Dozered::Common::Enum::CurrencyType::Soft, price, BoosterSink);
            return;
        }
        // A bought booster is first added to the stock and then used from it, so the order
        // matters. A free one skips the stock.
        boosters->AddBooster(boosterType, false);
        boosters->TryUseBooster(boosterType);
    } else {
        boosters->UseFreeBooster(boosterType);
    }
    // Must come before the window is hidden: OnHidden reads it, and None there would complete the
    // level as lost although a booster was taken.
    _usedBooster = boosterType;
    Play(ContinueButtonSoundId);
    // Goes straight to the controller and not through this class's Hide, which would stop to turn
    // the remaining warning pages.
    if (auto* controller = Controller()) controller->Hide();
}

// While the warning has pages left, a request to close only turns to the next one. With two pages
// the first press shows the second page and the next press closes the window.
void LoseLastChanceWindow::Hide() {
    auto* view = WarningView.Get();
    if (view && view->Object()->ActiveSelf() && view->HasMoreItemBlocks()) {
        _warningSequence = Utils::TweenHelper::ReplaceSequence(this, _warningSequence);
        const auto handle = view->HandleAs<LoseWarningView>();
        FadeTo(_warningSequence, LoseWarningCanvasGroup.Get(), 0);
        // The cards are swapped between the two fades, while the group is at alpha 0, so the
        // change itself is not seen.
        _warningSequence->AppendCallback([handle] {
            if (auto* shown = handle.Get()) shown->ShowNextItemBlock();
        });
        FadeTo(_warningSequence, LoseWarningCanvasGroup.Get(), 1);
        // Returns without calling the base, so the window stays up while the new page fades in.
        return;
    }
    BaseWindow::Hide();
}

// Runs once the window is gone. If a booster was taken the level simply goes on; otherwise the
// level is completed with false, as not won.
void LoseLastChanceWindow::OnHidden() {
    if (_usedBooster != BoosterType::None) return;
    _warningSequence = Utils::TweenHelper::ResetSequence(_warningSequence);
    if (const auto process = GameState::TryGetManager<LevelProcessManager>(false)) process->StartCompleteLevel(false);
}

// Beside this window only the coin counter stays: the booster may cost coins.
void LoseLastChanceWindow::UpdateUiState(bool isShown) {
    // The base runs first, and its result is then adjusted for this window. When the window goes
    // away, the base's handling is left as it is.
    BaseWindow::UpdateUiState(isShown);
    if (!isShown) return;
    const auto ui = GameState::TryGetManager<::Dozered::Common::UI::UiManager>();
    if (!ui) return;
    std::vector<::Dozered::Common::UI::BaseUI*> coins, rest;
    // Splits the interface elements by whether they count soft currency, so each ends up in
    // exactly one list, to be shown or hidden.
    for (auto* element : ui->GetAllUi())
        (element->CountsCurrency(::Dozered::Common::Enum::CurrencyType::Soft) ? coins : rest).push_back(element);
    ::Dozered::Common::UI::UiExtensions::Show(coins, false);
    ::Dozered::Common::UI::UiExtensions::Hide(rest, false);
}

// Drops a page turn that may still be running, so its steps do not go on after the window is taken
// down.
void LoseLastChanceWindow::DeInit() { _warningSequence = Utils::TweenHelper::ResetSequence(_warningSequence); }

}  // namespace Dozered::Kitchen::Windows
