#include "kitchen/view/scene/KitchenHudAssembler.h"

#include <string>

#include "core/state/GameState.h"
#include "economy/buttons/BoosterAmountView.h"
#include "economy/boosters/BoosterTypeExtensions.h"
#include "economy/manager/BoosterManager.h"
#include "economy/ui/boosters/EndlessBoosterTimer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/render/StandIn.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/engine/SafeRectangle.h"
#include "foundation/util/PlatformDetector.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/play/common/KitchenArt.h"
#include "kitchen/play/flying/FlyingItemsManager.h"
#include "kitchen/view/bars/KitchenBars.h"
#include "kitchen/view/boosters/BoosterComplexIconView.h"
#include "kitchen/view/scene/KitchenHudLayout.h"
#include "kitchen/view/boosters/SimpleBoosterButton.h"
#include "kitchen/view/combo/ComboBlock.h"
#include "kitchen/view/combo/ComboMoneyAnimation.h"
#include "kitchen/view/combo/ComboView.h"
#include "kitchen/view/combo/KitchenCounterIndicator.h"
#include "kitchen/view/hud/GoalUI.h"
#include "kitchen/view/hud/LevelTypeUI.h"
#include "kitchen/view/scene/KitchenVisitorsAssembler.h"
#include "kitchen/windows/boosters/BoosterTableView.h"
#include "kitchen/windows/widgets/LevelAssetViews.h"
#include "ui/common/art/UiArt.h"
#include "ui/common/widgets/AnimatedCounter.h"
#include "util/localization/behaviours/LocaleText.h"
#include "util/wrappers/ButtonWrapper.h"
#include "util/wrappers/ImageWrapper.h"
#include "util/wrappers/TextWrapper.h"
#include "ui/views/DrawnViewParts.h"

namespace Dozered::Kitchen::View {

using BoosterType = Common::Enum::BoosterType;
using Core::State::GameState;
using QF::Events::EventManager;
using Utils::ComponentWrappers::TextWrapper;

namespace {

using Align = engine::render::HorizontalAlign;
using A = KitchenHudAssembler;

using ::Dozered::Common::UI::DrawnViewParts;

engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size) {
    return DrawnViewParts::Box(parent, name, at, size);
}

engine::ui::Image& Panel(engine::GameObject& object, engine::Color colour) {
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetColor(colour);
    return image;
}

engine::ui::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                        float fontSize, Align align = Align::Center, engine::Color colour = engine::Color::White()) {
    return DrawnViewParts::Label(parent, name, at, size, fontSize, align, colour);
}

// The HUD's pictures in the common kitchen bundle.
constexpr const char* PausePicture = "Hud_Pause";
constexpr const char* CoinPicture = "Coin";
constexpr const char* ClockPicture = "Hud_Clock";
constexpr const char* VisitorsPicture = "Hud_Visitors";
// The booster buttons' nine-slice frame and its corners in image pixels.
constexpr const char* BoosterButtonPicture = "Button_Orange";
constexpr float ButtonBorder = 26;
// The marks on a booster button: the count's plus, the padlock, the endless sign.
constexpr const char* PlusPicture = "Icon_Plus";
constexpr const char* LockPicture = "Icon_Lock";
constexpr const char* EndlessPicture = "Booster_Endless";

// The picture of that name on the image, untinted; false, and the image left as it was, without one.
bool Pictured(engine::ui::Image& image, const char* picture) {
    auto sprite = KitchenArt::Find(picture);
    if (!sprite) return false;
    image.SetSprite(std::move(sprite));
    image.SetColor(engine::Color::White());
    return true;
}

// A dark outline keeps a label readable on the light wall.
engine::ui::Text& Outlined(engine::ui::Text& text) { return DrawnViewParts::Outlined(text, A::BarColor); }

TextWrapper& Wrapped(engine::ui::Text& text) { return text.Object()->AddComponent<TextWrapper>(); }

// Where a booster button's name lies: right of its drawn icon (which spans
// -106..-54), clear of it and of the count or endless sign (64..108); or across the button
// when there is no icon.
struct NameBox {
    engine::Vector2 at;
    engine::Vector2 size;
};
constexpr NameBox NameBesideIcon{{9, 0}, {110, 48}};
constexpr NameBox NameAlone{{-18, 0}, {176, 40}};

