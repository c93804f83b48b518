// The drawn look of the start-level window's win-streak block: the streak's
// glasses, the stage bar with its notches, the coins of the next win above it,
// the info button and its bubble, and the coin counter the coins fly to.
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "kitchen/windows/start/StartLevelWindow.h"
#include "ui/common/PlainBubble.h"
#include "ui/common/art/UiArt.h"
#include "ui/views/DrawnViewParts.h"
#include "ui/windows/WindowParts.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Kitchen::Windows {

namespace {

namespace Parts = Common::UI::Parts;
using Common::UI::UiArtImage;

constexpr engine::Color BarBack{0.45f, 0.30f, 0.25f, 1};
constexpr engine::Color BarFill{0.95f, 0.60f, 0.15f, 1};
constexpr engine::Color NotchColour{0.35f, 0.22f, 0.18f, 1};
constexpr engine::Color ReachedColour{1.0f, 0.85f, 0.30f, 1};
constexpr engine::Color CoinColour{1.0f, 0.77f, 0.24f, 1};
constexpr engine::Color White{1, 1, 1, 1};
// Font size in the window canvas's units: capitals at least 14 pixels high in a 1280 x 720 window.
constexpr float StreakCaptionSize = 92;
constexpr engine::Vector2 NotchSize{24, 70};

// A dark outline keeps a caption readable on the bar and the coins.
void Outline(engine::ui::Text& text) { Common::UI::DrawnViewParts::Outlined(text, {0.29f, 0.2f, 0.15f, 1}); }

engine::ui::CanvasGroup& Group(engine::GameObject& object) {
    if (auto* group = object.GetComponent<engine::ui::CanvasGroup>()) return *group;
    return object.AddComponent<engine::ui::CanvasGroup>();
}

// A skeletal animation drawn in the rectangle.
StartLevelWindow::SkeletalWrapper& Skeleton(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                                            engine::Vector2 max) {
    auto& object = Parts::Child(parent, name, min, max);
    object.AddComponent<engine::anim::SkeletonGraphic>();
    return object.AddComponent<StartLevelWindow::SkeletalWrapper>();
}

// A coin marker: the coin (with its stand-in disc) and the amount under it.
WinStreakReward& Marker(engine::GameObject& parent, const std::string& name, engine::Vector2 min, engine::Vector2 max,
                        const std::string& picture) {
    auto& root = Parts::Child(parent, name, min, max);
    auto& marker = root.AddComponent<WinStreakReward>();
    marker.CanvasGroup = Group(root).HandleAs<engine::ui::CanvasGroup>();
    auto& image = *Parts::Panel(root, name + " Coin", {0.15f, 0.38f}, {0.85f, 1}, CoinColour).Object();
    UiArtImage::Add(image, picture);
    marker.RewardImage = image.GetHandle();
    // Dark on the light card: a white amount outlined at this size ran its digits together.
    auto& text = Parts::Label(root, name + " Amount", {-0.2f, 0}, {1.2f, 0.4f}, StreakCaptionSize, "", Parts::Ink);
    marker.RewardText = text.HandleAs<engine::ui::Text>();
    return marker;
}

}  // namespace

