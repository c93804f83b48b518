#include "events/ui/CakeSeriesViews.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/state/GameState.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/controller/CakeSeriesController.h"
#include "events/ui/EventViewParts.h"
#include "foundation/util/CompositeFormat.h"
#include "ui/common/art/UiArt.h"
#include "ui/views/DrawnViewParts.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/MetaWindowsHelper.h"
#include "ui/windows/StandInSetUp.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowHelperHolder.h"
#include "ui/windows/WindowParts.h"
#include "util/sound/SoundHelper.h"
#include "util/tween/TweenHelper.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Events::UI {

namespace Parts = Common::UI::Parts;
using Core::Controller::CakeSeriesController;
using Core::State::GameState;
using DrawnParts = Common::UI::DrawnViewParts;

namespace {

constexpr int SliceCount = CakeSeriesController::BonusActivationItemsCount;

CakeSeriesController* Series() {
    return GameState::TryGet<Core::Controller::CakeSeriesController>();
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

void Listen(const ButtonHandle& button, std::function<void()> action) {
    if (auto* b = button.Get()) b->RemoveAllAndAddListener(std::move(action));
}

// Ten slices side by side across the parent, as anchored panels.
std::vector<engine::Handle<engine::ui::Image>> SliceRow(engine::GameObject& parent, const std::string& name) {
    std::vector<engine::Handle<engine::ui::Image>> slices;
    const float step = 1.0f / static_cast<float>(SliceCount);
    for (int i = 0; i < SliceCount; ++i) {
        const float left = step * static_cast<float>(i);
        auto& slice = Parts::Panel(parent, name + " " + std::to_string(i), {left + step * 0.08f, 0.1f},
                                   {left + step * 0.92f, 0.9f}, CakeSeriesLook::EmptySlice);
        slice.SetRaycastTarget(false);
        slices.push_back(slice.HandleAs<engine::ui::Image>());
    }
    return slices;
}

}  // namespace

void CakeSeriesWindow::Open() {
    Common::UI::CommonWindowsHelper::ShowOrEnqueueSingleWindow(
        Common::UI::WindowType{CakeSeriesViewTypes::WindowType},
        Common::UI::SetUpOrTitle<Common::UI::IPlainInitWindow>([](Common::UI::IPlainInitWindow& window) { window.Init(); },
                                                               CakeSeriesViewTypes::WindowType));
}

void CakeSeriesLook::PaintSlices(const std::vector<engine::Handle<engine::ui::Image>>& slices, int filled) {
    for (size_t i = 0; i < slices.size(); ++i)
        if (auto* slice = slices[i].Get())
            slice->SetColor(static_cast<int>(i) < filled ? (filled >= SliceCount ? Gold : Slice) : EmptySlice);
}

void CakeSeriesViewTypes::Register() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Has(CakeSeriesWindow::ComponentName)) return;
    registry.Register<CakeSeriesWindow>(CakeSeriesWindow::ComponentName);
    engine::AssetReaders::Instance().RegisterFields<CakeSeriesWindow>(
        CakeSeriesWindow::ComponentName, [](CakeSeriesWindow&, const nlohmann::json&, engine::AssetReadContext&) {});
}

// ---- hint

void CakeSeriesHintView::Init() {
    const auto self = HandleAs<CakeSeriesHintView>();
    for (const ButtonHandle& button : HideButtons) Listen(button, [self] {
            if (auto* hint = self.Get()) hint->Hide();
        });
}

void CakeSeriesHintView::Show() { SetActive(true); }
void CakeSeriesHintView::Hide() { SetActive(false); }

// ---- window

void CakeSeriesWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void CakeSeriesWindow::Build() {
    if (PlayButton) return;
    auto& self = Parts::PrepareWindow(*this);
    auto& card = *Parts::Panel(self, "CakeSeries Card", {0.08f, 0.24f}, {0.92f, 0.76f}, CakeSeriesLook::Cream).Object();
    MainWindowContent = card.GetHandle();
    auto& header = *Parts::Panel(card, "CakeSeries Header", {0, 0.84f}, {1, 1}, CakeSeriesLook::Berry).Object();
    Parts::Label(header, "CakeSeries Title", {0.12f, 0.05f}, {0.88f, 0.95f}, 110, Parts::Translate(TitleTextId),
                 {1, 1, 1, 1});
    HintButton = Parts::Button(header, "CakeSeries Hint", {0.88f, 0.12f}, {0.98f, 0.88f}, CakeSeriesLook::Gold, "?")
                     .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();

    auto& on = *Parts::Panel(card, "CakeSeries BonusEnabled", {0.36f, 0.56f}, {0.64f, 0.8f}, CakeSeriesLook::Gold).Object();
    Parts::Label(on, "CakeSeries BonusEnabled Text", {0.05f, 0.1f}, {0.95f, 0.9f}, 110, "x2", {1, 1, 1, 1});
    BonusEnabledImage = on.GetHandle();
    auto& off = *Parts::Panel(card, "CakeSeries BonusDisabled", {0.36f, 0.56f}, {0.64f, 0.8f}, CakeSeriesLook::Grey).Object();
    Parts::Label(off, "CakeSeries BonusDisabled Text", {0.05f, 0.1f}, {0.95f, 0.9f}, 110, "x2", {1, 1, 1, 0.7f});
    BonusDisabledImage = off.GetHandle();

    auto& description = Parts::Label(card, "CakeSeries Description", {0.04f, 0.38f}, {0.96f, 0.55f}, 90);
    auto& settings = description.Label().EditSettings();
    settings.autoSize = true;
    settings.minSize = 60;
    settings.maxSize = 90;
    EventDescriptionText = description.HandleAs<engine::ui::Text>();

    auto& bar = *Parts::Panel(card, "CakeSeries Progress", {0.08f, 0.27f}, {0.92f, 0.37f}, Parts::Ink).Object();
    ProgressBar = SliceRow(bar, "CakeSeries Slice");
    ProgressText = Parts::Label(card, "CakeSeries ProgressText", {0.3f, 0.185f}, {0.7f, 0.27f}, 80)
                       .HandleAs<engine::ui::Text>();
    PlayButton = Parts::Button(card, "CakeSeries Play", {0.3f, 0.04f}, {0.7f, 0.18f}, CakeSeriesLook::Play,
                               Parts::Translate("Windows.StartLevelWindow.PlayText"))
                     .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();

    auto& hintObject = *Parts::Panel(card, "CakeSeries HintView", {0.04f, 0.2f}, {0.96f, 0.82f}, Parts::Ink).Object();
    auto& hint = hintObject.AddComponent<CakeSeriesHintView>();
    auto& hintText = Parts::Label(hintObject, "CakeSeries HintText", {0.05f, 0.3f}, {0.95f, 0.95f}, 56,
                                  Parts::Translate("Windows.CakeSeries.Hint"), {1, 1, 1, 1});
    hintText.Label().EditSettings().autoSize = true;
    hint.HideButtons.push_back(Parts::Button(hintObject, "CakeSeries HintClose", {0.35f, 0.05f}, {0.65f, 0.25f},
                                             CakeSeriesLook::Berry, "OK")
                                   .HandleAs<Utils::ComponentWrappers::ButtonWrapper>());
    HintView = hint.HandleAs<CakeSeriesHintView>();
    hintObject.SetActive(false);
    if (auto* controller = Controller()) controller->SetCanBeHiddenByPlayer(true);
}

void CakeSeriesWindow::UpdateUiState(bool isShown) {
    if (isShown && !_setUp) Init();
    BaseWindow::UpdateUiState(isShown);
}

void CakeSeriesWindow::Init() {
    Build();
    _setUp = true;
    auto* series = Series();
    if (series) series->SetStartWindowShownState();
    SetShown(MainWindowContent, true);
    const auto self = HandleAs<CakeSeriesWindow>();
    Listen(PlayButton, [self] {
        if (auto* window = self.Get()) window->OnPlay();
    });
    Listen(HintButton, [self] {
        auto* window = self.Get();
        if (auto* hint = window ? window->HintView.Get() : nullptr) hint->Show();
    });
    if (auto* hint = HintView.Get()) {
        hint->Init();
        hint->Hide();
    }
    const bool bonus = series && series->IsEventBonusActive();
    if (auto* text = EventDescriptionText.Get())
        text->SetText(QF::Utils::Format(Parts::Translate(bonus ? BonusEnabledText : BonusDisabledText),
                                        series ? series->ItemsLeftForUnlock() : SliceCount));
    SetShown(BonusEnabledImage, bonus);
    SetShown(BonusDisabledImage, !bonus);
    SetupProgressBar();
}