// A booster's name in the player's language, and its drawn icon.
std::string BoosterNameId(BoosterType type) {
    return "Windows.ShopWindow.Boosters." + Common::BoosterTypeFactory::ConvertToString(type) + ".Name";
}
std::string BoosterPicture(BoosterType type) {
    return Common::UI::UiArt::BoosterPicture(Common::BoosterTypeFactory::ConvertToString(type));
}

// The drawn panels' corners on the HUD's canvas.
constexpr float HudCorners = 0.8f;

// A panel of the top bar in one of its corners (anchor x 0 or 1).
engine::GameObject& CornerPanel(engine::GameObject& bar, const std::string& name, float anchorX) {
    auto& panel = Box(bar, name, {0, 0}, {A::PanelWidth, A::BarHeight});
    auto* rect = panel.GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({anchorX, 1});
    rect->SetAnchorMax({anchorX, 1});
    rect->SetPivot({anchorX, 1});
    rect->SetAnchoredPosition({0, 0});
    auto& image = Panel(panel, A::BarColor);
    image.SetRaycastTarget(false);
    // The frame's picture is the sprite replacer's to change; one not loaded yet is put on once it is.
    if (!Common::UI::UiArt::Frame(image, Common::UI::UiLook::BarBack, Common::UI::UiLook::BarBackBorder, HudCorners))
        Common::UI::UiArtImage::Add(panel, Common::UI::UiLook::BarBack, Common::UI::UiLook::BarBackBorder, HudCorners);
    return panel;
}

// The top bar's frame: the bar's track picture, or in the special level mode the purple button face.
constexpr const char* OrlaneBarPicture = "Button_Purple";

Bars::TopUIBackgroundSpriteReplacer& FrameReplacer(engine::GameObject& bar, engine::GameObject& left, engine::GameObject& right) {
    auto& replacer = bar.AddComponent<Bars::TopUIBackgroundSpriteReplacer>();
    replacer.LeftCornerImage = left.GetComponent<engine::ui::Image>()->HandleAs<engine::ui::Image>();
    replacer.RightCornerImage = right.GetComponent<engine::ui::Image>()->HandleAs<engine::ui::Image>();
    const auto normal = Common::UI::UiArt::FindSliced(Common::UI::UiLook::BarBack, Common::UI::UiLook::BarBackBorder);
    const auto orlane = Common::UI::UiArt::FindSliced(OrlaneBarPicture, Common::UI::UiLook::ButtonBorder);
    replacer.DefaultSpriteSet = {normal, normal, nullptr, nullptr};
    if (orlane) replacer.OrlaneSpriteSet = Bars::TopUIBackgroundSpriteReplacer::SpriteSet{orlane, orlane, nullptr, nullptr};
    return replacer;
}

// The pictures of the level targets on the goal's icon: coins, hearts for likes.
std::shared_ptr<Common::CommonAssetHolder::LevelTargetAssetsHolder> LevelTargetPictures() {
    auto holder = std::make_shared<Common::CommonAssetHolder::LevelTargetAssetsHolder>();
    const std::pair<Common::LevelTarget, const char*> pictures[] = {{Common::LevelTarget::money, CoinPicture},
                                                                     {Common::LevelTarget::like, "Heart"}};
    for (const auto& [target, picture] : pictures)
        if (auto sprite = KitchenArt::Find(picture)) holder->AssetHolderItems.push_back({sprite, target});
    return holder;
}