void StartLevelWindow::BuildWinStreakLook(engine::GameObject& back, engine::GameObject& goals) {
    auto& root = *Object();
    auto& streak = Parts::Child(back, "Win Streak", {0.05f, 0.6f}, {0.95f, 0.82f});
    auto& view = streak.AddComponent<Windows::WinStreakView>();
    view.StartLevelWindowCanvasGroup = Group(root).HandleAs<engine::ui::CanvasGroup>();

    // The glasses on the left, the bottle of the fourth win beside them.
    auto& main = Skeleton(streak, "Win Streak Animation", {0, -0.05f}, {0.2f, 1.05f});
    view.SkeletalAnimation = main.HandleAs<SkeletalWrapper>();
    auto& secondary = Skeleton(streak, "Win Streak Bottle", {0.14f, 0}, {0.25f, 0.8f});
    view.SecondarySkeletalAnimation = secondary.HandleAs<SkeletalWrapper>();
    secondary.Object()->SetActive(false);

    // The caption on a band of its own at the top, clear of the coins over the bar wherever they stand.
    Parts::Label(streak, "Win Streak Title", {0.36f, 0.8f}, {0.7f, 1.02f}, StreakCaptionSize,
                 Parts::Translate(Windows::WinStreakView::TitleTextId));

    // The bar: back, fill, notches along it, its end point and "stage/stages" over it.
    // The bar ends short of the big reward, and the next win's coins stand above it: neither covers the amount.
    auto& barObject = Parts::Child(streak, "Win Streak Bar", {0.26f, 0.12f}, {0.7f, 0.4f});
    Parts::BarBack(barObject, "Win Streak Bar Back", {0, 0}, {1, 1}, BarBack);
    auto& fill = Parts::Panel(barObject, "Win Streak Bar Fill", {0, 0}, {1, 1}, BarFill);
    Parts::Dress(fill, Common::UI::UiLook::BarFill, Common::UI::UiLook::BarFillBorder);
    auto& slider = barObject.AddComponent<engine::ui::Slider>();
    slider.SetFillRect(fill.Object()->GetComponent<engine::RectTransform>());
    auto& bar = barObject.AddComponent<WinStreakProgressBar>();
    bar.Slider = slider.HandleAs<engine::ui::Slider>();
    // One notch less than the built-in event's five stages.
    for (int i = 0; i < 4; ++i) {
        auto& notch = Parts::Panel(barObject, "Win Streak Notch " + std::to_string(i), {0, 0.5f}, {0, 0.5f}, NotchColour);
        notch.Object()->GetComponent<engine::RectTransform>()->SetSizeDelta(NotchSize);
        auto& reached = Parts::Panel(*notch.Object(), "Reached", {0.2f, 0.1f}, {0.8f, 0.9f}, ReachedColour);
        reached.Object()->SetActive(false);
        bar.Notches.push_back(notch.Object()->GetHandle());
    }
    bar.MaxPosition = Parts::Child(barObject, "Win Streak Bar End", {1, 0.5f}, {1, 0.5f}).GetHandle();
    // "stage/stages" keeps between the two middle notches of the built-in five stages, shrunk to fit.
    auto& stage = Parts::Label(barObject, "Win Streak Stage", {0.4f, 0.04f}, {0.6f, 0.96f}, StreakCaptionSize, "", White);
    stage.Object()->GetComponent<engine::RectTransform>()->SetSizeDelta({-(NotchSize.x + 4), 0});
    Outline(stage);
    {
        auto& settings = stage.Label().EditSettings();
        settings.autoSize = true;
        settings.minSize = 10;
        settings.maxSize = StreakCaptionSize;
    }
    bar.Text = stage.HandleAs<engine::ui::Text>();
    view.ProgressBar = bar.HandleAs<WinStreakProgressBar>();

    // The coins of the next win above its stage, and the big reward at the top.
    view.ArrowReward = Marker(streak, "Win Streak Next Reward", {0.24f, 0.42f}, {0.34f, 0.8f}, "Coin").HandleAs<WinStreakReward>();
    view.BigReward =
        Marker(streak, "Win Streak Big Reward", {0.72f, 0.34f}, {0.88f, 1.05f}, "Shop_CoinsSmall").HandleAs<WinStreakReward>();
    view.BigReward->Object()->SetActive(false);

    // The info button and its bubble.
    auto& info = Parts::Button(streak, "Win Streak Info", {0.92f, 0.66f}, {0.99f, 0.98f}, {0.3f, 0.55f, 0.85f, 1}, "i");
    view.InfoButton = info.HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    // It opens over the streak it explains, beside its button, and leaves the window's title in view.
    auto& bubbleImage = Parts::Card(streak, "Win Streak Info Bubble", {0.02f, 0.02f}, {0.9f, 0.98f}, {1, 0.98f, 0.9f, 1});
    Parts::Label(*bubbleImage.Object(), "Win Streak Info Text", {0.04f, 0.06f}, {0.96f, 0.94f}, StreakCaptionSize,
                 Parts::Translate(Windows::WinStreakView::InfoTextId));
    view.InfoBubble = bubbleImage.Object()->AddComponent<Common::UI::PlainBubble>().HandleAs<Common::UI::PlainBubble>();

    // The coin counter the earned coins fly to, shown while they do; the
    // coins start from the marker.
    auto& counterRoot = *Parts::BarBack(streak, "Win Streak Coins", {0.82f, 0}, {1, 0.32f}, {0.16f, 0.20f, 0.36f, 0.9f}).Object();
    auto& coin = *Parts::Panel(counterRoot, "Win Streak Coins Coin", {0.02f, 0.1f}, {0.34f, 0.9f}, CoinColour).Object();
    UiArtImage::Add(coin, "Coin");
    auto& number = Parts::Label(counterRoot, "Win Streak Coins Count", {0.36f, 0.05f}, {0.98f, 0.95f}, StreakCaptionSize, "", White);
    if (const auto& build = WinStreakCoinViews::Current().build)
        if (auto* flight = build(counterRoot, coin, *number.Object(), streak, *view.ArrowReward->Object()))
            view.CoinFlight = flight->GetHandle();
    view.SofCurrencyCounter = counterRoot.GetHandle();
    view.SofCurrencyCanvasGroup = Group(counterRoot).HandleAs<engine::ui::CanvasGroup>();
    counterRoot.SetActive(false);

    // The cross-fade between the goals and the streak.
    auto& containers = root.AddComponent<WinStreakContainersAnimator>();
    containers.GoalsViewCanvasGroup = Group(goals).HandleAs<engine::ui::CanvasGroup>();
    containers.WinStreakCanvasGroup = Group(streak).HandleAs<engine::ui::CanvasGroup>();
    containers.WindowCanvasGroup = Group(root).HandleAs<engine::ui::CanvasGroup>();
    containers.WinStreakAnimation = main.HandleAs<SkeletalWrapper>();

    WinStreakBlock = streak.GetHandle();
    StreakView = view.HandleAs<Windows::WinStreakView>();
    StreakContainers = containers.HandleAs<WinStreakContainersAnimator>();
    streak.SetActive(false);
}

}  // namespace Dozered::Kitchen::Windows