void CakeSeriesWindow::SetupProgressBar() {
    auto* series = Series();
    UpdateProgressBar(static_cast<float>(std::min(series ? series->CurrentItemsCount() : 0, SliceCount)), SliceCount);
}

void CakeSeriesWindow::UpdateProgressBar(float currentItems, int maxItems) {
    const int shown = std::isfinite(currentItems) ? static_cast<int>(std::nearbyint(std::clamp(currentItems, 0.0f, 1.0e6f))) : 0;
    if (auto* text = ProgressText.Get()) text->SetText(QF::Utils::Format(Parts::Translate(InProgressTextId), shown, maxItems));
    const int filled = maxItems > 0 ? shown * SliceCount / maxItems : 0;
    CakeSeriesLook::PaintSlices(ProgressBar, filled);
}

void CakeSeriesWindow::OnPlay() {
    ViewParts::HideAndStartLevel(*this);
}

// ---- meta-screen button

CakeSeriesButton& CakeSeriesButton::Build(engine::GameObject& parent) {
    auto& root = DrawnParts::Box(parent, "CakeSeriesButton", {0, 0}, {120, 96});
    auto& button = root.AddComponent<CakeSeriesButton>();
    auto& face = DrawnParts::Box(root, "Face", {0, 0}, {120, 96});
    auto& back = face.AddComponent<engine::ui::Image>();
    back.SetColor(CakeSeriesLook::Berry);
    button.Button = face.AddComponent<engine::ui::Button>().HandleAs<engine::ui::Button>();
    button.Face = face.GetHandle();
    DrawnParts::Label(face, "Title", {6, 30}, {96, 28}, 20).SetText("Cakes");
    button.CountText = DrawnParts::Label(face, "Count", {0, 4}, {116, 26}, 20).HandleAs<engine::ui::Text>();
    auto& row = DrawnParts::Box(face, "Slices", {0, -28}, {108, 22});
    auto& rowBack = row.AddComponent<engine::ui::Image>();
    rowBack.SetColor(Parts::Ink);
    rowBack.SetRaycastTarget(false);
    const float step = 108.0f / static_cast<float>(SliceCount);
    for (int i = 0; i < SliceCount; ++i) {
        auto& slice = DrawnParts::Box(row, "Slice " + std::to_string(i),
                                      {-54.0f + step * (static_cast<float>(i) + 0.5f), 0}, {step - 2, 16});
        auto& image = slice.AddComponent<engine::ui::Image>();
        image.SetColor(CakeSeriesLook::EmptySlice);
        image.SetRaycastTarget(false);
        button.Slices.push_back(image.HandleAs<engine::ui::Image>());
    }
    auto& mark = DrawnParts::Box(face, "Bonus", {44, 36}, {36, 26});
    auto& markBack = mark.AddComponent<engine::ui::Image>();
    markBack.SetColor(CakeSeriesLook::Gold);
    markBack.SetRaycastTarget(false);
    DrawnParts::Label(mark, "Text", {0, 0}, {36, 26}, 18, engine::render::HorizontalAlign::Center, Parts::Ink)
        .SetText("x2");
    button.BonusMark = mark.GetHandle();
    auto& icon = DrawnParts::Box(face, "Icon", {-44, 30}, {26, 26});
    auto& iconBack = icon.AddComponent<engine::ui::Image>();
    iconBack.SetColor(CakeSeriesLook::Slice);
    iconBack.SetRaycastTarget(false);
    icon.AddComponent<Common::UI::UiArtImage>().Picture = "Event_Cake";
    button.Icon = icon.GetHandle();
    return button;
}

void CakeSeriesButton::Init() {
    if (auto* button = Button.Get()) {
        button->RemoveAllListeners();
        button->AddListener([] { CakeSeriesWindow::Open(); });
    }
    UpdateView();
    SetupIconView();
}