// The top bar: its two corners leave the visitors' bubbles between them free.
// At the left the pause button and the goal with its coin and target kind,
// at the right the time or visitors left.
Bars::KitchenTopUI& BuildTopBar(engine::GameObject& canvas, KitchenHud& hud) {
    auto& bar = Box(canvas, "TopBar", {0, 0}, {0, A::BarHeight});
    auto* rect = bar.GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, A::BarHeight});
    rect->SetAnchoredPosition({0, 0});
    auto& top = bar.AddComponent<Bars::KitchenTopUI>();
    const float half = A::PanelWidth / 2;

    // The pause button: two white bars on its square.
    auto& left = CornerPanel(bar, "GoalPanel", 0);
    auto& pause = Box(left, "PauseButton", {-half + 30, 0}, {44, 44});
    auto& pauseImage = Panel(pause, A::PauseColor);
    pause.AddComponent<engine::ui::Button>();
    pause.AddComponent<Utils::ComponentWrappers::ButtonWrapper>();
    if (!Pictured(pauseImage, PausePicture))
        for (float x : {-8.0f, 8.0f}) Panel(Box(pause, "Bar", {x, 0}, {7, 22}), engine::Color::White()).SetRaycastTarget(false);
    hud.PauseButton = pause.AddComponent<Bars::KitchenPauseButton>().HandleAs<Bars::KitchenPauseButton>();

    // The goal: the coin the flights land on, the earned-over-goal text over
    // the target's kind; the block is punched when coins land.
    auto& goalBlock = Box(left, "Goal", {30, 0}, {A::PanelWidth - 60, A::BarHeight});
    auto& coin = Box(goalBlock, "CoinsPlace", {-72, 4}, {30, 30});
    auto& coinImage = Panel(coin, A::CoinColor);
    coinImage.SetRaycastTarget(false);
    if (!Pictured(coinImage, CoinPicture)) Label(coin, "Mark", {0, 0}, {30, 30}, 18, Align::Center, A::BarColor).SetText("$");
    // The goal's icon bounces as each coin lands on it.
    auto& targetIcon = coin.AddComponent<Windows::LevelTargetAnimatedView>();
    targetIcon.AssetsHolder = LevelTargetPictures();
    auto& goalText = Wrapped(Label(goalBlock, "GoalText", {22, 6}, {140, 38}, 26, Align::Left));
    auto& target = Label(goalBlock, "LevelTarget", {22, -20}, {140, 18}, 13, Align::Left, A::TimeColor);
    auto& goal = goalBlock.AddComponent<GoalUI>();
    goal.CurrentAmountTextColor = A::GoalCurrentColor;
    goal.GoalAmountTextColor = A::GoalTotalColor;
    goal.CoinsAnimationDuration = 0.4f;
    goal.TextWrapper = goalText.HandleAs<TextWrapper>();

    // The time or visitors left on a light pill, red near the end of a timed level.
    auto& right = CornerPanel(bar, "LevelKindPanel", 1);
    auto& kind = Box(right, "LevelKind", {0, 0}, {A::PanelWidth, A::BarHeight});
    auto* kindRect = kind.GetComponent<engine::RectTransform>();
    auto& icon = Box(kind, "Icon", {-half + 20, 0}, {28, 28});
    auto& iconImage = Panel(icon, A::TimeColor);
    iconImage.SetRaycastTarget(false);
    icon.AddComponent<Utils::ComponentWrappers::ImageWrapper>();
    auto& caption = Label(kind, "Caption", {-half + 72, 0}, {80, 36}, 16, Align::Center, A::TimeColor);
    auto& pill = Box(kind, "Pill", {half - 60, 0}, {104, A::BarHeight - 12});
    Panel(pill, A::PillColor).SetRaycastTarget(false);
    Common::UI::UiArtImage::Add(pill, Common::UI::UiLook::Inset, Common::UI::UiLook::InsetBorder, HudCorners);
    auto& warning = Box(pill, "CloseToEnd", {0, 0}, {104, A::BarHeight - 12});
    Panel(warning, A::WarningColor).SetRaycastTarget(false);
    Common::UI::UiArtImage::Add(warning, "Button_Red", Common::UI::UiLook::ButtonBorder, HudCorners);
    warning.SetActive(false);
    auto& leftText = Wrapped(Label(pill, "Left", {0, 0}, {104, A::BarHeight - 12}, 28, Align::Center, A::BarColor));
    auto& type = kind.AddComponent<LevelTypeUI>();
    type.TimeIcon = KitchenArt::Find(ClockPicture);
    type.VisitorsIcon = KitchenArt::Find(VisitorsPicture);
    if (type.TimeIcon && type.VisitorsIcon) iconImage.SetColor(engine::Color::White());
    type.Root = kindRect->HandleAs<engine::RectTransform>();
    type.Text = leftText.HandleAs<TextWrapper>();
    type.LevelTypeIconView = icon.GetComponent<Utils::ComponentWrappers::ImageWrapper>()
                                 ->HandleAs<Utils::ComponentWrappers::ImageWrapper>();
    type.CloseToEnd = {warning.GetHandle()};
    type.DefaultSize = {A::PanelWidth, A::BarHeight};
    type.TimeTypeSize = {A::PanelWidth, A::BarHeight};

    top.SpriteReplacer = FrameReplacer(bar, left, right).HandleAs<Bars::TopUIBackgroundSpriteReplacer>();
    top.LevelTargetIcon = targetIcon.HandleAs<Windows::LevelTargetAnimatedView>();
    top.TypeBlock = type.HandleAs<LevelTypeUI>();
    top.Goal = goal.HandleAs<GoalUI>();
    top.LevelTargetView = target.HandleAs<engine::ui::Text>();
    top.UIContent = goalBlock.GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
    top.SoftCoinsPlace = coin.GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
    hud.LevelKindCaption = caption.HandleAs<engine::ui::Text>();
    return top;
}

