/*
 * Builds the cake series window from code and fills it with the state of the series controller.
 * Build creates the card, the bonus looks, the slice bar and the hidden hint once; Init then wires
 * the buttons, chooses the bonus look and text, and draws the progress. Init runs from the set-up
 * given by Open or, for a window opened without it, from UpdateUiState when it shows. The
 * controller may be absent, and the window then shows no bonus and zero items. Button listeners
 * hold handles rather than pointers, so a click after the window or hint is gone does nothing.
 */
#include "events/ui/CakeSeriesViews.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/state/GameState.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/controller/CakeSeriesController.h"
#include "events/ui/EventViewParts.h"
#include "foundation/util/CompositeFormat.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/MetaWindowsHelper.h"
#include "ui/windows/StandInSetUp.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowHelperHolder.h"
#include "ui/windows/WindowParts.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Events::UI {

namespace Parts = Common::UI::Parts;
using Core::Controller::CakeSeriesController;
using Core::State::GameState;

namespace {

// The number of slices equals the items that switch the bonus on, so a full bar and the unlock
// threshold stay together.
constexpr int SliceCount = CakeSeriesController::BonusActivationItemsCount;

// Null when the game state has no such controller; callers test it before use.
CakeSeriesController* Series() {
    return GameState::TryGet<Core::Controller::CakeSeriesController>();
}

void SetCakePartShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

// Replaces whatever the button listened to before, so running Init again does not make one click
// act twice.
void Listen(const ButtonHandle& button, std::function<void()> action) {
    if (auto* b = button.Get()) b->RemoveAllAndAddListener(std::move(action));
}

// Ten slices side by side across the parent, as anchored panels.
std::vector<engine::Handle<engine::ui::Image>> SliceRow(engine::GameObject& parent, const std::string& name) {
    std::vector<engine::Handle<engine::ui::Image>> slices;
    const float step = 1.0f / static_cast<float>(SliceCount);
    for (int i = 0; i < SliceCount; ++i) {
        const float left = step * static_cast<float>(i);
        // Each slice takes the middle 84% of its step, which leaves a gap between neighbours. With
        // ten slices, slice 3 has left = 0.3 and spans 0.308 to 0.392 of the parent.
        auto& slice = Parts::Panel(parent, name + " " + std::to_string(i), {left + step * 0.08f, 0.1f},
                                   {left + step * 0.92f, 0.9f}, CakeSeriesLook::EmptySlice);
        // The slices are only a display and must not catch touches.
        slice.SetRaycastTarget(false);
        Common::UI::UiArtImage::Add(*slice.Object(), CakeSeriesLook::EmptySlicePicture, CakeSeriesLook::SliceBorder,
                                    Common::UI::UiLook::WindowCorners);
        slices.push_back(slice.HandleAs<engine::ui::Image>());
    }
    return slices;
}

}  // namespace

void CakeSeriesWindow::Open() {
    // The set-up calls Init, which sets _setUp, so UpdateUiState does not set the window up a
    // second time when it shows.
    Common::UI::CommonWindowsHelper::ShowOrEnqueueSingleWindow(
        Common::UI::WindowType{CakeSeriesViewTypes::WindowType},
        Common::UI::SetUpOrTitle<Common::UI::IPlainInitWindow>([](Common::UI::IPlainInitWindow& window) { window.Init(); },
                                                               CakeSeriesViewTypes::WindowType));
}

void CakeSeriesLook::PaintSlices(const std::vector<engine::Handle<engine::ui::Image>>& slices, int filled) {
    for (size_t i = 0; i < slices.size(); ++i) {
        auto* slice = slices[i].Get();
        if (!slice) continue;
        // With ten slices, filled = 3 marks slices 0 to 2 as in and leaves the rest empty; at
        // filled = 10 or more the whole row changes to the full look at once.
        const bool in = static_cast<int>(i) < filled, full = filled >= SliceCount;
        auto* art = slice->Object()->GetComponent<Common::UI::UiArtImage>();
        if (art) art->Show(in ? (full ? FullSlicePicture : SlicePicture) : EmptySlicePicture);
        // The plain colour is set only when the slice has no picture to show; a dressed slice
        // keeps the colour it has.
        if (!art || !art->Dressed()) slice->SetColor(in ? (full ? Gold : Slice) : EmptySlice);
    }
}

