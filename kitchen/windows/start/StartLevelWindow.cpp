/*
 * Builds the start-level window when its parts are not bound, sets it up for a first start or for
 * a replay, and carries the player's tap on to the level start. SetupFromRoom and
 * SetupReplayWindow both run DeInit, raise the set-up generation and call CommonSetup before they
 * choose their own view, button and callbacks. Selecting a booster raises an event that refreshes
 * the slots, the special-mode bar and the title view. A tap on play goes through Play and
 * StartLevel, which reach the rest of the game through the callbacks in StartLevelFlows. Work that
 * waits for the window to show or hide is tied to the generation, so a newer set-up cancels it.
 */
#include "kitchen/windows/start/StartLevelWindow.h"

#include <algorithm>
#include <set>

#include "analytics/controller/AchievementsController.h"
#include "config/controller/DefsController.h"
#include "core/common/InternetWatcher.h"
#include "core/state/GameState.h"
#include "economy/buttons/BoosterAmountView.h"
#include "economy/ui/boosters/EndlessBoosterTimer.h"
#include "economy/controller/RewardsController.h"
#include "economy/manager/BoosterManager.h"
#include "economy/manager/EnergyManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "events/controller/CakeSeriesController.h"
#include "events/controller/CascadeEventController.h"
#include "events/staged/CascadeEventSystem.h"
#include "events/controller/TournamentController.h"
#include "events/controller/WinStreakEventController.h"
#include "foundation/util/CompositeFormat.h"
#include "foundation/util/EnumDescription.h"
#include "progress/controller/ProgressController.h"
#include "kitchen/level/handlers/LevelTypeHandlers.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/windows/boosters/BoosterLayout.h"
#include "kitchen/windows/boosters/BoosterView.h"
#include "kitchen/windows/boosters/BubbleBoosterDescriptionInfo.h"
#include "kitchen/windows/boosters/SelectableBoosterButton.h"
#include "kitchen/windows/boosters/PreLevelAdBoostView.h"
#include "ads/manager/AdvertisementManager.h"
#include "kitchen/windows/grade/DifficultyGradeViewsGroup.h"
#include "kitchen/windows/grade/DifficultyRewardView.h"
#include "kitchen/windows/widgets/PrestigeView.h"
#include "kitchen/windows/look/WindowLook.h"
#include "kitchen/windows/title/LevelTextFormatter.h"
#include "kitchen/windows/title/OrlaneViews.h"
#include "upgrades/manager/UpgradeManager.h"
#include "ui/common/PlainBubble.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/WindowParts.h"
#include "ui/windows/WindowController.h"
#include "util/localization/behaviours/LocaleText.h"
#include "util/controller/LocaleController.h"
#include "util/localization/LocaleUtils.h"
#include "values/LevelId.h"
#include "values/RewardsTrack.h"