// The combo between the seats and the counter, at the right: its block with
// the chain's number and the pop-up of the chain's coins under it.
ComboView& BuildCombo(engine::GameObject& canvas, KitchenHud& hud) {
    auto& root = Box(canvas, "Combo", {470, 60}, {170, 120});
    auto& view = root.AddComponent<ComboView>();
    auto& blockObject = Box(root, "ComboBlock", {0, 10}, {150, 56});
    Panel(blockObject, A::ComboColor).SetRaycastTarget(false);
    auto& block = blockObject.AddComponent<ComboBlock>();
    block.StepText = Wrapped(Label(blockObject, "StepText", {0, 0}, {150, 56}, 40)).HandleAs<TextWrapper>();
    block.MegaComboStepText = Wrapped(Label(blockObject, "MegaStepText", {0, 0}, {150, 56}, 40, Align::Center, A::CoinColor))
                                  .HandleAs<TextWrapper>();
    block.ComboText = Wrapped(Outlined(Label(blockObject, "ComboText", {0, 44}, {170, 28}, 20))).HandleAs<TextWrapper>();
    block.MegaComboText =
        Wrapped(Outlined(Label(blockObject, "MegaComboText", {0, 44}, {170, 28}, 20, Align::Center, A::CoinColor))).HandleAs<TextWrapper>();
    block.ComboText->SetupText("COMBO");
    block.MegaComboText->SetupText("MEGA COMBO");
    view.ComboBlockView = block.HandleAs<ComboBlock>();
    view.FlameContainer = Box(root, "FlameContainer", {0, 10}, {150, 56}).GetHandle();
    auto& rewardsFrom = Box(root, "RewardsFrom", {0, -45}, {10, 10});
    auto& items = KitchenVisitorsAssembler::AddEventItems(rewardsFrom, "ComboEventItems", true);
    hud.ComboEventItems = items.HandleAs<Visitor::Order::EventItemsAnimator>();
    view.EventItemsAnimator = rewardsFrom.GetHandle();
    view.FlyingItems = &hud;

    // The chain's coins pop up in gold under the block.
    auto& money = Box(root, "ComboMoney", {0, -45}, {170, 40});
    auto& counterObject = Box(money, "Counter", {0, 0}, {170, 40});
    counterObject.AddComponent<engine::ui::CanvasGroup>();
    auto& number = Outlined(Label(counterObject, "Number", {0, 0}, {170, 40}, 30, Align::Center, A::CoinColor));
    auto& counter = number.Object()->AddComponent<Common::UI::AnimatedCounter>();
    counter.Text = number.HandleAs<engine::ui::Text>();
    counter.CountFormat = "+{0}";
    auto& indicator = counterObject.AddComponent<KitchenCounterIndicator>();
    auto& pop = money.AddComponent<ComboMoneyAnimation>();
    pop.CounterIndicatorFab = indicator.HandleAs<KitchenCounterIndicator>();

    // During a combo tournament the chain's event items pop up under the
    // coins beside the tournament's icon; outside one the group switches off.
    auto& itemsGroup = Box(root, "ComboItems", {0, -85}, {170, 40});
    auto& itemsObject = Box(itemsGroup, "Counter", {0, 0}, {170, 40});
    itemsObject.AddComponent<engine::ui::CanvasGroup>();
    auto& itemIcon = Box(itemsObject, "Icon", {-50, 0}, {36, 36});
    auto& itemImage = itemIcon.AddComponent<engine::ui::Image>();
    itemImage.SetRaycastTarget(false);
    itemImage.SetPreserveAspect(true);
    itemIcon.AddComponent<Utils::ComponentWrappers::ImageWrapper>();
    auto& itemsNumber = Outlined(Label(itemsObject, "Number", {20, 0}, {110, 40}, 30, Align::Center));
    auto& itemsCount = itemsNumber.Object()->AddComponent<Common::UI::AnimatedCounter>();
    itemsCount.Text = itemsNumber.HandleAs<engine::ui::Text>();
    itemsCount.CountFormat = "+{0}";
    auto& itemsIndicator = itemsObject.AddComponent<KitchenCounterIndicator>();
    // The coins' counter of the same step already plays the chime.
    itemsIndicator.PlaySound = false;
    auto& itemsPop = itemsGroup.AddComponent<ComboMoneyAnimation>();
    itemsPop.IsItemsIndicator = true;
    itemsPop.CounterIndicatorFab = itemsIndicator.HandleAs<KitchenCounterIndicator>();
    // The template only makes the counters.
    itemsObject.SetActive(false);
    return view;
}