void CakeSeriesViewTypes::Register() {
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call ends here, so the component is registered once.
    if (registry.Has(CakeSeriesWindow::ComponentName)) return;
    registry.Register<CakeSeriesWindow>(CakeSeriesWindow::ComponentName);
    // The reader takes no fields because Build creates the window's parts and sets the handles
    // itself.
    engine::AssetReaders::Instance().RegisterFields<CakeSeriesWindow>(
        CakeSeriesWindow::ComponentName, [](CakeSeriesWindow&, const nlohmann::json&, engine::AssetReadContext&) {});
}

// ---- hint

void CakeSeriesHintView::Init() {
    const auto self = HandleAs<CakeSeriesHintView>();
    // The lambda resolves the handle at click time, since the button may call it after this view
    // is gone.
    for (const ButtonHandle& button : HideButtons) Listen(button, [self] {
            if (auto* hint = self.Get()) hint->Hide();
        });
    // The animation types are chosen before its Init and before Show or Hide asks it for a
    // sequence.
    if (auto* animation = ShowHideAnimation.Get()) {
        animation->StartAnim = Common::UI::StartAnimType::FadeUp;
        animation->EndAnim = Common::UI::EndAnimType::FadeDown;
        animation->Init();
    }
}

void CakeSeriesHintView::Show() {
    // The object goes active before the sequence is asked for; Hide also relies on the active flag
    // to tell a visible note from a hidden one.
    SetActive(true);
    if (auto* animation = ShowHideAnimation.Get()) animation->GetShowSequence();
}

void CakeSeriesHintView::Hide() {
    auto* animation = ShowHideAnimation.Get();
    // A hidden note hides at once: the window hides it as it opens.
    auto sequence = animation && Object()->ActiveSelf() ? animation->GetHideSequence() : nullptr;
    // No sequence means there is no animation, the note was already inactive, or the animation
    // gave none. There is then no end callback to wait for, so the object is switched off here.
    if (!sequence) {
        SetActive(false);
        return;
    }
    const auto self = HandleAs<CakeSeriesHintView>();
    // The object stays active through the fade and is switched off at the end of the sequence,
    // otherwise the fade would not be seen.
    sequence->AppendCallback([self] {
        if (auto* hint = self.Get()) hint->SetActive(false);
    });
}

// ---- window

void CakeSeriesWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

// Makes one of the two bonus looks in the same place on the card; Init shows one and hides the
// other. Anchors of the inner parts are fractions of their own parent, so the multiplier text, a
// child of the star, moves and hides with it.
engine::GameObject& CakeSeriesWindow::BonusLook(engine::GameObject& card, const std::string& name, const char* cake, bool on) {
    auto& look = *Parts::Inset(card, name, {0.33f, 0.56f}, {0.67f, 0.81f}, on ? CakeSeriesLook::Cream : CakeSeriesLook::EmptySlice).Object();
    auto& picture = Parts::Panel(look, name + " Cake", {0.04f, 0.05f}, {0.5f, 0.95f}, on ? CakeSeriesLook::Slice : CakeSeriesLook::Grey);
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    Common::UI::UiArtImage::Add(*picture.Object(), cake);
    auto& star = Parts::Panel(look, name + " Star", {0.5f, 0.02f}, {0.96f, 0.98f}, on ? CakeSeriesLook::Gold : CakeSeriesLook::Grey);
    star.SetPreserveAspect(true);
    star.SetRaycastTarget(false);
    auto& starArt = Common::UI::UiArtImage::Add(*star.Object(), CakeSeriesLook::StarPicture);
    // Both looks use the same star picture, so the tint is what tells the inactive one apart.
    if (!on) starArt.Tint = CakeSeriesLook::Grey;
    auto& multiplier = Parts::Label(*star.Object(), name + " Text", {0.1f, 0.15f}, {0.9f, 0.85f}, 96,
                                    "x" + std::to_string(CakeSeriesController::BonusMultiplier), {1, 1, 1, 1});
    multiplier.Material().outline = true;
    multiplier.Material().outlineColor = Parts::Ink;
    multiplier.Material().outlineWidth = 0.2f;
    return look;
}

