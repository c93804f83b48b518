/*
 * Builds the upgrades window out of code-made parts, sends its buttons on to the level or back,
 * and plays a sound for purchases. Awake draws the look when no panel is set, with small builders
 * nested from row down to star; they hand component handles to the views, which are filled with
 * data elsewhere. Init then starts the panel and adds the click listeners, and DeInit undoes both.
 * OnPlay and OnExit share one stored callback, which each of them clears before hiding the window.
 * The sound component works apart from this, through the purchase event.
 */
#include "meta/ui/upgrades/UpgradesWindow.h"

#include <tuple>

#include "core/state/GameState.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/render/StandIn.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/util/CompositeFormat.h"
#include "meta/hud/CurrencyUI.h"
#include "meta/manager/MetaManagers.h"
#include "meta/ui/upgrades/UpgradesLook.h"
#include "ui/common/art/UiArt.h"
#include "ui/common/widgets/AnimatedCounter.h"
#include "ui/windows/MetaWindowsHelper.h"
#include "ui/windows/WindowCanvas.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowHelperHolder.h"
#include "ui/windows/WindowParts.h"
#include "ui/windows/WindowShowHideAnimation.h"
#include "util/sound/SoundHelper.h"
#include "util/sound/SoundId.h"

namespace Dozered::Meta::UI {
namespace {

using Look::Area;
using ButtonWrapper = ::Dozered::Utils::ComponentWrappers::ButtonWrapper;
using UiLook = ::Dozered::Common::UI::UiLook;

// Sets both the height of a row and the number of rows built, so the rows fill the content
// exactly.
constexpr int RowCount = 8;
// Limited by the icon block's width: the fourth star ends at 0.34 + 3 × 0.16 + 0.13 = 0.95, and a
// fifth would end at 1.11, outside the block.
constexpr int StarCount = 4;
const engine::Color CardColour{0.96f, 0.91f, 0.8f, 1};
const engine::Color TitleColour{0.3f, 0.45f, 0.75f, 1};
// Also a marker: Variant compares against this value to pick out the ordinary row.
const engine::Color RowColour{1, 0.97f, 0.9f, 1};
const engine::Color LockedRowColour{0.78f, 0.78f, 0.8f, 1};
const engine::Color MaxRowColour{0.98f, 0.86f, 0.45f, 1};
const engine::Color BuyColour{0.3f, 0.72f, 0.3f, 1};
const engine::Color AdColour{0.55f, 0.35f, 0.8f, 1};
const engine::Color PlayColour{0.95f, 0.6f, 0.15f, 1};
const engine::Color CloseColour{0.8f, 0.2f, 0.2f, 1};
const engine::Color StarActive{1, 0.78f, 0.1f, 1};
const engine::Color StarAvailable{1, 1, 1, 1};
const engine::Color StarLocked{0.45f, 0.45f, 0.5f, 1};
const engine::Color White{1, 1, 1, 1};

// Returns the wrapper, not the engine button, because the views and the window hold handles to
// wrappers.
ButtonWrapper& Clickable(engine::GameObject& object) {
    object.AddComponent<engine::ui::Button>();
    return object.AddComponent<ButtonWrapper>();
}

template <typename T>
engine::Handle<T> HandleOf(T& component) {
    // T is a dependent type here, so without the template keyword the angle bracket would be read
    // as less-than.
    return component.template HandleAs<T>();
}

// The counter icons: one stand-in colour per kind of change.
std::vector<UpgradeImage> CounterImages() {
    std::vector<UpgradeImage> images;
    for (const UpgradeType type : {UpgradeType::Portions, UpgradeType::Speed, UpgradeType::Cost, UpgradeType::CostPercent})
        images.push_back({type, nullptr, engine::render::StandIn::ColorFor(UpgradeTypeName(type))});
    // The entries carry no sprite, only a colour, and each counter gets a list of its own.
    return images;
}

UpgradeCounterView& Counter(engine::GameObject& parent, const std::string& name, Area area) {
    auto& object = Look::Part(parent, name, area);
    auto& counter = object.AddComponent<UpgradeCounterView>();
    counter.LeftUpgradeIcon = HandleOf(Look::Fill(object, "Left Icon", {{0, 0.15f}, {0.28f, 0.85f}}, White));
    counter.RightUpgradeIcon = HandleOf(Look::Fill(object, "Right Icon", {{0.72f, 0.15f}, {1, 0.85f}}, White));
    counter.MultiplierText = HandleOf(Look::Caption(object, "Value", {{0.3f, 0}, {1, 1}}, 98));
    counter.Sprites = CounterImages();
    return counter;
}

// The upper 45% names the kind of change; below it the old and new values take 44% of the width
// each, with the arrow in the 12% between them.
UpgradeTransition& Transition(engine::GameObject& parent, Area area) {
    auto& object = Look::Part(parent, "Transition", area);
    auto& transition = object.AddComponent<UpgradeTransition>();
    transition.UpgradeTypeText = HandleOf(Look::Caption(object, "Type", {{0, 0.55f}, {1, 1}}, 87));
    transition.OldUpgradeView = HandleOf(Counter(object, "Old", {{0, 0}, {0.44f, 0.55f}}));
    // No handle to the arrow is kept, as its text is fixed.
    Look::Caption(object, "Arrow", {{0.44f, 0}, {0.56f, 0.55f}}, 98).SetText(">");
    transition.NewUpgradeView = HandleOf(Counter(object, "New", {{0.56f, 0}, {1, 0.55f}}));
    return transition;
}

// Takes the left 42% of a variant. The locked variants pass true for greyed, the active and max
// ones false.
IconBlock& Icon(engine::GameObject& parent, bool greyed) {
    auto& object = Look::Part(parent, "Icon Block", {{0, 0}, {0.42f, 1}});
    auto& block = object.AddComponent<IconBlock>();
    block.UseBWImage = greyed;
    auto& icon = Look::Fill(object, "Machine Icon", {{0.02f, 0.1f}, {0.3f, 0.9f}}, White);
    block.MachineIcon = HandleOf(icon);
    block.MachineIconLabel = HandleOf(Look::Caption(object, "Upgrade Name", {{0.34f, 0.5f}, {0.98f, 0.95f}}, 87));
    for (int i = 0; i < StarCount; ++i) {
        // Star 0 spans 0.34 to 0.47 and star 3 spans 0.82 to 0.95, with a gap of 0.03 between
        // neighbours.
        const float left = 0.34f + i * 0.16f;
        auto& star = Look::Part(object, "Star " + std::to_string(i), {{left, 0.15f}, {left + 0.13f, 0.45f}});
        auto& view = star.AddComponent<UpgradeStarView>();
        // The three pictures of a star cover the same rectangle, so the view gets a handle to each
        // object and can switch them one by one.
        view.ActiveUpgrade = Look::Drawn(Look::Fill(star, "Active", {{0, 0}, {1, 1}}, StarActive), "Window_Star").Object()->GetHandle();
        view.AvailableUpgrade =
            Look::Drawn(Look::Fill(star, "Available", {{0, 0}, {1, 1}}, StarAvailable), "Upgrade_StarEmpty").Object()->GetHandle();
        view.LockedUpgrade =
            Look::Drawn(Look::Fill(star, "Locked", {{0, 0}, {1, 1}}, StarLocked), "Upgrade_StarLocked").Object()->GetHandle();
        // Hidden until activated, so an upgrade with fewer levels need not show every star.
        star.SetActive(false);
        block.Stars.push_back(HandleOf(view));
    }
    return block;
}

// Each variant covers the whole row and starts hidden. The four of them overlap, so a row should
// have no more than one active at a time.
engine::GameObject& Variant(engine::GameObject& row, const std::string& name, engine::Color colour) {
    // The ordinary row passes white to Drawn in place of its own colour; the other rows pass the
    // same colour to Fill and to Drawn.
    auto& back = Look::Drawn(Look::Fill(row, name, {{0, 0}, {1, 1}}, colour), UiLook::Inset, UiLook::InsetBorder,
                             colour == RowColour ? White : colour);
    back.Object()->SetActive(false);
    return *back.Object();
}

// From left to right: icon up to 0.42, transition 0.43 to 0.7, buy 0.72 to 0.86, ad 0.87 to 0.99.
// Widening one part means moving its neighbours.
ActiveUpgradeView& ActiveVariant(engine::GameObject& row) {
    auto& object = Variant(row, "Active", RowColour);
    auto& view = object.AddComponent<ActiveUpgradeView>();
    view.Icon = HandleOf(Icon(object, false));
    view.Transition = HandleOf(Transition(object, {{0.43f, 0.06f}, {0.7f, 0.94f}}));
    auto& buy = Look::Drawn(Look::Fill(object, "Buy", {{0.72f, 0.14f}, {0.86f, 0.86f}}, BuyColour), "Button_Green", UiLook::ButtonBorder);
    Clickable(*buy.Object());
    // The dereference relies on Clickable having added the wrapper just above.
    view.BuyUpgradeButton = HandleOf(*buy.Object()->GetComponent<ButtonWrapper>());
    view.BuyUpgradePriceText = HandleOf(Look::Caption(*buy.Object(), "Price", {{0, 0}, {1, 1}}, 106, White));
    auto& ad = Look::Drawn(Look::Fill(object, "Ad", {{0.87f, 0.14f}, {0.99f, 0.86f}}, AdColour), "Button_Purple", UiLook::ButtonBorder);
    auto& adButton = ad.Object()->AddComponent<UpgradeAdButton>();
    // The listener captures a handle rather than a reference, so a click that comes after the ad
    // component is gone does nothing.
    ad.Object()->AddComponent<engine::ui::Button>().AddListener([handle = HandleOf(adButton)] {
        if (auto* button = handle.Get()) button->Click();
    });
    view.AdUpgradeButton = HandleOf(adButton);
    view.AdButtonText = HandleOf(Look::Caption(*ad.Object(), "Ad Text", {{0, 0}, {1, 1}}, 87, White));
    // The ad button starts hidden even when its variant is shown, and has to be switched on
    // separately.
    ad.Object()->SetActive(false);
    auto& badge = Look::Drawn(Look::Fill(object, "Recommended", {{0.005f, 0.62f}, {0.045f, 0.98f}}, CloseColour), "Button_Red",
                              UiLook::ButtonBorder);
    Look::Caption(*badge.Object(), "Mark", {{0, 0}, {1, 1}}, 87, White).SetText("!");
    // Unlike the ad button, the badge object is left active, so it appears with the variant unless
    // it is switched off through this handle.
    view.RecommendationBadge = badge.Object()->GetHandle();
    return view;
}

// Serves both locked states of a row, which differ here only in the object's name. The lock text
// takes the space that the buy and ad buttons have in the active variant.
LockedUpgradeView& LockedVariant(engine::GameObject& row, const std::string& name) {
    auto& object = Variant(row, name, LockedRowColour);
    auto& view = object.AddComponent<LockedUpgradeView>();
    view.Icon = HandleOf(Icon(object, true));
    view.Transition = HandleOf(Transition(object, {{0.43f, 0.06f}, {0.7f, 0.94f}}));
    view.MachineIconText = HandleOf(Look::Caption(object, "Lock Text", {{0.72f, 0.1f}, {0.99f, 0.9f}}, 87));
    return view;
}

MaxOutUpgradeView& MaxVariant(engine::GameObject& row) {
    auto& object = Variant(row, "Max", MaxRowColour);
    auto& view = object.AddComponent<MaxOutUpgradeView>();
    view.Icon = HandleOf(Icon(object, false));
    const auto line = [&](const std::string& name, float left, const std::string& caption) {
        auto& part = Look::Part(object, name, {{left, 0.1f}, {left + 0.18f, 0.9f}});
        Look::Caption(part, "Caption", {{0, 0.5f}, {1, 1}}, 76).SetText(caption);
        return std::make_pair(part.GetHandle(), HandleOf(Look::Caption(part, "Value", {{0, 0}, {1, 0.5f}}, 98)));
    };
    // The pair's order must match the tie: line object first, value text second. The lefts are
    // 0.19 apart, which leaves 0.01 between lines, and the last one ends at 1.
    std::tie(view.PortionsLine, view.PortionsCounter) = line("Portions Line", 0.44f, "Portions");
    std::tie(view.TimeLine, view.TimeCounter) = line("Time Line", 0.63f, "Time, s");
    std::tie(view.CostLine, view.CostCounter) = line("Cost Line", 0.82f, "Price");
    return view;
}

UpgradeView& Row(engine::GameObject& content, int index) {
    // Anchors grow upwards, so index 0 is the top row. With eight rows each slot is 0.125 high and
    // loses 0.008 at both ends: row 0 spans 0.883 to 0.992, row 7 spans 0.008 to 0.117.
    const float top = 1 - index / static_cast<float>(RowCount);
    auto& object = Look::Part(content, "Upgrade " + std::to_string(index), {{0, top - 1.0f / RowCount + 0.008f}, {1, top - 0.008f}});
    auto& row = object.AddComponent<UpgradeView>();
    row.Active = HandleOf(ActiveVariant(object));
    row.MachineUnavailableView = HandleOf(LockedVariant(object, "Machine Unavailable"));
    row.LockedProgressUpgradeView = HandleOf(LockedVariant(object, "Locked Progress"));
    row.MaxOut = HandleOf(MaxVariant(object));
    // The row itself is hidden as well as its variants, so showing one takes two activations: the
    // row and the chosen variant.
    object.SetActive(false);
    return row;
}

template <typename T>
void RegisterOnce(const char* name) {
    auto& registry = engine::ComponentRegistry::Instance();
    // The check goes by name, not by type, so repeated calls with one name keep the first
    // registration.
    if (!registry.Has(name)) registry.Register<T>(name);
}

}  // namespace

// Puts the panel on the card and fills its counter, scroll and row handles. The panel's close
// button and plain coin text stay empty here; a caller that wants a play button sets those handles
// afterwards, as BuildLook does.
UpgradesPanel& BuildUpgradesList(engine::GameObject& card, engine::GameObject& titleBar, Look::Area rows) {
    auto& coins = *Look::Drawn(Look::Fill(titleBar, "Coins", {{0.015f, 0.15f}, {0.17f, 0.85f}}, engine::Color{1, 0.85f, 0.3f, 1}),
                               UiLook::Inset, UiLook::InsetBorder)
                       .Object();
    auto& panel = card.AddComponent<UpgradesPanel>();
    // The panel's own coin counter: the panel starts it, and no window hides it.
    auto& counter = coins.AddComponent<Hud::CurrencyUI>();
    counter.Currency = ::Dozered::Common::Enum::CurrencyType::Soft;
    counter.DisableBaseInit = true;
    counter.IgnoredByUIManager = true;
    counter.IgnoreShowHide = true;
    counter.SourceForShop = "upgrades";
    auto& count = Look::Caption(coins, "Coin Count", {{0, 0}, {1, 1}}, 106);
    auto& animated = count.Object()->AddComponent<::Dozered::Common::UI::AnimatedCounter>();
    animated.Text = HandleOf(count);
    counter.CountView = HandleOf(animated);
    // The pointer has to hit this image for a tap on the coins to reach the button added below.
    if (auto* back = coins.GetComponent<engine::ui::Image>()) back->SetRaycastTarget(true);
    counter.Button = HandleOf(coins.AddComponent<engine::ui::Button>());
    panel.CurrencyUI = HandleOf(counter);
    auto& view = Look::Part(card, "Scroll View", rows);
    // The content is exactly as large as the view, so all eight rows fit in sight.
    auto& content = Look::Part(view, "Content", {{0, 0}, {1, 1}});
    auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
    scroll.SetContent(content.GetComponent<engine::RectTransform>());
    scroll.SetHorizontal(false);
    panel.ScrollRect = HandleOf(scroll);
    // The order of the handles is the order on screen, top row first.
    for (int i = 0; i < RowCount; ++i) panel.UpgradeViews.push_back(HandleOf(Row(content, i)));
    return panel;
}

void UpgradesWindow::RegisterTemplateType() {
    RegisterOnce<UpgradesWindow>("UpgradesWindow");
    RegisterOnce<UpgradesSounds>("UpgradesSounds");
}

void UpgradesWindow::Awake() {
    BaseWindow::Awake();
    // A template that comes with its panel already set keeps its own look.
    if (!Panel) BuildLook();
}

// The drawn look: a card with the title and coins, the rows, and the play and exit buttons.
void UpgradesWindow::BuildLook() {
    auto& root = *Object();
    root.SetLayer(::Dozered::Common::UI::WindowCanvas::UiLayer);
    auto* rect = root.GetComponent<engine::RectTransform>();
    if (!rect) rect = &root.AddComponent<engine::RectTransform>();
    // Anchors at the parent's corners with no size delta stretch the window over its whole parent.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    // An existing canvas group is reused, so the animation fades the same group that the object
    // already has.
    auto& group = root.GetComponent<engine::ui::CanvasGroup>() ? *root.GetComponent<engine::ui::CanvasGroup>()
                                                               : root.AddComponent<engine::ui::CanvasGroup>();
    auto& animation = root.AddComponent<::Dozered::Common::UI::WindowShowHideAnimation>();
    animation.StartAnim = ::Dozered::Common::UI::StartAnimType::FadeUp;
    animation.EndAnim = ::Dozered::Common::UI::EndAnimType::FadeDown;
    animation.AlphaGroup = HandleOf(group);
    // The controller is optional; without one the animation component is still added but not
    // handed to anything here.
    if (auto* controller = root.GetComponent<::Dozered::Common::UI::WindowController>()) {
        controller->ShowHideAnimation = HandleOf(animation);
        controller->SetCanBeHiddenByPlayer(true);
    }
    // Added to the window and not in BuildUpgradesList, so a page that uses only the list gets no
    // purchase sounds from it.
    root.AddComponent<UpgradesSounds>();

    auto& card = *Look::Drawn(Look::Fill(root, "Upgrades Card", {{0.12f, 0.04f}, {0.88f, 0.96f}}, CardColour), UiLook::Frame,
                              UiLook::FrameBorder)
                      .Object();
    auto& title = *Look::Drawn(Look::Fill(card, "Title Bar", {{0, 0.9f}, {1, 1}}, TitleColour), UiLook::TitleBar,
                               UiLook::TitleBarBorder)
                       .Object();
    Look::Caption(title, "Title", {{0.2f, 0}, {0.8f, 1}}, 152, White).SetText(Translate("Windows.UpgradeWindow.Title"));
    // The rows lie between the play button, which ends at 0.095, and the title bar, which starts
    // at 0.9.
    auto& panel = BuildUpgradesList(card, title, {{0.015f, 0.11f}, {0.985f, 0.89f}});
    ExitButton = HandleOf(::Dozered::Common::UI::Parts::CloseButton(title, "Exit", {0.93f, 0.1f}, {0.99f, 0.9f}));

    auto& play = Look::Drawn(Look::Fill(card, "Play", {{0.38f, 0.015f}, {0.62f, 0.095f}}, PlayColour), "Button_Orange",
                             UiLook::ButtonBorder);
    // One object has two users: the panel holds it with its text as the close button, while the
    // window holds its wrapper and handles the click.
    panel.CloseWindowButton = play.Object()->GetHandle();
    panel.CloseWindowButtonText = HandleOf(Look::Caption(*play.Object(), "Play Text", {{0, 0}, {1, 1}}, 114, White));
    PlayButton = HandleOf(Clickable(*play.Object()));
    play.Object()->SetActive(false);
    // This is the handle Awake tests, so setting it marks the look as built.
    Panel = HandleOf(panel);
}

void UpgradesWindow::Init(bool openedManually, std::function<void()> startLevelCallback) {
    auto* panel = Panel.Get();
    if (panel) {
        panel->Init(openedManually);
        panel->OnShown();
    }
    // The callback is kept only when the window opened by itself. Opened by the player, or given
    // an empty callback, it stores null, which also replaces anything left from an earlier
    // opening.
    _startLevelCallback = startLevelCallback && !openedManually ? std::move(startLevelCallback) : nullptr;
    const auto self = HandleAs<UpgradesWindow>();
    // Each Init adds listeners, so it must be paired with DeInit; two Inits in a row would make
    // one tap run OnPlay twice. The handle keeps a late tap from reaching a destroyed window.
    if (auto* play = PlayButton.Get()) play->AddListener([self] {
            if (auto* window = self.Get()) window->OnPlay();
        });
    if (auto* exit = ExitButton.Get()) exit->AddListener([self] {
            if (auto* window = self.Get()) window->OnExit();
        });
}

void UpgradesWindow::OnPlay() {
    // The callback moves to a local before Hide, so it outlives whatever hiding does to the
    // window, and a second tap finds nothing to start. Clearing the member is needed because a
    // moved-from std::function has an unspecified value.
    auto callback = std::move(_startLevelCallback);
    _startLevelCallback = nullptr;
    Hide();
    // Runs last, after the window is told to hide, and touches no member. When the player opened
    // the window it is empty and play only closes it.
    if (callback) callback();
}

void UpgradesWindow::OnExit() {
    // Leaving by the exit button must not start the level, so the callback is dropped first.
    _startLevelCallback = nullptr;
    Hide();
    // The start-level window comes back only when the holder exists, is in its meta state and has
    // the meta helper; otherwise the window just hides.
    const auto holder = Core::State::GameState::TryGetManager<::Dozered::Common::UI::WindowHelperHolder>(false);
    if (holder && holder->IsMeta())
        if (auto helper = holder->MetaHelper<MetaWindowsHelper>()) helper->ShowStartLevelWindow();
}

void UpgradesWindow::DeInit() {
    if (auto* panel = Panel.Get()) panel->Deinit();
    // Clears every listener on the button, including any that other code added.
    if (auto* play = PlayButton.Get()) play->RemoveAllListeners();
    if (auto* exit = ExitButton.Get()) exit->RemoveAllListeners();
}

// ---- sounds

std::optional<std::string> UpgradesSounds::SoundFor(int level) {
    if (level < 0) return std::nullopt;
    // Levels count from 0 and names from 1, and higher levels share the last sound: level 0 gives
    // Upgrade_1, level 2 gives Upgrade_3, and level 5 is capped to 2 and also gives Upgrade_3.
    return QF::Utils::Format(SoundNameFormat, std::min(level, SoundsCount - 1) + 1);
}

void UpgradesSounds::Start() {
    // Kept in a member because OnDestroy must unsubscribe with the same action.
    _onPurchased = QF::Events::Action<Events::UpgradePurchased>([](const Events::UpgradePurchased& purchase) {
        if (const auto name = SoundFor(purchase.UpgradeLevel))
            ::Dozered::Utils::Sound::SoundHelper::PlaySound(::Dozered::Common::SoundId(*name, "Common"));
    });
    QF::Events::EventManager::Subscribe<Events::UpgradePurchased>(this, _onPurchased);
    _subscribed = true;
}

void UpgradesSounds::OnDestroy() {
    // The flag covers a component destroyed before its Start ran, which has nothing to
    // unsubscribe.
    if (_subscribed) QF::Events::EventManager::Unsubscribe<Events::UpgradePurchased>(_onPurchased);
    _subscribed = false;
    GameComponent::OnDestroy();
}

}  // namespace Dozered::Meta::UI