// The in-level boosters in a row under the counter: each a button in the
// booster's colour with its icon, its name and the count owned (a plus sign
// without one), the padlock of a locked booster and the endless mark with its time.
void BuildBoosterRow(engine::GameObject& canvas, KitchenHud& hud) {
    auto& row = Box(canvas, "BoosterRow", {0, 0}, {A::ReferenceWidth, A::BoosterRowHeight + 16});
    auto* rect = row.GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.5f, 0});
    rect->SetAnchorMax({0.5f, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetAnchoredPosition({0, 0});
    auto& bar = row.AddComponent<Bars::KitchenBottomUI>();
    // One bar, built for the platform kind the game runs as.
    bar.IsMobile = QF::Utils::PlatformDetector::IsMobileRuntimePlatform();
    hud.BottomBar = bar.HandleAs<Bars::KitchenBottomUI>();
    const auto& types = A::InLevelBoosters();
    const float step = 250;
    float x = -step * static_cast<float>(types.size() - 1) / 2;
    for (BoosterType type : types) {
        const std::string name = Common::BoosterTypeFactory::ConvertToString(type);
        auto& slot = Box(row, name, {x, 0}, {220, A::BoosterRowHeight});
        auto& button = Box(slot, "Button", {0, 0}, {220, A::BoosterRowHeight});
        // Its drawn frame, or a panel in the booster's colour without one.
        const bool framed = KitchenArt::Frame(Panel(button, engine::render::StandIn::ColorFor(name)), BoosterButtonPicture, ButtonBorder);
        button.AddComponent<engine::ui::Button>();
        auto& simple = button.AddComponent<SimpleBoosterButton>();
        const engine::Color ink =
            framed ? engine::Color::White() : engine::render::StandIn::TextColorOn(engine::render::StandIn::ColorFor(name));
        // The drawn icon at the left, the name in the player's language, the count owned at the right.
        auto& icon = Panel(Box(button, "Icon", {-80, 0}, {52, 52}), engine::Color::White());
        icon.SetRaycastTarget(false);
        const bool pictured = Pictured(icon, BoosterPicture(type).c_str());
        icon.SetEnabled(pictured);
        auto& iconView = icon.Object()->AddComponent<BoosterComplexIconView>();
        // As the booster is used its sparks fly out round the icon, on a canvas of their own over the HUD.
        auto& sparksObject = Box(*icon.Object(), "Particles", {0, 0}, A::BoosterSparks.box);
        auto& sparksCanvas = sparksObject.AddComponent<engine::ui::Canvas>();
        sparksCanvas.SetOverrideSorting(true);
        sparksCanvas.SetSortingOrder(A::SortingOrder + 1);
        auto& sparks = KitchenArt::AddSparks(sparksObject, A::BoosterSparks);
        iconView.OverrideOrderCanvas = sparksCanvas.HandleAs<engine::ui::Canvas>();
        iconView.IconParticles = sparks.HandleAs<engine::anim::UIParticleSystem>();
        simple.BoosterIconView = iconView.HandleAs<BoosterComplexIconView>();
        // A name too long for its box at 16 px (most in German and Russian)
        // takes a smaller size rather than running over the icon and the count.
        const NameBox& nameBox = pictured ? NameBesideIcon : NameAlone;
        auto& label = DrawnViewParts::Fitted(Label(button, "Name", nameBox.at, nameBox.size, 16, Align::Center, ink), 11);
        label.Object()->AddComponent<QF::Localization::Behaviours::LocaleText>().Id = BoosterNameId(type);
        auto& count = Label(button, "Count", {86, 0}, {44, 40}, 20, Align::Center, ink);
        auto& amount = count.Object()->AddComponent<Economy::Buttons::BoosterAmountView>();
        simple.Amount = amount.HandleAs<Economy::Buttons::BoosterAmountView>();
        auto& plus = Panel(Box(button, "Plus", {88, 0}, {34, 34}), engine::Color::White());
        plus.SetRaycastTarget(false);
        Pictured(plus, PlusPicture);
        simple.PlusIcon = plus.Object()->GetHandle();
        auto& lock = Panel(Box(button, "Locked", {-62, -12}, {36, 36}), engine::Color::White());
        lock.SetRaycastTarget(false);
        Pictured(lock, LockPicture);
        simple.LockedImage = lock.Object()->GetHandle();
        // The endless sign takes the count's place at the right, clear of the
        // name: its mark over the time left, which shrinks to fit that narrow column.
        auto& endless = Box(button, "Endless", {86, 0}, {44, 60});
        auto& mark = Panel(Box(endless, "Mark", {0, 12}, {28, 28}), engine::Color::White());
        mark.SetRaycastTarget(false);
        Pictured(mark, EndlessPicture);
        auto& time = Outlined(DrawnViewParts::Fitted(Label(endless, "Time", {0, -16}, {44, 22}, 13, Align::Center), 9));
        auto& timer = endless.AddComponent<Economy::Boosters::EndlessBoosterTimer>();
        timer.TextWrapper = time.HandleAs<engine::ui::Text>();
        simple.EndlessRoot = endless.GetHandle();
        simple.EndlessBoosterTimer = timer.HandleAs<Economy::Boosters::EndlessBoosterTimer>();
        endless.SetActive(false);
        if (framed) {
            Outlined(label);
            Outlined(count);
        }
        bar.BoosterButtons.push_back({type, simple.HandleAs<SimpleBoosterButton>()});
        hud.Boosters.push_back({simple.HandleAs<SimpleBoosterButton>()});
        x += step;
    }
}

// Under the goal, the marks of the pre-level boosters this level runs with: each
// shows itself only when its booster is active.
void BuildActiveBoosterMarks(engine::GameObject& canvas) {
    auto& marks = Box(canvas, "ActiveBoosters", {0, 0}, {A::PanelWidth, 40});
    auto* rect = marks.GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    rect->SetAnchoredPosition({12, -A::BarHeight - 6});
    float x = -A::PanelWidth / 2 + 20;
    for (BoosterType type : Common::Enum::BoosterTypeExtensions::PreLevelBoosters) {
        auto& mark = Box(marks, Common::BoosterTypeFactory::ConvertToString(type), {x, 0}, {36, 36});
        auto& icon = Panel(mark, engine::render::StandIn::ColorFor(Common::BoosterTypeFactory::ConvertToString(type)));
        icon.SetRaycastTarget(false);
        Pictured(icon, BoosterPicture(type).c_str());
        mark.AddComponent<Windows::BoosterTableView>().RequiredBooster = {type};
        x += 42;
    }
}

}  // namespace