void CakeSeriesWindow::Build() {
    // Awake and Init both call Build; once PlayButton is set the parts exist, and a second pass
    // would add a second card.
    if (PlayButton) return;
    auto& self = Parts::PrepareWindow(*this);
    auto& card = *Parts::Card(self, "CakeSeries Card", {0.08f, 0.24f}, {0.92f, 0.76f}, CakeSeriesLook::Cream).Object();
    MainWindowContent = card.GetHandle();
    auto& header = *Parts::TitleBar(card, "CakeSeries Header", {0, 0.84f}, {1, 1}, CakeSeriesLook::Berry).Object();
    Parts::Label(header, "CakeSeries Title", {0.12f, 0.05f}, {0.88f, 0.95f}, 110, Parts::Translate(TitleTextId),
                 {1, 1, 1, 1});
    HintButton = Parts::Button(header, "CakeSeries Hint", {0.88f, 0.12f}, {0.98f, 0.88f}, CakeSeriesLook::Gold, "?")
                     .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();

    // The bonus: the finished cake with the gold star of the doubled items while it is on; the
    // cake still to come, its star in grey, while it is off.
    BonusEnabledImage = BonusLook(card, "CakeSeries BonusEnabled", CakeSeriesLook::DonePicture, true).GetHandle();
    BonusDisabledImage = BonusLook(card, "CakeSeries BonusDisabled", CakeSeriesLook::ToComePicture, false).GetHandle();

    auto& description = Parts::Label(card, "CakeSeries Description", {0.04f, 0.38f}, {0.96f, 0.55f}, 90);
    auto& settings = description.Label().EditSettings();
    // The description shrinks from 90 down to 60 when a translated text does not fit its box.
    settings.autoSize = true;
    settings.minSize = 60;
    settings.maxSize = 90;
    EventDescriptionText = description.HandleAs<engine::ui::Text>();

    auto& bar = *Parts::BarBack(card, "CakeSeries Progress", {0.08f, 0.27f}, {0.92f, 0.37f}, Parts::Ink).Object();
    ProgressBar = SliceRow(bar, "CakeSeries Slice");
    ProgressText = Parts::Label(card, "CakeSeries ProgressText", {0.3f, 0.185f}, {0.7f, 0.27f}, 96)
                       .HandleAs<engine::ui::Text>();
    PlayButton = Parts::Button(card, "CakeSeries Play", {0.3f, 0.04f}, {0.7f, 0.18f}, CakeSeriesLook::Play,
                               Parts::Translate("Windows.StartLevelWindow.PlayText"))
                     .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();

    auto& hintObject = *Parts::Panel(card, "CakeSeries HintView", {0.04f, 0.2f}, {0.96f, 0.82f}, Parts::Ink).Object();
    auto& hint = hintObject.AddComponent<CakeSeriesHintView>();
    auto& hintText = Parts::Label(hintObject, "CakeSeries HintText", {0.05f, 0.3f}, {0.95f, 0.95f}, 100,
                                  Parts::Translate("Windows.CakeSeries.Hint"), {1, 1, 1, 1});
    // Shrinks to fit a longer translation, never below a size read at 1280 x 720.
    auto& hintSettings = hintText.Label().EditSettings();
    hintSettings.autoSize = true;
    hintSettings.minSize = 92;
    hintSettings.maxSize = 100;
    hint.HideButtons.push_back(Parts::Button(hintObject, "CakeSeries HintClose", {0.35f, 0.05f}, {0.65f, 0.25f},
                                             CakeSeriesLook::Berry, "OK")
                                   .HandleAs<Utils::ComponentWrappers::ButtonWrapper>());
    hint.ShowHideAnimation =
        hintObject.AddComponent<Common::UI::WindowShowHideAnimation>().HandleAs<Common::UI::WindowShowHideAnimation>();
    HintView = hint.HandleAs<CakeSeriesHintView>();
    // The note starts inactive, so the Hide in Init takes its immediate path on a new window.
    hintObject.SetActive(false);
    if (auto* controller = Controller()) controller->SetCanBeHiddenByPlayer(true);
}