void CakeSeriesButton::UpdateView() {
    auto* series = Series();
    const bool active = series && series->IsEventActive();
    SetShown(Face, active);
    const int count = series ? std::clamp(series->CurrentItemsCount(), 0, SliceCount) : 0;
    const bool bonus = series && series->IsEventBonusActive();
    _shownCount = count;
    _shownState = (active ? 1 : 0) + (bonus ? 2 : 0);
    UpdateProgressBar(static_cast<float>(count), SliceCount);
    SetShown(BonusMark, bonus);
}

void CakeSeriesButton::UpdateProgressBar(float currentItems, int maxItems) {
    const int shown = std::isfinite(currentItems) ? static_cast<int>(std::nearbyint(std::clamp(currentItems, 0.0f, 1.0e6f))) : 0;
    if (auto* text = CountText.Get()) text->SetText(std::to_string(shown) + "/" + std::to_string(maxItems));
    CakeSeriesLook::PaintSlices(Slices, maxItems > 0 ? shown * SliceCount / maxItems : 0);
}

void CakeSeriesButton::PlayIconAnimation(const std::string& name) {
    _iconAnimation = name;
    _played.push_back(name);
}

void CakeSeriesButton::PlaySound(const std::string& id) {
    _played.push_back(id);
    Utils::Sound::SoundHelper::PlaySound(Common::SoundId(id, SoundGroup));
}

void CakeSeriesButton::SetupIconView() {
    auto* series = Series();
    const int count = series ? series->CurrentItemsCount() : 0;
    _iconAnimation = count == 0 ? IconAnimations.IdleStart
                     : series->IsEventBonusActive() ? IconAnimations.IdleFinished
                                                    : IconAnimations.IdleProgress;
}

void CakeSeriesButton::ProcessEventItems() {
    auto* series = Series();
    if (!series) return;
    // The flow is built over the counts before the commit; its steps run over the committed one.
    PlayEventAnimationFlow(series->CurrentItemsCount(), series->FutureEventItemsCount());
    series->ProcessEventItems();
    if (!_isIconFlowRunning) UpdateView();
}

void CakeSeriesButton::PlayEventAnimationFlow(int32_t current, int32_t future) {
    auto* series = Series();
    if (!series || current == future) return;
    const bool isLevelWon = future > current;
    const bool bonus = series->IsEventBonusActive();
    if ((bonus && isLevelWon) || (!bonus && !isLevelWon)) return;
    _isIconFlowRunning = true;
    _iconFlowSequence = Utils::TweenHelper::ReplaceSequence(this, _iconFlowSequence);
    const auto self = HandleAs<CakeSeriesButton>();
    const bool activation = series->IsEventBonusActivationStage();
    auto& sequence = *_iconFlowSequence;
    sequence.AppendInterval(0.5f);
    sequence.AppendCallback([self, isLevelWon, future] {
        auto* b = self.Get();
        if (!b) return;
        if (isLevelWon) b->PlayAddingAnimation(future);
        else b->PlayResetAnimation(future);
    });
    sequence.AppendInterval(isLevelWon ? 1.5f : 0.5f);
    sequence.AppendCallback([self, isLevelWon] {
        if (auto* b = self.Get()) b->PlayProgressBarAnimation(isLevelWon);
    });
    sequence.AppendInterval(0.5f);
    sequence.AppendCallback([self] {
        auto* b = self.Get();
        if (!b) return;
        if (auto* s = Series(); s && s->IsEventBonusActive()) b->PlayBonusActivationAnimation();
        b->_isIconFlowRunning = false;
    });
    sequence.AppendInterval(activation ? 5.0f : 1.0f);
    sequence.AppendCallback([self] {
        if (auto* b = self.Get()) {
            b->SetupIconView();
            b->UpdateView();
        }
    });
    if (!isLevelWon) return;
    sequence.AppendInterval(0.5f);
    sequence.AppendCallback([self, future] {
        auto* b = self.Get();
        auto* s = Series();
        if (b && s) b->PlaySound(future == SliceCount && s->IsEventBonusActive() ? CakeJump : PlateMix);
    });
}