// ---- the HUD root ------------------------------------------------------------------

void KitchenHud::Init(KitchenStarterBase& starter) { _starter = &starter; }

void KitchenHud::PostInit(KitchenStarterBase& starter) {
    _starter = &starter;
    if (auto* top = TopBar.Get()) top->Init();
    if (auto* caption = LevelKindCaption.Get()) {
        const auto level = GameState::TryGetManager<Manager::KitchenLevelManager>(false);
        const bool visitors = level && level->LevelType() == Common::LevelType::Visitors;
        QF::Localization::Behaviours::LocaleText::Show(*caption->Object(), visitors ? VisitorsCaptionId : TimeCaptionId);
    }
    if (auto* items = ComboEventItems.Get()) items->Init();
    if (auto* combo = Combo.Get()) combo->Init();
    // The pause button works as in the kitchen's common scene.
    if (auto* pause = PauseButton.Get())
        if (auto* wrapper = pause->Object()->GetComponent<Utils::ComponentWrappers::ButtonWrapper>())
            wrapper->RemoveAllAndAddListener([] { Bars::KitchenPauseButton::Press(); });
    if (auto* bar = BottomBar.Get()) bar->Init(starter);
    if (!_subscribed) {
        const auto self = HandleAs<KitchenHud>();
        _onCoin = QF::Events::Action<Events::CoinDeliveryFinished>([self](const Events::CoinDeliveryFinished&) {
            if (auto* hud = self.Get())
                if (auto* top = hud->TopBar.Get()) top->OnCoinImpact();
        });
        EventManager::Subscribe<Events::CoinDeliveryFinished>(this, _onCoin);
        _subscribed = true;
    }
}