// Sets the window up before the base class handles the showing. DeInit clears _setUp, so the next
// showing reads the series state afresh.
void CakeSeriesWindow::UpdateUiState(bool isShown) {
    if (isShown && !_setUp) Init();
    BaseWindow::UpdateUiState(isShown);
}

// Safe to repeat in effect: parts are built once, listeners are replaced, and texts, bonus look
// and bar are overwritten with current values.
void CakeSeriesWindow::Init() {
    Build();
    _setUp = true;
    auto* series = Series();
    if (series) series->SetStartWindowShownState();
    SetCakePartShown(MainWindowContent, true);
    const auto self = HandleAs<CakeSeriesWindow>();
    Listen(PlayButton, [self] {
        if (auto* window = self.Get()) window->OnPlay();
    });
    Listen(HintButton, [self] {
        auto* window = self.Get();
        if (auto* hint = window ? window->HintView.Get() : nullptr) hint->Show();
    });
    // The hint's buttons are wired first, then the note is hidden, so one left open from an
    // earlier showing does not stay over the window.
    if (auto* hint = HintView.Get()) {
        hint->Init();
        hint->Hide();
    }
    const bool bonus = series && series->IsEventBonusActive();
    // Both texts are formatted with the number of items still needed; without a controller that is
    // the full SliceCount.
    if (auto* text = EventDescriptionText.Get())
        text->SetText(QF::Utils::Format(Parts::Translate(bonus ? BonusEnabledText : BonusDisabledText),
                                        series ? series->ItemsLeftForUnlock() : SliceCount));
    SetCakePartShown(BonusEnabledImage, bonus);
    SetCakePartShown(BonusDisabledImage, !bonus);
    SetupProgressBar();
}

void CakeSeriesWindow::SetupProgressBar() {
    auto* series = Series();
    // The count is capped at the threshold: with ten slices, 12 collected items are shown as 10 of
    // 10.
    UpdateProgressBar(static_cast<float>(std::min(series ? series->CurrentItemsCount() : 0, SliceCount)), SliceCount);
}

void CakeSeriesWindow::UpdateProgressBar(float currentItems, int maxItems) {
    // A value that is not finite becomes 0, and the clamp comes before the cast because converting
    // an out-of-range float to int is undefined. The upper limit also keeps the multiplication by
    // SliceCount below within int.
    const int shown = std::isfinite(currentItems) ? static_cast<int>(std::nearbyint(std::clamp(currentItems, 0.0f, 1.0e6f))) : 0;
    if (auto* text = ProgressText.Get()) text->SetText(QF::Utils::Format(Parts::Translate(InProgressTextId), shown, maxItems));
    // Integer division rounds down, so a slice fills only when its whole share is reached: with
    // ten slices, 7 of 20 items give 70 / 20 = 3. A maximum of zero or less leaves the bar empty
    // instead of dividing by it.
    const int filled = maxItems > 0 ? shown * SliceCount / maxItems : 0;
    CakeSeriesLook::PaintSlices(ProgressBar, filled);
}

void CakeSeriesWindow::OnPlay() {
    ViewParts::HideAndStartLevel(*this);
}

}  // namespace Dozered::Events::UI