namespace Dozered::Kitchen::Windows {
namespace {

using Look::SetText;
using Look::ShowObject;

using Core::State::GameState;

// Without a game state the text id itself is returned, so the label shows the id instead of
// staying empty.
std::string Translate(const std::string& id) {
    auto* state = GameState::Instance();
    return state ? state->Require<Core::Controller::LocaleController>().Translate(id) : id;
}

using WinStreakController = Core::Controller::WinStreakEvent::WinStreakEventController;

// Null when the service is not there; callers check for it before use.
WinStreakController* WinStreak() { return GameState::TryGet<WinStreakController>(); }

constexpr engine::Color kBoosterOff{0.35f, 0.35f, 0.4f, 1};
constexpr engine::Color kBoosterOn{0.25f, 0.8f, 0.35f, 1};
// The booster slots' pictures in the common windows' bundle: nine-slice buttons
// (corners of 26 image pixels, four times that on the window canvas), grey while
// off and green while selected, the booster's icon and the padlock of a locked one.
constexpr const char* kBoosterOffPicture = "Button_Grey";
constexpr const char* kBoosterOnPicture = "Button_Green";
constexpr const char* kLockPicture = "Icon_Lock";
constexpr float kSlotBorder = 26;
constexpr float kSlotCorners = 4;

using Common::UI::UiLook;

// The image drawn from the common windows' nine-slice picture once it is loaded, its corners as the slots'.
engine::ui::Image& Framed(engine::ui::Image& image, const char* picture, float border) {
    // The picture is added to the image passed in, and that same image is returned, so a
    // Look::Panel call can be wrapped in place and its result used further.
    Common::UI::UiArtImage::Add(*image.Object(), picture, border, kSlotCorners);
    return image;
}

// The goal's and the limit's counts: dark on the card, as large as the last-chance window's.
constexpr float kCountSize = 150;
// The special-mode bar's caption, to the bar's height.
constexpr float kBarTextSize = 120;
// Colours the label and returns its handle, so that a view's field can be filled in one
// expression.
engine::Handle<engine::ui::Text> Counted(engine::ui::Text& count) {
    count.SetColor(Common::UI::Parts::Ink);
    return count.HandleAs<engine::ui::Text>();
}

// A limit's view with the common windows' clock and visitor pictures (the HUD's).
StartLevelWindowConstraintView& LimitView(engine::GameObject& limit) {
    auto& view = limit.AddComponent<StartLevelWindowConstraintView>();
    // The view's two sprites stay unset here, so ShowLimit falls through to these picture names.
    view.TimerPicture = "Hud_Clock";
    view.VisitorsPicture = "Hud_Visitors";
    return view;
}

// The marks of a booster toggle, by the picture's name in the common windows' bundle.
constexpr const char* kCheckPicture = "Booster_Check";
constexpr const char* kAdMarkPicture = "Booster_AdMark";
constexpr const char* kRecommendedPicture = "Booster_Recommended";
constexpr const char* kEndlessPicture = "Booster_Endless";
constexpr const char* kEmptyPicture = "Booster_Empty";
constexpr const char* kPlusPicture = "Icon_Plus";
constexpr const char* kInfoPicture = "Icon_Info";

using Economy::Boosters::EndlessBoosterTimer;
using Utils::ComponentWrappers::ButtonWrapper;
using Economy::Buttons::BoosterAmountView;

// A drawn mark on a slot that takes no taps: the picture over a stand-in colour.
engine::GameObject& Mark(engine::GameObject& parent, const std::string& name, Look::Box box, const char* picture,
                         engine::Color standIn) {
    auto& mark = Look::Panel(parent, name, box, standIn);
    mark.SetRaycastTarget(false);
    Common::UI::UiArtImage::Add(*mark.Object(), picture);
    return *mark.Object();
}

// One toggle of the booster row: the frame (its picture follows the selection),
// the booster's icon, the recommended ribbon, the selected and by-ad marks, the
// endless sign with its time, the padlock, the count or the plus sign on an
// empty place, and the button that opens the booster's description.
SelectableBoosterButton& BuildBoosterSlot(engine::GameObject& slot) {
    // The button sits on the slot object itself, so the whole slot takes the tap. The marks made
    // below refuse raycasts and let taps through to it.
    slot.AddComponent<engine::ui::Button>();
    auto& button = slot.AddComponent<SelectableBoosterButton>();
    Common::UI::UiArtImage::Add(slot, kBoosterOffPicture, kSlotBorder, kSlotCorners);
    auto& empty = Mark(slot, "Empty", {{0.22f, 0.14f}, {0.78f, 0.86f}}, kEmptyPicture, engine::Color{0.4f, 0.4f, 0.45f, 0.4f});
    button.EmptyBoosterImage = empty.GetHandle();
    // Unseen until the booster's picture dresses it.
    auto& icon = Look::Panel(slot, "Icon", {{0.2f, 0.2f}, {0.8f, 0.8f}}, engine::Color{1, 1, 1, 0});
    icon.SetRaycastTarget(false);
    // The art view is stored through its base type, so SelectableBoosterButton needs to know only
    // BoosterView.
    button.BoosterView = icon.Object()->AddComponent<BoosterArtView>().HandleAs<BoosterView>();
    button.RecommendedRoot =
        Mark(slot, "Recommended", {{0.28f, 0.8f}, {0.72f, 1.08f}}, kRecommendedPicture, engine::Color{0.91f, 0.64f, 0.29f, 1})
            .GetHandle();
    // The ad's mark shares the top right with the padlock: an ad never draws a locked booster.
    button.SelectedByAdIcon =
        Mark(slot, "By Ad", {{0.68f, 0.64f}, {0.98f, 0.98f}}, kAdMarkPicture, engine::Color{0.29f, 0.64f, 0.87f, 1}).GetHandle();
    // The endless band along the bottom: its sign and time left, lit green while selected.
    auto& endless = Look::Child(slot, "Endless", {{0.03f, 0.02f}, {0.97f, 0.36f}});
    auto& lit = Look::Panel(endless, "Endless Selected", {{0, 0}, {1, 1}}, kBoosterOn);
    lit.SetRaycastTarget(false);
    // The band covers 0.34 of the slot's height, so its corners get half the slot's value: 4 / 2 =
    // 2.
    Common::UI::UiArtImage::Add(*lit.Object(), kBoosterOnPicture, kSlotBorder, kSlotCorners / 2);
    button.EndlessSelectedMark = lit.Object()->GetHandle();
    Mark(endless, "Endless Sign", {{0.02f, 0.02f}, {0.3f, 0.98f}}, kEndlessPicture, engine::Color{0.48f, 0.31f, 0.72f, 1});
    auto& time = Look::Label(endless, "Endless Time", {{0.3f, 0}, {0.68f, 1}}, "", 90);
    time.SetColor(Common::UI::Parts::Ink);
    auto& timer = time.Object()->AddComponent<EndlessBoosterTimer>();
    timer.TextWrapper = time.HandleAs<engine::ui::Text>();
    button.EndlessRoot = endless.GetHandle();
    button.EndlessBoosterTimer = timer.HandleAs<EndlessBoosterTimer>();
    // Over the band: the check of a selected booster.
    auto& selected = Look::Child(slot, "Selected", {{0, 0}, {1, 1}});
    // The check is a child of this full-size root, so switching the root switches the check with
    // it.
    button.SelectedRoot = selected.GetHandle();
    button.SelectedIcon =
        Mark(selected, "Check", {{0.66f, 0.02f}, {0.98f, 0.34f}}, kCheckPicture, engine::Color{0.42f, 0.75f, 0.35f, 1}).GetHandle();
    button.LockIcon = Mark(slot, "Lock", {{0.62f, 0.58f}, {0.98f, 0.98f}}, kLockPicture, engine::Color{0.2f, 0.2f, 0.2f, 1}).GetHandle();
    // Count, plus sign and check overlap in the bottom right corner. Nothing in this builder
    // switches them; it only hands their handles to the button.
    auto& amount = Look::Label(slot, "Amount", {{0.52f, 0.0f}, {0.98f, 0.34f}}, "", 110);
    amount.SetColor(Common::UI::Parts::Ink);
    button.Amount = amount.Object()->AddComponent<BoosterAmountView>().HandleAs<BoosterAmountView>();
    button.PlusIcon =
        Mark(slot, "Plus", {{0.68f, 0.02f}, {0.98f, 0.32f}}, kPlusPicture, engine::Color{0.42f, 0.75f, 0.35f, 1}).GetHandle();
    auto& info = Look::Panel(slot, "Description", {{0.02f, 0.7f}, {0.26f, 0.98f}}, engine::Color{0.29f, 0.64f, 0.87f, 1});
    Common::UI::UiArtImage::Add(*info.Object(), kInfoPicture);
    // Unlike the marks, this panel keeps its raycasts, because it carries a button of its own on
    // top of the slot's.
    info.Object()->AddComponent<engine::ui::Button>();
    button.OpenDescriptionButton = info.Object()->AddComponent<ButtonWrapper>().HandleAs<ButtonWrapper>();
    for (const char* step : {"Booster_Select_1", "Booster_Select_2", "Booster_Select_3"})
        button.ButtonSoundSteps.push_back(std::make_shared<Common::SoundId>(step, "Common"));
    return button;
}

// A toggle's description bubble: the booster's name and what it does, on a light
// panel above its slot; it pops in from the slot's button and goes at the next tap.
struct DescriptionBubble {
    // The members are references into components of the panel's object. Callers turn them into
    // handles at once and do not keep the struct.
    Common::UI::PlainBubble& Bubble;
    BubbleBoosterDescriptionInfo& Info;
};

// Serves the booster slots and the special mode alike: one panel carries the bubble that opens and
// closes, and the info component that holds its title and text. Both labels start empty.
DescriptionBubble BuildDescriptionBubble(engine::GameObject& back, const std::string& name, Look::Box box) {
    auto& panel = Look::Panel(back, name, box, engine::Color{0.98f, 0.95f, 0.88f, 1});
    Common::UI::UiArtImage::Add(*panel.Object(), UiLook::Inset, UiLook::InsetBorder, kSlotCorners);
    // An open bubble lies over other widgets, so it lets taps through to them.
    panel.SetRaycastTarget(false);
    auto& bubble = panel.Object()->AddComponent<Common::UI::PlainBubble>();
    auto& info = panel.Object()->AddComponent<BubbleBoosterDescriptionInfo>();
    auto& title = Look::Label(*panel.Object(), "Bubble Title", {{0.05f, 0.55f}, {0.95f, 0.95f}}, "", 72);
    title.SetColor(Common::UI::Parts::Ink);
    auto& text = Look::Label(*panel.Object(), "Bubble Text", {{0.05f, 0.05f}, {0.95f, 0.55f}}, "", 60);
    text.SetColor(Common::UI::Parts::Ink);
    info.BoosterTitle = title.HandleAs<engine::ui::Text>();
    info.BoosterDescription = text.HandleAs<engine::ui::Text>();
    return {bubble, info};
}

// The bubble is made under the card rather than under the slot, so it can be wider than the slot
// and lie above the row; the box must therefore be in the card's coordinates.
void BuildBoosterBubble(engine::GameObject& back, SelectableBoosterButton& button, Look::Box box) {
    const DescriptionBubble made = BuildDescriptionBubble(back, "Booster Bubble", box);
    button.Bubble = made.Bubble.HandleAs<Common::UI::PlainBubble>();
    button.BubbleBoosterDescriptionInfo = made.Info.HandleAs<BubbleBoosterDescriptionInfo>();
}

}  // namespace

// One shared set of callbacks, created at the first call. A callback may be empty, so Play and
// StartLevel test each one before they call it.
StartLevelFlows& StartLevelFlows::Current() {
    static StartLevelFlows flows;
    return flows;
}

void StartLevelWindow::Awake() {
    BaseWindow::Awake();
    // The look is built in code only when neither the play button nor the booster row is bound; a
    // window that comes with either of them keeps its own layout.
    if (!PlayButton && !Boosters) BuildLook();
    // The action holds a handle and not the bare pointer, so an event that arrives after the
    // window is gone does nothing.
    const auto self = HandleAs<StartLevelWindow>();
    // The action is made once and stored, because DeInit must unsubscribe the same object that
    // CommonSetup subscribed. Nothing is subscribed yet at this point.
    _onBoosterSelected = QF::Events::Action<Events::BoosterSelected>([self](const Events::BoosterSelected&) {
        if (auto* window = self.Get()) window->OnBoosterSelectionChanged();
    });
}

// The drawn look: a card with the title on top, goal and limit, the booster row,
// the special-mode bar and the play button.
void StartLevelWindow::BuildLook() {
    // Boxes give the lower left and upper right corner as fractions of the parent. The card's
    // {0.2, 0.08} to {0.8, 0.92} covers 60% of the window's width and 84% of its height. Siblings
    // made later are drawn over earlier ones, so the order of the blocks below matters.
    auto& root = *Object();
    Look::PrepareWindowRoot(root);
    auto& backImage = Look::Panel(root, "Start Back", {{0.2f, 0.08f}, {0.8f, 0.92f}}, engine::Color{0.93f, 0.88f, 0.78f, 1});
    Framed(backImage, UiLook::Frame, UiLook::FrameBorder);
    auto& back = *backImage.Object();
    OrlaneViewBackRect = back.GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
    // Both handles point at the card in this look, so the two position calls in SetupPrestigeBlock
    // move the same rect to the same place.
    OrlaneLevelViewRect = OrlaneViewBackRect;

    auto& orlane = back.AddComponent<OrlaneLevelView>();
    orlane.Back = backImage.HandleAs<engine::ui::Image>();
    auto& titleBar = Framed(Look::Panel(back, "Title Bar", {{0, 0.84f}, {1, 1}}, engine::Color{0.72f, 0.32f, 0.2f, 1}),
                            UiLook::TitleBar, UiLook::TitleBarBorder);
    orlane.RegularTitleContainer = titleBar.Object()->GetHandle();
    // During a prestige round the band is purple.
    auto& prestigeBand = Framed(Look::Panel(*titleBar.Object(), "Prestige Title Band", {{0, 0}, {1, 1}}, engine::Color{0.48f, 0.31f, 0.72f, 1}),
                                "Button_Purple", UiLook::ButtonBorder);
    // The band is decoration inside the title bar and must not catch taps.
    prestigeBand.SetRaycastTarget(false);
    auto& titlePrestige = titleBar.Object()->AddComponent<Common::UI::PrestigeView>();
    titlePrestige.PrestigeRoot = prestigeBand.Object()->GetHandle();
    TitlePrestigeView = titlePrestige.HandleAs<Common::UI::PrestigeView>();
    // Made after the prestige band, so the name stays readable on top of it while the band is
    // shown.
    EpisodeName = Look::Label(*titleBar.Object(), "Episode Name", {{0.05f, 0.05f}, {0.95f, 0.95f}}, "", 90)
                      .HandleAs<engine::ui::Text>();
    // Takes the same box as the title bar and is made later, so it covers the title while it is
    // visible. The special-mode view gets handles to both.
    auto& header = Look::Child(back, "Orlane Header", {{0, 0.84f}, {1, 1}});
    auto& headerGroup = header.AddComponent<engine::ui::CanvasGroup>();
    auto& headerAnimation = header.AddComponent<OrlaneHeaderAnimation>();
    headerAnimation.HeaderRootCanvasGroup = headerGroup.HandleAs<engine::ui::CanvasGroup>();
    Framed(Look::Panel(header, "Orlane Header Back", {{0, 0}, {1, 1}}, engine::Color{0.55f, 0.2f, 0.65f, 1}), "Button_Purple",
           UiLook::ButtonBorder);
    orlane.HeaderText = Look::Label(header, "Orlane Header Text", {{0.05f, 0.05f}, {0.95f, 0.95f}}, "", 56)
                            .HandleAs<engine::ui::Text>();
    orlane.HeaderAnimation = headerAnimation.HandleAs<OrlaneHeaderAnimation>();
    // The header's info button tells what the special mode gives, in a bubble under the band.
    auto& modeInfo = Look::Panel(header, "Orlane Description", {{0.02f, 0.15f}, {0.1f, 0.85f}}, engine::Color{0.29f, 0.64f, 0.87f, 1});
    // The box is far narrower than it is high relative to the header, so the round picture must
    // keep its proportions.
    modeInfo.SetPreserveAspect(true);
    Common::UI::UiArtImage::Add(*modeInfo.Object(), kInfoPicture);
    modeInfo.Object()->AddComponent<engine::ui::Button>();
    orlane.OpenDescriptionButton = modeInfo.Object()->AddComponent<ButtonWrapper>().HandleAs<ButtonWrapper>();
    // The close button hangs on the window root and not on the card, so it stays in place when
    // SetupPrestigeBlock shifts the card.
    auto& close = Look::Panel(root, "Close", {{0.76f, 0.86f}, {0.82f, 0.96f}}, engine::Color{0.8f, 0.2f, 0.2f, 1});
    Common::UI::UiArtImage::Add(*close.Object(), UiLook::Close);
    // The listener looks the window up at the tap, so it does not keep the window alive or call
    // into one that is gone.
    close.Object()->AddComponent<engine::ui::Button>().AddListener([self = HandleAs<StartLevelWindow>()] {
        if (auto* window = self.Get()) window->Hide();
    });
    orlane.DefaultCloseButton = close.Object()->GetHandle();
    OrlaneView = orlane.HandleAs<OrlaneLevelView>();

    // Goal and limit, or the lose reasons of a replay.
    auto& goals = Look::Child(back, "Goals", {{0.05f, 0.6f}, {0.95f, 0.82f}});
    // The container view only passes data on: its Init gives the target to the goal view and the
    // level info to the limit view, which are bound to it below.
    auto& goalsView = goals.AddComponent<StartLevelWindowLevelGoalsView>();
    auto& goal = Look::Child(goals, "Goal", {{0, 0}, {0.48f, 1}});
    auto& goalView = goal.AddComponent<StartLevelWindowLevelGoalView>();
    goalView.Icon = Look::Panel(goal, "Goal Icon", {{0, 0.1f}, {0.3f, 0.9f}}, {}).HandleAs<engine::ui::Image>();
    goalView.TargetCount = Counted(Look::Label(goal, "Goal Count", {{0.32f, 0}, {1, 1}}, "", kCountSize));
    auto& limit = Look::Child(goals, "Limit", {{0.52f, 0}, {1, 1}});
    auto& limitView = LimitView(limit);
    limitView.Icon = Look::Panel(limit, "Limit Icon", {{0, 0.1f}, {0.3f, 0.9f}}, engine::Color{0.3f, 0.5f, 0.85f, 1})
                         .HandleAs<engine::ui::Image>();
    limitView.ConstraintCount = Counted(Look::Label(limit, "Limit Count", {{0.32f, 0}, {1, 1}}, "", kCountSize));
    goalsView.WindowLevelGoal = goalView.HandleAs<StartLevelWindowLevelGoalView>();
    goalsView.ConstraintView = limitView.HandleAs<StartLevelWindowConstraintView>();
    LevelGoalsView = goalsView.HandleAs<StartLevelWindowLevelGoalsView>();

    // Uses the same box as the goals. SwitchView shows one or the other, so the two must not be
    // active together.
    auto& lost = Look::Child(back, "Lose Reasons", {{0.05f, 0.6f}, {0.95f, 0.82f}});
    auto& lostView = lost.AddComponent<LoseReasonsView>();
    // A replay says first that the level was lost, then how far the goal got and which limit ran out.
    auto& failedTitle = Look::Label(lost, "Lose Reasons Title", {{0, 0.64f}, {1, 1}}, "", 92);
    failedTitle.SetColor(Common::UI::Parts::Ink);
    // The label is created empty; its words come from the text id given to the localisation
    // component.
    failedTitle.Object()->AddComponent<QF::Localization::Behaviours::LocaleText>().Id = LevelFailedTextId;
    auto& progress = Look::Child(lost, "Goal Progress", {{0, 0}, {0.48f, 0.62f}});
    auto& progressView = progress.AddComponent<StartLevelWindowLevelGoalProgressView>();
    progressView.Icon = Look::Panel(progress, "Progress Icon", {{0, 0.1f}, {0.3f, 0.9f}}, {}).HandleAs<engine::ui::Image>();
    progressView.TargetCount = Counted(Look::Label(progress, "Progress Count", {{0.32f, 0}, {1, 1}}, "", kCountSize));
    auto& failed = Look::Child(lost, "Failed Limit", {{0.52f, 0}, {1, 0.62f}});
    auto& failedView = LimitView(failed);
    failedView.Icon = Look::Panel(failed, "Failed Icon", {{0, 0.1f}, {0.3f, 0.9f}}, engine::Color{0.85f, 0.3f, 0.3f, 1})
                          .HandleAs<engine::ui::Image>();
    // The limit in words, on up to two lines as large as they fit.
    auto& failedCount = Look::Label(failed, "Failed Count", {{0.32f, 0}, {1, 1}}, "", kCountSize);
    // InitFailed writes a phrase where the goals' limit shows a short number. The fixed count size
    // of 150 would not hold it, so the size may vary between 56 and 100 and the words may wrap.
    auto& failedWords = failedCount.Label().EditSettings();
    failedWords.autoSize = true;
    failedWords.minSize = 56;
    failedWords.maxSize = 100;
    failedWords.wordWrap = true;
    failedView.ConstraintCount = Counted(failedCount);
    lostView.ProgressView = progressView.HandleAs<StartLevelWindowLevelGoalProgressView>();
    lostView.ConstraintView = failedView.HandleAs<StartLevelWindowConstraintView>();
    LoseReasons = lostView.HandleAs<LoseReasonsView>();
    // Hidden until SwitchView(true) turns the window into its replay form.
    lost.SetActive(false);

    // The win streak in place of the goals (built in WinStreakLook.cpp).
    BuildWinStreakLook(back, goals);

    // The booster row: three toggles, green while selected, each with its marks
    // (built in BuildBoosterSlot); their description bubbles above the row.
    auto& row = Look::Child(back, "Boosters", {{0.08f, 0.3f}, {0.92f, 0.52f}});
    // The loop below makes three slots and the row gets these three types, so a change to this
    // list needs the loop's count and the slot widths changed with it.
    const BoosterType types[] = {BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight};
    for (int i = 0; i < 3; ++i) {
        // Each slot takes a third of the row with a small margin. For i = 1 the left edge is 0.333
        // + 0.02 = 0.353 and the right edge 0.353 + 0.29 = 0.643; the next slot begins at 0.687.
        const float left = i / 3.0f + 0.02f;
        auto& slot = Look::Panel(row, "Booster " + std::to_string(i), {{left, 0}, {left + 0.29f, 1}}, kBoosterOff);
        auto& button = BuildBoosterSlot(*slot.Object());
        // Slot edges are fractions of the row, but the bubble belongs to the card, so they are
        // converted: the row starts at 0.08 and is 0.84 wide. For i = 1 that gives 0.08 + 0.84 *
        // 0.353 = 0.377.
        const float rowLeft = 0.08f + 0.84f * left;
        // The bubble is widened by 0.06 on both sides and starts at 0.52, the row's upper edge.
        // For i = 1 it reaches from about 0.317 to 0.680. Neighbouring bubbles overlap, since the
        // one for i = 0 ends at about 0.400.
        BuildBoosterBubble(back, button, {{rowLeft - 0.06f, 0.52f}, {rowLeft + 0.84f * 0.29f + 0.06f, 0.7f}});
    }
    auto& layout = row.AddComponent<BoosterLayout>();
    // The types are listed in the order in which the slots were made, from left to right.
    layout.BoosterTypes.assign(std::begin(types), std::end(types));
    Boosters = layout.HandleAs<BoosterLayout>();
    // Built after the row, so that it opens over it.
    const DescriptionBubble modeBubble = BuildDescriptionBubble(back, "Orlane Bubble", {{0.02f, 0.6f}, {0.62f, 0.83f}});
    orlane.Bubble = modeBubble.Bubble.HandleAs<Common::UI::PlainBubble>();
    orlane.BubbleBoosterDescriptionBlock = modeBubble.Info.HandleAs<BubbleBoosterDescriptionInfo>();

    // The special-mode bar under the row.
    auto& bar = Look::Child(back, "Orlane Bar", {{0.1f, 0.22f}, {0.9f, 0.28f}});
    // The group sits on the bar's root, so one alpha value covers the track, the fill and the
    // caption.
    auto& barGroup = bar.AddComponent<engine::ui::CanvasGroup>();
    Framed(Look::Panel(bar, "Bar Back", {{0, 0}, {1, 1}}, engine::Color{0.3f, 0.2f, 0.35f, 1}), UiLook::BarBack,
           UiLook::BarBackBorder);
    auto& fill = Framed(Look::Panel(bar, "Bar Fill", {{0, 0}, {1, 1}}, engine::Color{0.95f, 0.75f, 0.2f, 1}), UiLook::BarFill,
                        UiLook::BarFillBorder);
    auto& slider = bar.AddComponent<engine::ui::Slider>();
    // The slider shows its value by resizing the fill's rect inside the bar; the track behind it
    // keeps its size.
    slider.SetFillRect(fill.Object()->GetComponent<engine::RectTransform>());
    auto& progressBar = bar.AddComponent<OrlaneLevelProgressBar>();
    progressBar.Progress = slider.HandleAs<engine::ui::Slider>();
    progressBar.CanvasGroup = barGroup.HandleAs<engine::ui::CanvasGroup>();
    // The bar's caption lies over the yellow fill and the dark track alike: white, outlined in ink, as large as fits.
    auto& barText = Look::Label(bar, "Bar Text", {{0.03f, 0}, {0.97f, 1}}, "", kBarTextSize);
    // The caption shrinks to fit the bar, but not below half its full size: between 60 and 120.
    auto& barWords = barText.Label().EditSettings();
    barWords.autoSize = true;
    barWords.minSize = kBarTextSize / 2;
    barWords.maxSize = kBarTextSize;
    barText.SetColor(engine::Color::White());
    barText.Material().outline = true;
    barText.Material().outlineColor = Common::UI::Parts::Ink;
    barText.Material().outlineWidth = 0.2f;
    progressBar.LocaleTextDynamic = barText.HandleAs<engine::ui::Text>();
    OrlaneProgressBar = progressBar.HandleAs<OrlaneLevelProgressBar>();

    // The first-try bonus, the prestige block and the badges stay hidden until set up.
    auto& firstTry = Framed(Look::Panel(back, "First Try", {{0.6f, 0.54f}, {0.95f, 0.6f}}, engine::Color{0.98f, 0.85f, 0.4f, 1}),
                            UiLook::Inset, UiLook::InsetBorder);
    // The view sits on the panel whose image it changes, so its background sprite and its
    // visibility belong to the same object.
    auto& firstTryView = firstTry.Object()->AddComponent<StartLevelFirstTryView>();
    firstTryView.BackgroundImage = firstTry.HandleAs<engine::ui::Image>();
    FirstTryView = firstTryView.HandleAs<StartLevelFirstTryView>();
    // The caption, badges and glow of a graded level (StartLevelGradeLook.cpp) and the grade's reward in the block.
    BuildGradeLook(back, *firstTry.Object());
    // CommonSetup shows it again for a graded level that has not been tried yet.
    firstTry.Object()->SetActive(false);
    // Shares the strip from 0.54 to 0.6 with the first-try bonus but ends at 0.55, where that one
    // starts at 0.6, so both can be shown together.
    PrestigeBlockRoot = Look::Child(back, "Prestige", {{0.05f, 0.54f}, {0.55f, 0.6f}}).GetHandle();
    PrestigeRoundHeaderText = Look::Label(*PrestigeBlockRoot, "Prestige Header", {{0, 0}, {0.34f, 1}}, "", 70)
                                  .HandleAs<engine::ui::Text>();
    PrestigeTrophiesCounterText = Look::Label(*PrestigeBlockRoot, "Trophies", {{0.34f, 0}, {0.52f, 1}}, "", 70)
                                      .HandleAs<engine::ui::Text>();
    BuildPrestigeEventItems(*PrestigeBlockRoot);
    PrestigeBlockRoot->SetActive(false);
    auto& cakeSeries = Look::Panel(back, "Cake Series", {{0.85f, 0.86f}, {0.98f, 0.98f}}, engine::Color{0.95f, 0.5f, 0.7f, 1});
    Common::UI::UiArtImage::Add(*cakeSeries.Object(), "Event_Cake");
    CakeSeriesLabel = cakeSeries.Object()->GetHandle();
    // SetupPlayButton decides on each set-up whether this badge appears.
    CakeSeriesLabel->SetActive(false);

    auto& play = Framed(Look::Panel(back, "Play", {{0.25f, 0.04f}, {0.75f, 0.18f}}, engine::Color{0.3f, 0.7f, 0.25f, 1}),
                        "Button_Green", UiLook::ButtonBorder);
    play.Object()->AddComponent<engine::ui::Button>();
    // No tap listener is added here: DeInit removes the listeners, and SetupPlayButton adds the
    // right one for each start or replay.
    PlayButton = play.Object()->AddComponent<ButtonWrapper>().HandleAs<ButtonWrapper>();
    PlayButtonText = Look::Label(*play.Object(), "Play Text", {{0.05f, 0.05f}, {0.95f, 0.95f}}, "", 90)
                         .HandleAs<engine::ui::Text>();
    // The special-mode view gets the same button image and label that this window uses, so both
    // work on one play button, and SetupPlayButton still writes its text.
    orlane.PlayButtonBackground = play.HandleAs<engine::ui::Image>();
    orlane.PlayButtonText = PlayButtonText;

    // The pre-level ad boost beside the play button: a random booster of the
    // row for a rewarded ad, while the level has one to give.
    auto& adBoost = Framed(Look::Panel(back, "Ad Boost", {{0.77f, 0.05f}, {0.97f, 0.17f}}, engine::Color{0.95f, 0.55f, 0.15f, 1}),
                           "Button_Orange", UiLook::ButtonBorder);
    adBoost.Object()->AddComponent<engine::ui::Button>();
    auto& adBoostView = adBoost.Object()->AddComponent<PreLevelAdBoostView>();
    // Tap area, view and button wrapper all sit on the one panel, so switching that object
    // switches the whole offer.
    adBoostView.GetBoostButton = adBoost.Object()->AddComponent<ButtonWrapper>().HandleAs<ButtonWrapper>();
    AdBoostButtonText = Look::Label(*adBoost.Object(), "Ad Boost Text", {{0.05f, 0.05f}, {0.95f, 0.95f}}, "", 60)
                            .HandleAs<engine::ui::Text>();
    AdBoostView = adBoostView.HandleAs<PreLevelAdBoostView>();
    // Starts hidden; CommonSetup only runs the view's Init and does not show the object itself.
    adBoost.Object()->SetActive(false);
}

// The prestige bonus of the running events beside the round: the cascade
// event's item with its bonus, a plus sign, and the tournament's item with its
// bonus, each shown by the set-up while its event runs.
void StartLevelWindow::BuildPrestigeEventItems(engine::GameObject& block) {
    // The block is shared out from left to right: the header ends at 0.34, the trophies at 0.52,
    // the cascade item at 0.74 and the plus sign at 0.78; the tournament takes the rest. A wider
    // part has to take its room from a neighbour.
    auto& cascade = Look::Child(block, "Prestige Cascade", {{0.52f, 0}, {0.74f, 1}});
    auto& cascadeView = cascade.AddComponent<EventItemPrestigeBonusView>();
    auto& cascadeIcon = Look::Panel(cascade, "Cascade Item", {{0, 0.05f}, {0.4f, 0.95f}}, engine::Color::White());
    cascadeIcon.SetRaycastTarget(false);
    cascadeIcon.SetPreserveAspect(true);
    cascadeView.EventItemIcon = cascadeIcon.HandleAs<engine::ui::Image>();
    cascadeView.EventItemMultiplierText = Counted(Look::Label(cascade, "Cascade Bonus", {{0.4f, 0}, {1, 1}}, "", 70));
    EventView = cascadeView.HandleAs<EventItemPrestigeBonusView>();
    cascade.SetActive(false);
    // The label was made just now, so its handle can be followed at once. The object is kept
    // rather than the text, because SetupPrestigeBlock only shows and hides it.
    PlusSign = Counted(Look::Label(block, "Plus", {{0.74f, 0}, {0.78f, 1}}, "+", 70))->Object()->GetHandle();
    PlusSign->SetActive(false);
    auto& tournament = Look::Child(block, "Prestige Tournament", {{0.78f, 0}, {1, 1}});
    auto& tournamentIcon = Look::Panel(tournament, "Tournament Item", {{0, 0.05f}, {0.4f, 0.95f}}, engine::Color::White());
    tournamentIcon.SetRaycastTarget(false);
    // Only the image is kept, not its container. SetupPrestigeBlock reaches the container as the
    // image's parent, so the icon must stay a direct child of it.
    TournamentItem = tournamentIcon.HandleAs<engine::ui::Image>();
    TournamentCounterText = Counted(Look::Label(tournament, "Tournament Bonus", {{0.4f, 0}, {1, 1}}, "", 70));
    tournament.SetActive(false);
}

std::vector<StartLevelWindow::BoosterType> StartLevelWindow::ActiveBoosters() const {
    auto* layout = Boosters.Get();
    return layout ? layout->ActiveBoosters() : std::vector<BoosterType>{};
}

// No level info counts as the normal grade, the one without a first-try bonus.
Common::DifficultyGrade StartLevelWindow::CurrentLevelDifficulty() const {
    return _levelInfo ? _levelInfo->DifficultyGrade : Common::DifficultyGrade::Normal;
}

// Walks from the controller to its system and on to the active event. A missing link on the way
// gives an empty id, which EventItemPrestigeBonusView::Init takes as having no art.
std::string StartLevelWindow::ActiveCascadeEventId() {
    const auto* cascade = GameState::TryGet<Core::Controller::CascadeEventController>();
    const auto* system = cascade ? cascade->System() : nullptr;
    const auto id = system ? system->ActiveEventManager().ActiveEventId() : std::nullopt;
    return id.value_or(std::string());
}

bool StartLevelWindow::HasActiveWinStreak() const {
    auto* streak = WinStreak();
    return streak && streak->HasActiveEvent();
}

// Runs the action once the window is hidden, but only if the window still exists and no newer
// set-up has begun. An action queued in generation 4 does nothing once a set-up has raised the
// counter to 5. Because the handle is resolved first, callers may capture the bare this pointer.
// Without a controller the action is dropped.
void StartLevelWindow::WhenHidden(std::function<void()> action) {
    auto* controller = Controller();
    if (!controller) return;
    const auto self = HandleAs<StartLevelWindow>();
    const int generation = _setupGeneration;
    controller->Hidden().Then([self, generation, action = std::move(action)] {
        auto* window = self.Get();
        if (window && window->_setupGeneration == generation) action();
    });
}

// Follows the same rule as WhenHidden for the moment the window has been shown: a later set-up
// cancels the queued action.
void StartLevelWindow::WhenShown(std::function<void()> action) {
    auto* controller = Controller();
    if (!controller) return;
    const auto self = HandleAs<StartLevelWindow>();
    const int generation = _setupGeneration;
    controller->Shown().Then([self, generation, action = std::move(action)] {
        auto* window = self.Get();
        if (window && window->_setupGeneration == generation) action();
    });
}

// Sets the window up for a start from the room. The same window can be set up repeatedly, so
// DeInit clears the previous round first. The generation must go up before WhenHidden is called,
// since the new hide action records the value it finds there.
void StartLevelWindow::SetupFromRoom() {
    DeInit();
    ++_setupGeneration;
    auto* state = GameState::Instance();
    // A level that was already tried counts as lost for the booster row, even though the window
    // shows its goals and not the lose reasons.
    CommonSetup(state && state->Require<Core::Controller::ProgressController>().LevelTryAttempts() > 0);
    SubscribeWinStreak();
    // Must follow CommonSetup: the view switch reads the level info that DeInit has just cleared
    // and CommonSetup fetched again.
    InitStartLevelWindowView();
    SetupPlayButton(false);
    const auto self = HandleAs<StartLevelWindow>();
    // Kept for a refused start: StartLevel runs it when the window is shown again, to set
    // everything up anew in the same form.
    _reinitCallback = [self] {
        if (auto* window = self.Get()) window->SetupFromRoom();
    };
    WhenHidden([this] { OnHide(); });
    // Closing a start from the room needs no extra step. The reset matters because the same window
    // may have been a replay before, whose callback would leave the level.
    _closeWindowCallback = nullptr;
}

// Chooses between the plain goals and the win streak. It is also handed to the streak containers
// as their SetupWindowView callback, so it may run again while the window is open and must handle
// an event that has started or ended since.
void StartLevelWindow::InitStartLevelWindowView() {
    SwitchView(false);
    if (!HasActiveWinStreak()) {
        // The streak view may still be running from an earlier call, so it is stopped before the
        // goals take its place.
        if (auto* view = StreakView.Get()) view->Stop();
        if (auto* goals = LevelGoalsView.Get()) goals->Init();
        return;
    }
    auto* view = StreakView.Get();
    if (!view) return;
    view->Init();
    // The presentation waits for the window's show animation.
    const auto handle = view->HandleAs<Windows::WinStreakView>();
    // On a window already visible the presentation starts at once; otherwise it is queued for the
    // end of the show animation.
    if (auto* controller = Controller(); controller && controller->IsVisible()) {
        view->MainWindowShowFinished();
    } else {
        WhenShown([handle] {
            if (auto* shown = handle.Get()) shown->MainWindowShowFinished();
        });
    }
}

// Connects the streak containers at most once until UnsubscribeWinStreak runs. Without the
// controller it returns before the flag is set, so a later set-up can try again.
void StartLevelWindow::SubscribeWinStreak() {
    if (_winStreakSubscribed || !WinStreak()) return;
    _winStreakSubscribed = true;
    if (auto* animator = StreakContainers.Get()) {
        const auto self = HandleAs<StartLevelWindow>();
        animator->SetupWindowView = [self] {
            if (auto* window = self.Get()) window->InitStartLevelWindowView();
        };
        // Answers false once the window is gone, so the containers do not go on with an event
        // nobody shows.
        animator->HasActiveEvent = [self] {
            auto* window = self.Get();
            return window && window->HasActiveWinStreak();
        };
        // Comes last, so that both callbacks are in place before the containers start working.
        animator->Init();
    }
}

void StartLevelWindow::UnsubscribeWinStreak() {
    // The flag makes a second call harmless: the containers get one OnHide for each subscription.
    if (!_winStreakSubscribed) return;
    _winStreakSubscribed = false;
    if (auto* animator = StreakContainers.Get()) animator->OnHide();
}

// Sets the window up after a lost level. It follows the steps of SetupFromRoom but adds the reason
// for the loss and the boosters chosen before, and closing it leaves the level. It does not
// subscribe to the win streak, which a replay does not show.
void StartLevelWindow::SetupReplayWindow() {
    DeInit();
    ++_setupGeneration;
    // Visitors is the default reason. It becomes time only when the level's current handler offers
    // a time handler, so a missing process or handler still gives a valid reason.
    auto reason = Events::LevelLoseReason::Visitors;
    if (const auto process = GameState::TryGetManager<Manager::LevelProcessManager>(false)) {
        auto* handler = process->CurLevelTypeHandler();
        if (handler && handler->GetHandler<Kitchen::Handlers::LevelTypeHandlers::TimeLevelTypeHandler>())
            reason = Events::LevelLoseReason::Time;
    }
    // The choice is copied into a local set before CommonSetup initialises the booster row.
    std::set<BoosterType> preselected;
    if (const auto boosters = GameState::TryGetManager<Manager::BoosterManager>(false))
        preselected = boosters->PreSelectedBoosters;
    CommonSetup(true);
    // Needs the row that CommonSetup has just initialised, so the earlier selection is applied
    // after it and not before.
    if (auto* layout = Boosters.Get()) layout->TryPreSelectBoosters(preselected);
    SwitchView(true);
    if (auto* lost = LoseReasons.Get()) lost->Init(reason);
    SetupPlayButton(true);
    WhenHidden([this] { OnHide(); });
    const auto self = HandleAs<StartLevelWindow>();
    _reinitCallback = [self] {
        if (auto* window = self.Get()) window->SetupReplayWindow();
    };
    // OnHide calls this, so dismissing the replay window leaves the kitchen level. Play clears it
    // for an accepted replay, where the level has to go on.
    _closeWindowCallback = [] {
        if (const auto level = GameState::TryGetManager<Manager::KitchenLevelManager>(false)) level->ExitLevel();
    };
    // CommonSetup painted the slots before the earlier boosters were selected again, so the frames
    // are brought up to date once more.
    RefreshBoosterLooks();
}

// Both flags are off here, while SelectEarnedAdBoosters passes them on for boosters earned by an
// ad.
void StartLevelWindow::SetupRecommendation(BoosterType boosterType) {
    if (auto* layout = Boosters.Get()) layout->ForceSelectBooster(boosterType, false, false);
}

// The part shared by a start and a replay. The level info comes first, because the grade views,
// the first-try bonus and later SwitchView and Play all read it. Each widget is optional and is
// skipped when it is not bound.
void StartLevelWindow::CommonSetup(bool isLost) {
    const auto level = GameState::TryGetManager<Manager::BaseLevelManager>(false);
    // Stays null when there is no level manager; later steps then treat the level as having no
    // grade.
    _levelInfo = level ? level->CurrentLevelInfo() : nullptr;
    if (auto* orlane = OrlaneView.Get()) orlane->Init();
    if (auto* bar = OrlaneProgressBar.Get()) bar->Init();
    ShowObject(SoftCurrencyUI, false);
    // The flag keeps one subscription at a time, since a second one would handle each selection
    // twice. It is made before the booster row's Init, so a selection reported from there is
    // already heard.
    if (!_subscribed) {
        QF::Events::EventManager::Subscribe<Events::BoosterSelected>(this, _onBoosterSelected);
        _subscribed = true;
    }
    if (auto* layout = Boosters.Get()) layout->Init(isLost);
    SetText(EpisodeName, LevelTextFormatter::GetLevelHeaderText(false));
    DressGradeLook();
    if (auto* group = DifficultyGradeViews.Get()) group->Setup(_levelInfo.get());
    if (auto* title = TitlePrestigeView.Get()) title->Refresh();
    // Boosters earned earlier are selected at once; the same method is given to the ad view below,
    // to run when it reports a new one.
    SelectEarnedAdBoosters();
    SetText(AdBoostButtonText, Translate(AdBoostText));
    if (auto* adBoost = AdBoostView.Get()) {
        const auto self = HandleAs<StartLevelWindow>();
        adBoost->Init([self] {
            if (auto* window = self.Get()) window->SelectEarnedAdBoosters();
        });
    }
    auto* state = GameState::Instance();
    // The bonus needs both an untried level and a grade other than normal. A graded level with one
    // attempt behind it no longer gets it. The test also proves that the level info is not null
    // for the calls below.
    const bool firstTry = state && state->Require<Core::Controller::ProgressController>().LevelTryAttempts() == 0 &&
                          _levelInfo && _levelInfo->DifficultyGrade != Common::DifficultyGrade::Normal;
    ShowObject(FirstTryView, firstTry);
    if (firstTry) {
        if (auto* view = FirstTryView.Get()) view->Init(_levelInfo->DifficultyGrade);
        // The grade's reward, with the extra tips while the special mode's boosters are all chosen.
        if (auto* reward = DifficultyReward.Get()) reward->Init(_levelInfo, OrlaneBoostersAllSelected());
    }
    // Follows the booster steps, and the slots are repainted last, so the frames show the
    // selection that this set-up ended with.
    SetupPrestigeBlock();
    RefreshBoosterLooks();
}

// Exactly one of three blocks is shown: a replay shows the lose reasons, a start with a running
// win streak shows the streak, and another start shows the goals. The grade's words need a graded
// level and are hidden only by a streak outside a replay.
void StartLevelWindow::SwitchView(bool replay) {
    const bool streak = HasActiveWinStreak();
    // OnHide reads this later to decide whether the win streak has to be cleaned up.
    _isReplay = replay;
    ShowObject(WinStreakBlock, streak && !replay);
    ShowObject(LevelGoalsView, !replay && !streak);
    // Only the grade's words give way to the win streak; its badge and glow follow the grade alone.
    ShowObject(DifficultyText, (replay || !streak) && _levelInfo &&
                                  _levelInfo->DifficultyGrade != Common::DifficultyGrade::Normal);
    ShowObject(LoseReasons, replay);
}

void StartLevelWindow::SetupPlayButton(bool replay) {
    if (auto* button = PlayButton.Get()) {
        const auto self = HandleAs<StartLevelWindow>();
        // Replaces the earlier listener, so one tap starts the level once however often the window
        // was set up. The replay flag is copied into the listener and stays that of this set-up.
        button->RemoveAllAndAddListener([self, replay] {
            if (auto* window = self.Get()) window->Play(replay);
        });
    }
    SetText(PlayButtonText, Translate(replay ? ReplayText : PlayText));
    auto* state = GameState::Instance();
    // The badge is for starts only; a replay hides it even while the event's bonus is active.
    ShowObject(CakeSeriesLabel,
               state && state->Require<Core::Controller::CakeSeriesController>().IsEventBonusActive() && !replay);
}

// Checks that the level can be started, then either starts it at once or lets the upgrade window
// come first. Each check that fails ends the tap with the window unchanged, so the player can tap
// again.
void StartLevelWindow::Play(bool replay) {
    // A true result ends the tap here, before anything has been changed.
    if (Common::InternetWatcher::TryShowPlayOnlyWithInternetSync()) return;
    if (!GameState::TryGetManager<Manager::BaseLevelManager>(false)) return;
    const Common::LevelId id = _levelInfo ? _levelInfo->Id : Common::LevelId::Empty;
    if (!Common::LevelId::CheckLevelValid(id, true)) return;
    // Otherwise hiding the window would leave the level that is about to be replayed. It is
    // cleared only after the checks, so a tap that is turned down keeps it; SetupReplayWindow sets
    // it again if the start is refused later.
    if (replay) _closeWindowCallback = nullptr;
    const auto& flows = StartLevelFlows::Current();
    // Blocked before this window can hide, so that no popup comes in between; StartLevel lifts the
    // block.
    if (flows.BlockPopupTriggers) flows.BlockPopupTriggers();
    // The upgrade window is offered only before a first start, never for a replay, and needs both
    // callbacks: one to decide and one to show it. If either is empty, the level starts directly.
    const bool upgradeDue = GameState::TryGetManager<Manager::UpgradeManager>(false) && !replay &&
                            flows.ShouldAutoShowUpgradeWindow && flows.ShouldAutoShowUpgradeWindow() &&
                            flows.ShowUpgradeWindow;
    if (!upgradeDue) {
        StartLevel(replay);
        return;
    }
    // This window makes room first, and the level starts when the upgrade window calls back.
    // Passing false is right there, because a replay does not reach this branch.
    Hide();
    const auto self = HandleAs<StartLevelWindow>();
    flows.ShowUpgradeWindow([self] {
        if (auto* window = self.Get()) window->StartLevel(false);
    });
}

// Hands the chosen boosters to the game's start callback. If it accepts, the window is wound up;
// if it refuses, the energy window is shown and this window is prepared to be set up again at its
// next showing.
void StartLevelWindow::StartLevel(bool replay) {
    const auto& flows = StartLevelFlows::Current();
    if (!GameState::TryGetManager<Manager::PlayLevelFlowManager>(false) || !flows.TryPlayCurrentLevel) return;
    if (flows.UnblockPopupTriggers) flows.UnblockPopupTriggers();
    if (flows.CancelRewardsFlow) flows.CancelRewardsFlow();
    auto* layout = Boosters.Get();
    // Both lists are copied before the start, as DeInit below resets the row they come from.
    const auto selected = layout ? layout->ActiveBoosters() : std::vector<BoosterType>{};
    const auto recommended = layout ? layout->RecommendedBoosters : std::vector<BoosterType>{};
    if (flows.TryPlayCurrentLevel(selected, recommended, replay)) {
        // Has to be asked before DeInit, while the row still knows its selection.
        if (layout && layout->AllBoostersSelected())
            if (auto* state = GameState::Instance())
                state->Require<Core::Controller::Achievements::AchievementsController>().SetAsAchieved(
                    OrlaneAchievement);
        CleanUpWinStreak();
        // Does not change the generation, so the hide action of this set-up still runs when the
        // window closes. The listeners are gone, so a second tap does nothing.
        DeInit();
        return;
    }
    if (const auto energy = GameState::TryGetManager<Manager::EnergyManager>(false)) energy->ShowEnergyWindow(true);
    // The set-up waits for the next showing. If another set-up runs before that, the generation
    // check drops this one.
    WhenShown([this] {
        // Called through a copy, because the set-up it runs assigns a new function to
        // _reinitCallback and would otherwise destroy the one being executed.
        if (auto reinit = _reinitCallback) reinit();
    });
}

void StartLevelWindow::OnHide() {
    // A copy is called here too, so the stored callback may be replaced or cleared while it runs.
    if (auto close = _closeWindowCallback) close();
    // A replay does not show the streak, so there is nothing to wind up when it closes.
    if (!_isReplay) CleanUpWinStreak();
}

// Leftover streak rewards are never lost when the window closes early; the scheduler stops with the window.
void StartLevelWindow::CleanUpWinStreak() {
    // The containers are let go first, as their callback could otherwise set up the streak view
    // again while it is being closed.
    UnsubscribeWinStreak();
    auto* streak = WinStreak();
    // The view is told while the event is still active and before tracking stops. This method can
    // run twice for one window, from StartLevel and then from OnHide.
    if (auto* view = StreakView.Get(); view && streak && streak->HasActiveEvent()) view->OnHide();
    if (streak) streak->StopTrackingEvents();
    ShowObject(WinStreakBlock, false);
}

// Undoes CommonSetup and the play button's listener. It runs at the head of each set-up and after
// a successful start, so it must work on a window never set up or already cleared; the flag and
// the handle checks see to that. The stored callbacks, the generation and the win-streak
// subscription are left as they are.
void StartLevelWindow::DeInit() {
    _levelInfo = nullptr;
    if (auto* group = DifficultyGradeViews.Get()) group->DeInit();
    if (auto* reward = DifficultyReward.Get()) reward->Deinit();
    if (auto* orlane = OrlaneView.Get()) orlane->Deinit();
    if (auto* bar = OrlaneProgressBar.Get()) bar->Deinit();
    if (_subscribed) {
        // Takes the action stored in Awake, the same one that was subscribed.
        QF::Events::EventManager::Unsubscribe<Events::BoosterSelected>(_onBoosterSelected);
        _subscribed = false;
    }
    if (auto* button = PlayButton.Get()) button->RemoveAllListeners();
    if (auto* layout = Boosters.Get()) layout->DeInit();
}

// A true result also promises a bound booster row. OrlaneBoostersAllSelected and
// OnBoosterSelectionChanged rely on it and use the row without a check of their own.
bool StartLevelWindow::CanUseOrlaneMode() const {
    auto* state = GameState::Instance();
    return state && state->Require<Core::Controller::DefsController>().CanUseOrlaneMode() && Boosters.Get();
}

bool StartLevelWindow::OrlaneBoostersAllSelected() const {
    return CanUseOrlaneMode() && Boosters->AllBoostersSelected();
}

// Runs on each booster event and passes the new state on. With two of three boosters selected the
// bar gets 2 and the title view gets false. When the mode cannot be used, they get 0 and false,
// whatever is selected.
void StartLevelWindow::OnBoosterSelectionChanged() {
    auto* layout = Boosters.Get();
    bool selected = false;
    auto* bar = OrlaneProgressBar.Get();
    if (CanUseOrlaneMode()) {
        selected = layout->AllBoostersSelected();
        if (bar) bar->Refresh(layout->SelectedBoostersCount());
    } else if (bar) {
        bar->Refresh(0);
    }
    if (auto* orlane = OrlaneView.Get()) orlane->Refresh(selected);
    RefreshBoosterLooks();
    // Fired last, so listeners find this window's own views already updated.
    QF::Events::EventManager::Fire(AllBoosterSelectionChanged{selected});
}

// The boosters earned by ads for this attempt are selected and locked.
void StartLevelWindow::SelectEarnedAdBoosters() {
    const auto ads = GameState::TryGetManager<Manager::AdvertisementManager>(false);
    // Without an ad manager the list is empty, and the call below then has no booster to select.
    const auto earned = ads ? ads->CurrentPreLevelAdBoost() : std::vector<BoosterType>{};
    if (auto* layout = Boosters.Get()) layout->ForceSelectBoosters(earned, true, true);
    RefreshBoosterLooks();
}

// Brings each slot's frame in line with its selection. It must be called after whatever changes
// the selection, as the frames do not follow by themselves.
void StartLevelWindow::RefreshBoosterLooks() {
    auto* layout = Boosters.Get();
    if (!layout) return;
    for (const auto& button : layout->BoosterButtons) {
        auto* found = button.Get();
        if (!found) continue;
        // The drawn frame where the bundle has it; the plain colour until then.
        auto* art = found->Object()->GetComponent<Common::UI::UiArtImage>();
        if (art) art->Show(found->Selected() ? kBoosterOnPicture : kBoosterOffPicture);
        // The plain colour is set only while no picture is dressed; on top of the drawn frame it
        // would tint it.
        if (auto* image = found->Object()->GetComponent<engine::ui::Image>(); image && !(art && art->Dressed()))
            image->SetColor(found->Selected() ? kBoosterOn : kBoosterOff);
    }
}

// Shows the prestige round with its event bonuses and shifts the card to make room for it. The
// block needs a running round and at least one running event, since it would have no bonus to show
// otherwise.
void StartLevelWindow::SetupPrestigeBlock() {
    auto* state = GameState::Instance();
    const bool cascade = IsCascadeEventActive();
    const bool tournament = IsTournamentActive();
    const bool shown =
        state && state->Require<Core::Controller::ProgressController>().IsPrestigeRunning() && (cascade || tournament);
    ShowObject(PrestigeBlockRoot, shown);
    if (shown) {
        // The state is not checked again: shown can be true only when it exists.
        auto& progress = state->Require<Core::Controller::ProgressController>();
        // Round 4 reads "IV". If the number cannot be converted, the header keeps its words with
        // nothing in the place of the number.
        const auto roman = QF::Localization::Utils::LocaleUtils::ConvertToRoman(progress.PrestigeRound());
        SetText(PrestigeRoundHeaderText, state->Require<Core::Controller::LocaleController>().TranslateFormat(
                                             PrestigeRoundHeaderTextId, {roman.value_or(std::string())}));
        // Only the number is enlarged, not the "x". The size tag may stay open because the number
        // ends the text.
        SetText(PrestigeTrophiesCounterText, QF::Utils::Format("x<size=120%>{0}", progress.PrestigeTrophiesReward()));
        // The sign joins two bonuses, so a single running event goes without it.
        ShowObject(PlusSign, cascade && tournament);
        ShowObject(EventView, cascade);
        if (cascade)
            if (auto* view = EventView.Get()) view->Init(ActiveCascadeEventId());
        if (auto* item = TournamentItem.Get()) {
            // The parent is the tournament's container from BuildPrestigeEventItems, so this
            // switches the icon and its bonus text together.
            if (auto* parent = item->Object()->Parent()) parent->SetActive(tournament);
            if (tournament) {
                // The running tournament's item picture, none without its art.
                auto* controller = GameState::TryGet<Core::Controller::TournamentController>();
                const auto art = controller ? controller->GetCurrentEventResources() : nullptr;
                item->SetSprite(art ? art->EventWindowIcon : nullptr);
                item->SetPreserveAspect(true);
                // No blank square without the art; the bonus shows either way.
                if (item->Object() != item->Object()->Parent()) item->Object()->SetActive(item->GetSprite() != nullptr);
            }
        }
        // The cascade item shows the same percentage, as both read it from the progress
        // controller. It is written even while the tournament is off, since its container is
        // hidden then.
        SetText(TournamentCounterText, QF::Utils::Format("+{0}%", progress.GetPrestigeBonusPercent()));
    }
    // The position is set in both cases, so the card moves back to its default place at the first
    // set-up after the block is gone.
    const engine::Vector2 position = shown ? PrestigeActivePosition : DefaultPosition;
    if (auto* rect = OrlaneLevelViewRect.Get()) rect->SetAnchoredPosition(position);
    if (auto* rect = OrlaneViewBackRect.Get()) rect->SetAnchoredPosition(position);
}

}  // namespace Dozered::Kitchen::Windows