void KitchenHud::FlyMoney(engine::Vector3 position, int32_t coins) {
    if (auto* flights = _starter ? _starter->FlyingItemsManager() : nullptr) flights->FlyMoney(position, coins);
}

void KitchenHud::ShowEventItems(engine::Vector3 position, int32_t items) {
    if (auto* animator = ComboEventItems.Get()) animator->ShowEventItems(position, items);
}

void KitchenHud::OnDestroy() {
    if (_subscribed) EventManager::Unsubscribe<Events::CoinDeliveryFinished>(_onCoin);
    _subscribed = false;
    BaseKitchenComponent::OnDestroy();
}

// ---- the assembly ---------------------------------------------------------------------

const std::vector<BoosterType>& KitchenHudAssembler::InLevelBoosters() {
    static const std::vector<BoosterType> boosters{BoosterType::TrashCan, BoosterType::CompleteAllOrders,
                                                   BoosterType::SweetDreams};
    return boosters;
}

KitchenHud* KitchenHudAssembler::Build(engine::Scene* scene) {
    auto& world = engine::Engine::Current().GetWorld();
    auto& root = world.CreateObject("KitchenHud", scene);
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    // Over the kitchen's camera, so the coins fly to the bar's coin in the world.
    if (auto* camera = engine::Camera::Main()) {
        canvas.SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
        canvas.SetWorldCamera(camera);
        canvas.SetPlaneDistance(10);
    }
    canvas.SetSortingOrder(SortingOrder);
    auto& scaler = root.AddComponent<engine::ui::CanvasScaler>();
    scaler.SetUiScaleMode(engine::ui::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({ReferenceWidth, ReferenceHeight});
    scaler.SetScreenMatchMode(engine::ui::ScreenMatchMode::MatchWidthOrHeight);
    scaler.SetMatchWidthOrHeight(1);

    auto& hud = root.AddComponent<KitchenHud>();
    // A rectangle filling its parent.
    auto filling = [&](const std::string& name, engine::GameObject& parent) -> engine::GameObject& {
        auto& object = world.CreateObject(name, scene);
        object.SetParent(&parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        rect.SetAnchoredPosition({0, 0});
        return object;
    };
    // The bars keep inside the screen's safe area, clear of cut-outs.
    auto& safe = filling("SafeArea", root);
    safe.AddComponent<QF::Utils::SafeRectangle>();
    // The bars, the combo and the boosters lie in the play area, which the layout sizes when the HUD starts.
    auto& play = filling(KitchenHudLayout::PlayAreaName, safe);
    hud.TopBar = BuildTopBar(play, hud).HandleAs<Bars::KitchenTopUI>();
    hud.Combo = BuildCombo(play, hud).HandleAs<ComboView>();
    BuildBoosterRow(play, hud);
    BuildActiveBoosterMarks(play);
    KitchenHudLayout::Attach(root, safe, hud);
    return &hud;
}

}  // namespace Dozered::Kitchen::View