void CakeSeriesButton::PlayAddingAnimation(int32_t future) {
    auto* series = Series();
    const bool bonus = series && series->IsEventBonusActive();
    if (future == 1) PlayIconAnimation(IconAnimations.AddingFirstItem);
    else if (future >= 2 && !bonus) PlayIconAnimation(IconAnimations.AddingRegularItem);
    else if (future == SliceCount && bonus) PlayIconAnimation(IconAnimations.AddingLastItem);
}

void CakeSeriesButton::PlayResetAnimation(int32_t future) {
    if (future != 0) return;
    PlayIconAnimation(IconAnimations.ResetProgress);
    SetShown(BonusMark, false);
}

void CakeSeriesButton::PlayProgressBarAnimation(bool isLevelWon) {
    auto* series = Series();
    const int committed = series ? series->CurrentItemsCount() : 0;
    const float from = isLevelWon ? static_cast<float>(committed - 1) : static_cast<float>(SliceCount);
    const float to = isLevelWon ? static_cast<float>(committed) : 0.0f;
    _progressBarSequence = Utils::TweenHelper::ReplaceSequence(this, _progressBarSequence);
    const auto self = HandleAs<CakeSeriesButton>();
    _progressBarSequence->AppendInterval(0.2f);  // the bar lights up
    _progressBarSequence->Append(engine::tween::To([from] { return from; },
                                                   [self](float value) {
                                                       if (auto* b = self.Get()) b->UpdateProgressBar(value, SliceCount);
                                                   },
                                                   to, 1.0f));
    _progressBarSequence->AppendInterval(0.25f);
}

void CakeSeriesButton::PlayBonusActivationAnimation() {
    _bonusActivationSequence = Utils::TweenHelper::ReplaceSequence(this, _bonusActivationSequence);
    auto* icon = Icon.Get();
    auto& sequence = *_bonusActivationSequence;
    sequence.AppendInterval(1.5f);
    if (icon) {
        auto& transform = icon->GetTransform();
        const auto scale = [&transform](float to, float duration, engine::tween::Ease ease) {
            auto tween = engine::tween::DOScale(transform, to, duration);
            tween->SetEase(ease);
            return tween;
        };
        // Up and bigger, a glow of pulses, held, then down onto the badge's bonus mark.
        sequence.Append(scale(1.3f, 0.33f, engine::tween::Ease::InOutQuad));
        sequence.Append(scale(1.05f, 0.17f, engine::tween::Ease::InOutCubic));
        sequence.Append(scale(1.2f, 0.17f, engine::tween::Ease::InOutCubic));
        sequence.Append(scale(1.15f, 0.17f, engine::tween::Ease::InOutCubic));
        sequence.AppendInterval(1.0f + 0.2f + 0.17f);
        sequence.Append(scale(1.0f, 0.57f, engine::tween::Ease::InOutQuad));
    } else {
        sequence.AppendInterval(BonusShowDuration - 1.5f);
    }
    const auto mark = BonusMark;
    sequence.AppendCallback([mark] { SetShown(mark, true); });
}

bool CakeSeriesButton::IsBonusActivationFlowRunning() const {
    return _bonusActivationSequence && _bonusActivationSequence->IsActive() && !_bonusActivationSequence->IsComplete();
}

void CakeSeriesButton::Update() {
    // The counts move on level ends and commits far from the meta screen; a
    // look per frame keeps the badge right without a subscription per cause.
    auto* series = Series();
    if (!series || IsFlowRunning() || (_iconFlowSequence && _iconFlowSequence->IsActive() && !_iconFlowSequence->IsComplete()))
        return;
    const int count = std::clamp(series->CurrentItemsCount(), 0, SliceCount);
    const int state = (series->IsEventActive() ? 1 : 0) + (series->IsEventBonusActive() ? 2 : 0);
    if (count != _shownCount || state != _shownState) UpdateView();
}

void CakeSeriesButton::OnDestroy() {
    _iconFlowSequence = Utils::TweenHelper::ResetSequence(_iconFlowSequence, true, true);
    _progressBarSequence = Utils::TweenHelper::ResetSequence(_progressBarSequence, true, true);
    _bonusActivationSequence = Utils::TweenHelper::ResetSequence(_bonusActivationSequence, true, false);
}

}  // namespace Dozered::Events::UI
