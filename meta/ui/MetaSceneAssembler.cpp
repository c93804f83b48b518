/*
 * Builds the whole meta screen in code: camera, canvas, room, pager with its pages, top strip,
 * side columns and bottom bar. Small helpers make each part as an object with a plain coloured
 * panel, over which the shared picture is laid once loaded, so the screen is usable before its art
 * arrives. The builders pass handles to the components they create, and Build collects the main
 * ones in a MetaSceneView that other code can find. Order matters: later siblings draw over
 * earlier ones, the main page precedes the room's drag area, and the top strip is laid out after
 * its entries exist.
 */
#include "meta/ui/MetaSceneAssembler.h"
#include "core/state/GameState.h"
#include "progress/controller/ProgressController.h"

#include <string>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "economy/ui/rewards/RewardEffects.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "kitchen/view/bars/KitchenBars.h"
#include "util/wrappers/ButtonWrapper.h"
#include "kitchen/view/layout/DesktopAdapters.h"
#include "meta/hud/ArcheologyEventButton.h"
#include "events/ui/CrossPromoViews.h"
#include "meta/hud/CascadeEventView.h"
#include "meta/hud/EventIconsOrderManager.h"
#include "meta/hud/CakeSeriesButton.h"
#include "meta/hud/PrestigeLeaderboardButton.h"
#include "meta/hud/CurrencyUI.h"
#include "meta/hud/EventButtonLook.h"
#include "meta/hud/HealthUI.h"
#include "meta/hud/PrestigeCurrencyUI.h"
#include "events/ui/CakeSeriesViews.h"
#include "meta/hud/MetaIcons.h"
#include "meta/hud/ProfileHud.h"
#include "meta/hud/SaleIconGroup.h"
#include "meta/hud/StagedEventButtons.h"
#include "meta/scene/BaseMetaScreen.h"
#include "meta/scene/EndlessBoosterView.h"
#include "meta/scene/MetaBottomBar.h"
#include "meta/manager/MetaScreenManager.h"
#include "meta/scene/MetaScreenScroller.h"
#include "meta/scene/RoomBackgroundSetter.h"
#include "meta/ui/MetaRoom.h"
#include "meta/ui/MetaSceneView.h"
#include "meta/ui/MetaTopBarLayout.h"
#include "meta/ui/upgrades/UpgradesLook.h"
#include "meta/ui/upgrades/UpgradesWindow.h"
#include "ui/common/art/UiArt.h"
#include "ui/common/widgets/AnimatedCounter.h"
#include "ui/views/DrawnViewParts.h"
#include "util/camera/CameraScroll.h"
#include "util/camera/DefaultCamera.h"
#include "util/localization/behaviours/LocaleText.h"

namespace Dozered::Meta::UI {

namespace {

using A = MetaSceneAssembler;
namespace DA = ::Dozered::Kitchen::UI::DesktopAdapter;
using Align = engine::render::HorizontalAlign;
using Economy::UI::Flying::RewardAcceptanceInfo;
using RewardItemType = Core::Config::RewardItemType;

using ::Dozered::Common::UI::DrawnViewParts;
using ::Dozered::Common::UI::UiArtImage;

engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size) {
    return DrawnViewParts::Box(parent, name, at, size);
}

engine::GameObject& Anchored(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                             engine::Vector2 at, engine::Vector2 size) {
    return DrawnViewParts::Anchored(parent, name, anchor, at, size);
}

// Stretched across the parent's width at its top (y 1) or bottom (y 0).
engine::GameObject& Strip(engine::GameObject& parent, const std::string& name, float anchorY, float height) {
    // The size and position given here are provisional: they are set again below, once the anchors
    // and the pivot have their final values.
    auto& object = Box(parent, name, {0, 0}, {0, height});
    auto* rect = object.GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, anchorY});
    rect->SetAnchorMax({1, anchorY});
    // The pivot sits on the same edge as the anchor, so the strip grows inward: at y 1 it hangs
    // down from the parent's top, at y 0 it rises from the bottom.
    rect->SetPivot({0.5f, anchorY});
    // With the anchors spread from 0 to 1 the width is a difference to the parent's, so 0 means
    // exactly as wide as the parent, while the height stays absolute.
    rect->SetSizeDelta({0, height});
    rect->SetAnchoredPosition({0, 0});
    return object;
}

engine::ui::Image& Panel(engine::GameObject& object, engine::Color colour, bool raycast = false) {
    return DrawnViewParts::Panel(object, colour, raycast);
}

engine::ui::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                        float fontSize, Align align = Align::Center, engine::Color colour = engine::Color::White()) {
    return DrawnViewParts::Label(parent, name, at, size, fontSize, align, colour);
}

// The object's image drawn from the shared picture once it has loaded (a nine-slice frame with a
// border); the objects replaced, a plain stand-in's marks, hide then.
// The frames' corners are drawn for the window canvas, three times as dense as this one.
constexpr float ButtonBorder = 26, FrameCorners = 0.4f, BottomBarBorder = 24, CounterBorder = 14;
// Shown beside the heart while the lives are full.
constexpr const char* LivesFullTextId = "Windows.MetaScreen.LivesFull";

engine::ui::Button& MakeButton(engine::GameObject& object, engine::Color colour) {
    // The panel takes raycasts, since a button without a raycast target on it would get no taps.
    Panel(object, colour, true);
    return object.AddComponent<engine::ui::Button>();
}

// A counter of the top strip answers a tap anywhere on it (its picture, its count, its plus),
// also while its plus is hidden, as with full lives: the counter itself is the button.
engine::ui::Button& CounterButton(engine::GameObject& counter) {
    // The counter's back panel is made without raycasts, so they are switched on here. The panel
    // has to exist by now: on an object with no image this step is skipped and the bare counter
    // gives a tap nothing to hit.
    if (auto* back = counter.GetComponent<engine::ui::Image>()) back->SetRaycastTarget(true);
    return counter.AddComponent<engine::ui::Button>();
}

// A currency counter in the top strip: its picture and the balance.
template <class Counter>
Counter& BuildCounter(engine::GameObject& bar, const char* name, float x, float width, Common::Enum::CurrencyType currency,
                      const char* picture, const char* mark, engine::Color colour) {
    // The counters' starting places leave 24 units between them: the coins start at 24 and are 230
    // wide, the lives start at 278 (24 + 230 + 24) and are 260 wide, the prestige counter starts
    // at 562 (278 + 260 + 24). A changed width here means moving the ones after it.
    auto& root = Anchored(bar, name, {0, 0.5f}, {x, 0}, {width, 52});
    // The panel precedes the picture, which is drawn through the object's image; the same order
    // holds for the other parts below.
    Panel(root, A::TabColor);
    UiArtImage::Add(root, "Bar_Back", CounterBorder, FrameCorners * 2);
    auto& ui = root.template AddComponent<Counter>();
    ui.Currency = currency;
    ui.MoveDirectionVector = {0, 140};
    // The counter accepts rewards of its own currency, so coins and prestige currency fly to
    // different counters.
    ui.SupportedRewardTypes = {RewardAcceptanceInfo{RewardItemType::Currency, currency}};
    // The offset keeps the coin at the left edge for any width: at 230 its middle is at -88, so it
    // spans -108 to -68, 7 units inside the edge at -115.
    auto& coin = Box(root, "Coin", {-(width / 2 - 27), 0}, {40, 40});
    Panel(coin, colour);
    auto& coinMark = Label(coin, "Mark", {0, 0}, {40, 40}, 22, Align::Center, A::BarColor);
    coinMark.SetText(mark);
    // The letter mark is handed over as a replaced object: it stands for the coin until the
    // picture is loaded and hides then.
    UiArtImage::Add(coin, picture, 0, 1, {coinMark.Object()->GetHandle()});
    ui.RewardTarget = coin.GetHandle();
    // The coin itself pops as each icon lands, so the whole counter takes the bump.
    ui.RewardCollectEffect = Economy::UI::Rewards::UiRewardCollectEffect::Build(root, root)
                                 .HandleAs<Economy::UI::Rewards::UiRewardCollectEffect>();
    return ui;
}

// Kept apart from BuildCounter because the free room differs: the coins leave space for a plus at
// the right, the prestige counter does not. The balance is shown through an AnimatedCounter on the
// label, so the view gets that component and not the text itself.
void AddCount(Hud::CurrencyUI& ui, engine::Vector2 at, float width) {
    auto& number = Label(*ui.Object(), "Count", at, {width, 44}, 28, Align::Center);
    auto& counter = number.Object()->AddComponent<Common::UI::AnimatedCounter>();
    counter.Text = number.HandleAs<engine::ui::Text>();
    ui.CountView = counter.HandleAs<Common::UI::AnimatedCounter>();
}

// The coin counter: a coin, the balance, a plus that opens the shop.
Hud::CurrencyUI& BuildCoins(engine::GameObject& bar) {
    auto& ui = BuildCounter<Hud::CurrencyUI>(bar, "CoinsCounter", 24, 230, Common::Enum::CurrencyType::Soft, "Coin", "$", A::CoinColor);
    ui.PlayAddCurrencySound = true;
    // The count spans -61 to 69, between the coin, which ends at -68, and the plus, which starts
    // at 74.
    AddCount(ui, {4, 0}, 130);
    auto& plus = Box(*ui.Object(), "Plus", {92, 0}, {36, 36});
    Panel(plus, A::PlayColor);
    // Put on the counter's root and not on the plus, so it has to follow BuildCounter, which made
    // the root's image.
    auto& button = CounterButton(*ui.Object());
    auto& plusMark = Label(plus, "Mark", {0, 0}, {36, 36}, 26);
    plusMark.SetText("+");
    UiArtImage::Add(plus, "Icon_Plus", 0, 1, {plusMark.Object()->GetHandle()});
    ui.PlusIcon = plus.GetHandle();
    ui.Button = button.HandleAs<engine::ui::Button>();
    return ui;
}

// The prestige counter beside the lives, there while a prestige round runs:
// prestige currency is earned, never bought, so it has no plus.
Hud::PrestigeCurrencyUI& BuildPrestigeCurrency(engine::GameObject& bar) {
    auto& ui = BuildCounter<Hud::PrestigeCurrencyUI>(bar, "PrestigeCounter", 562, 180, Common::Enum::CurrencyType::Prestige,
                                                     "Currency_Prestige", "P", A::PrestigeColor);
    ui.NeedToRedirectToShop = false;
    // With no plus the count may use the right side: it spans -40 to 80 in a counter that ends at
    // 90, just clear of the coin, which ends at -43.
    AddCount(ui, {20, 0}, 120);
    auto* progress = Core::State::GameState::TryGet<Core::Controller::ProgressController>();
    // The state is read once, at building time; without a progress controller the counter starts
    // hidden.
    ui.Object()->SetActive(progress && progress->IsPrestigeRunning());
    return ui;
}

// The lives counter: a heart with the lives, the timer or the full label.
Hud::HealthUI& BuildLives(engine::GameObject& bar) {
    // Built by hand rather than through BuildCounter, since lives are no currency and this counter
    // holds more parts. Across its 260 units lie the heart (-122 to -78), the timers or the full
    // label (-61 to 89) and the plus (90 to 126).
    auto& root = Anchored(bar, "LivesCounter", {0, 0.5f}, {278, 0}, {260, 52});
    Panel(root, A::TabColor);
    UiArtImage::Add(root, "Bar_Back", CounterBorder, FrameCorners * 2);
    auto& ui = root.AddComponent<Hud::HealthUI>();
    ui.MoveDirectionVector = {0, 140};
    // Energy has no currency of its own, so Unknown fills the second field.
    ui.SupportedRewardTypes = {RewardAcceptanceInfo{RewardItemType::Energy, Common::Enum::CurrencyType::Unknown}};
    auto& heart = Box(root, "Heart", {-100, 0}, {44, 44});
    Panel(heart, A::HeartColor);
    UiArtImage::Add(heart, "Heart");
    ui.RewardTarget = heart.GetHandle();
    ui.RewardCollectEffect = Economy::UI::Rewards::UiRewardCollectEffect::Build(root, heart)
                                 .HandleAs<Economy::UI::Rewards::UiRewardCollectEffect>();
    // The number is a child of the heart: it draws over the heart's picture and moves along with
    // it.
    ui.EnergyText = Label(heart, "Lives", {0, 0}, {44, 44}, 26).HandleAs<engine::ui::Text>();
    // Endless lives: the drawn endless badge over the heart (the infinity sign its stand-in).
    auto& endless = Box(heart, "Endless", {0, 0}, {44, 44});
    // The panel is clear, so the heart stays visible behind the infinity sign; it is still needed,
    // as the badge's picture is drawn through it.
    Panel(endless, engine::Color::Clear());
    auto& endlessMark = Label(endless, "Mark", {0, 0}, {44, 44}, 26);
    endlessMark.SetText("\u221E");
    UiArtImage::Add(endless, "Booster_Endless", 0, 1, {endlessMark.Object()->GetHandle()});
    ui.EndlessIcon = endless.GetHandle();
    // The timer, the endless timer and the full label share this same box (150 by 44 at 14), so
    // they are readable one at a time. All three are handed to the HealthUI, and nothing here
    // hides any of them.
    auto& timerObject = Box(root, "EnergyTimer", {14, 0}, {150, 44});
    auto& timer = timerObject.AddComponent<Hud::EnergyTimerUI>();
    timer.Text = Label(timerObject, "Text", {0, 0}, {150, 44}, 20).HandleAs<engine::ui::Text>();
    ui.EnergyTimer = timer.HandleAs<Hud::EnergyTimerUI>();
    auto& endlessTimerObject = Box(root, "EndlessEnergyTimer", {14, 0}, {150, 44});
    auto& endlessTimer = endlessTimerObject.AddComponent<Hud::EndlessEnergyTimer>();
    endlessTimer.Text = Label(endlessTimerObject, "Text", {0, 0}, {150, 44}, 20).HandleAs<engine::ui::Text>();
    ui.EndlessTimer = endlessTimer.HandleAs<Hud::EndlessEnergyTimer>();
    auto& full = Label(root, "Full", {14, 0}, {150, 44}, 24);
    // The label carries its text id in a LocaleText, unlike the captions elsewhere on this screen,
    // which are translated once while they are built.
    full.Object()->AddComponent<QF::Localization::Behaviours::LocaleText>().Id = LivesFullTextId;
    ui.MaxEnergyText = full.Object()->GetHandle();
    // The small badge hangs over the heart's upper right corner: it reaches 38 to the right and 30
    // up, while the heart ends at 22 both ways. As a child of the heart it moves with it.
    auto& over = Box(heart, "OverLimit", {24, 18}, {28, 24});
    Panel(over, A::PlayColor);
    ui.OverLimitLivesText = Label(over, "Text", {0, 0}, {28, 24}, 16).HandleAs<engine::ui::Text>();
    ui.OverLimitLivesRoot = over.GetHandle();
    auto& plus = Box(root, "Plus", {108, 0}, {36, 36});
    Panel(plus, A::PlayColor);
    // The button goes on the counter's root, whose panel was made above; the plus is no more than
    // a mark on it.
    auto& button = CounterButton(root);
    auto& plusMark = Label(plus, "Mark", {0, 0}, {36, 36}, 26);
    plusMark.SetText("+");
    UiArtImage::Add(plus, "Icon_Plus", 0, 1, {plusMark.Object()->GetHandle()});
    ui.PlusIcon = plus.GetHandle();
    ui.Button = button.HandleAs<engine::ui::Button>();
    return ui;
}

// The profile entry at the right of the top strip: the avatar and the name, one button.
engine::GameObject& BuildProfile(engine::GameObject& bar) {
    // Anchored to the right edge and 300 wide, it reaches from -24 to -324. The settings button
    // begins at -340, so 16 units stay free between them until the strip's layout places both.
    auto& root = Anchored(bar, "ProfileButton", {1, 0.5f}, {-24, 0}, {300, 56});
    auto& button = root.AddComponent<Hud::ProfileWindowButton>();
    button.Button = MakeButton(root, A::TabColor).HandleAs<engine::ui::Button>();
    UiArtImage::Add(root, "Button_Blue", ButtonBorder, FrameCorners);
    auto& frame = Box(root, "AvatarFrame", {-122, 0}, {52, 52});
    Panel(frame, A::SelectedTabColor);
    UiArtImage::Add(frame, "Button_Orange", ButtonBorder, FrameCorners);
    // The picture is 6 units smaller than its frame, so a border of 3 shows on each side.
    auto& picture = Box(frame, "Avatar", {0, 0}, {46, 46});
    auto& image = Panel(picture, engine::Color::White());
    // An avatar that is not square is fitted inside the box instead of being stretched.
    image.SetPreserveAspect(true);
    auto& view = root.AddComponent<Hud::PlayerAvatarView>();
    view.PlayerAvatarImage = image.HandleAs<engine::ui::Image>();
    auto& name = Label(root, "Name", {30, 0}, {226, 44}, 22, Align::Center);
    // The name can be typed by the player, so markup in it is shown as plain characters and cannot
    // change the label's look.
    name.Label().EditSettings().richText = false;
    // The name stays on one line; with wrapping on, a long one would break into a second line
    // before the ellipsis applied.
    name.Label().EditSettings().wordWrap = false;
    name.Label().EditSettings().overflow = engine::text::TextOverflow::Ellipsis;
    // The longer names the game gives take a smaller size; a longer one typed in ends in an ellipsis.
    name.Label().EditSettings().autoSize = true;
    // The size may shrink from 22 down to 16 to fit the 226 units; below that the text is cut.
    name.Label().EditSettings().minSize = 16;
    name.Label().EditSettings().maxSize = 22;
    view.PlayerNameText = name.HandleAs<engine::ui::Text>();
    return root;
}

// The settings entry, left of the profile.
engine::GameObject& BuildSettings(engine::GameObject& bar) {
    auto& root = Anchored(bar, "SettingsButton", {1, 0.5f}, {-340, 0}, {170, 56});
    auto& button = root.AddComponent<Hud::SettingsWindowButton>();
    button.Button = MakeButton(root, A::TabColor).HandleAs<engine::ui::Button>();
    UiArtImage::Add(root, "Button_Orange", ButtonBorder, FrameCorners);
    auto& gear = Box(root, "Icon", {-56, 0}, {40, 40});
    // A fully transparent panel: until the gear's picture is there nothing shows in its place, and
    // the caption alone names the button.
    Panel(gear, {0, 0, 0, 0});
    UiArtImage::Add(gear, "Icon_Settings");
    Label(root, "Text", {20, 0}, {116, 44}, 22).SetText(Translate("Windows.SettingsWindow.Title"));
    // The attention dot at the button's top right corner, off until the button decides.
    auto& dot = Box(root, "RedDot", {76, 20}, {22, 22});
    auto& dotImage = Panel(dot, {0.9f, 0.2f, 0.2f, 1});
    // Taps on the dot go through to the button below it.
    dotImage.SetRaycastTarget(false);
    UiArtImage::Add(dot, "Shop_CarouselDotAttention");
    button.RedDotIcon = dotImage.HandleAs<engine::ui::Image>();
    dot.SetActive(false);
    return root;
}

// Accepts null, so the result of a child lookup can be passed in directly. A missing object, or
// one without a rectangle, gives an empty handle.
engine::Handle<engine::RectTransform> RectOf(engine::GameObject* object) {
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->HandleAs<engine::RectTransform>() : engine::Handle<engine::RectTransform>{};
}

// The strip's entries laid out for the window's width, none over another.
void LayOutTopBar(engine::GameObject& bar, engine::GameObject& profile, engine::GameObject& settings) {
    // The entries are found by the names the builders gave them, so a renamed counter, "Icon" or
    // "Text" has to be renamed here too. A name not found still adds an empty handle to the list.
    auto& layout = bar.AddComponent<MetaTopBarLayout>();
    for (const char* counter : {"CoinsCounter", "LivesCounter", "PrestigeCounter"}) layout.LeftEntries.push_back(RectOf(bar.FindChild(counter)));
    layout.Settings = RectOf(&settings);
    layout.SettingsIcon = RectOf(settings.FindChild("Icon"));
    layout.SettingsText = RectOf(settings.FindChild("Text"));
    layout.Profile = RectOf(&profile);
    // Laid out once right away, after all the handles are set, so the starting places of the
    // builders are replaced before the strip is first seen.
    layout.Layout();
}

// The column at the right under the top strip: the shop and no-ads icons,
// then the sales' icons by their slots.
void BuildIconColumn(engine::GameObject& canvas) {
    // Hangs from the upper right corner, 20 units in from the edge and 16 below the top strip.
    auto& column = Anchored(canvas, "IconColumn", {1, 1}, {-20, -(A::TopBarHeight + 16)}, {130, 420});
    auto& layout = column.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout.SetSpacing(12);
    // The layout places the children but leaves their sizes alone, so the 56 high buttons and the
    // 76 high sale icons keep their heights. The position {0, 0} given to each child is just a
    // placeholder.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    auto& group = column.AddComponent<Hud::SaleIconGroup>();

    auto& shopObject = Box(column, "ShopIcon", {0, 0}, {120, 56});
    auto& shop = shopObject.AddComponent<Hud::ShopIcon>();
    // The visible part is a child of the object that holds the component. The component gets it as
    // its Icon, and hiding the face leaves the component's own object active.
    auto& shopFace = Box(shopObject, "Face", {0, 0}, {120, 56});
    shop.Button = MakeButton(shopFace, A::CoinColor).HandleAs<engine::ui::Button>();
    UiArtImage::Add(shopFace, "Button_Orange", ButtonBorder, FrameCorners);
    auto& shopCoin = Box(shopFace, "Coin", {-38, 0}, {34, 34});
    Panel(shopCoin, {0, 0, 0, 0});
    UiArtImage::Add(shopCoin, "Coin");
    Label(shopFace, "Text", {16, 0}, {84, 56}, 22).SetText(Translate("Windows.ShopWindow.Title"));
    shop.Icon = shopFace.GetHandle();
    // Over the face's upper right corner, which is at {60, 28}.
    auto& dot = Hud::NotificationDot(shopFace, {54, 22}, 22);
    shop.NotificationIcon = dot.GetHandle();
    group.ShopIcon = shopObject.GetHandle();

    auto& noAdsObject = Box(column, "NoAdsIcon", {0, 0}, {120, 56});
    auto& noAds = noAdsObject.AddComponent<Hud::MetaNoAdsIcon>();
    // Split into object and face like the shop icon, for the same reason.
    auto& noAdsFace = Box(noAdsObject, "Face", {0, 0}, {120, 56});
    noAds.Button = MakeButton(noAdsFace, A::HeartColor).HandleAs<engine::ui::Button>();
    UiArtImage::Add(noAdsFace, "Button_Grey", ButtonBorder, FrameCorners);
    auto& noAdsMark = Box(noAdsFace, "Icon", {-40, 0}, {32, 32});
    Panel(noAdsMark, {0, 0, 0, 0});
    UiArtImage::Add(noAdsMark, "Icon_NoAds");
    auto& noAdsText = Label(noAdsFace, "Text", {20, 0}, {72, 56}, 16);
    // The translated text may be longer than the 72 units beside the mark, so it shrinks to fit.
    noAdsText.Label().EditSettings().autoSize = true;
    noAdsText.SetText(Translate("Windows.SaleWindow.NoAds"));
    noAds.Icon = noAdsFace.GetHandle();
    group.NoAdsIcon = noAdsObject.GetHandle();

    // A fixed set of slots is made up front and handed to the group in order, so slot 0 stands
    // highest. A further sale needs a larger SaleIconCount, as no slots are added later in this
    // builder.
    for (int i = 0; i < A::SaleIconCount; ++i) {
        auto& iconObject = Box(column, "SaleIcon_" + std::to_string(i), {0, 0}, {120, 76});
        auto& icon = iconObject.AddComponent<Hud::SaleIcon>();
        icon.Button = MakeButton(iconObject, A::SaleColor).HandleAs<engine::ui::Button>();
        // The sale's own picture at the icon's left (shown once the sale sets it), its title and
        // timer beside it, not over it, and clear of the icon's right side: both shrink to fit,
        // and a long timer ("Ends in 1 d 23 h") takes two lines.
        auto& picture = Box(iconObject, "Picture", {-37, 0}, {40, 40});
        // The picture spans -57 to -17 and the texts -16 to 52, which leaves 8 units free before
        // the icon's right edge at 60.
        auto& pictureImage = picture.AddComponent<engine::ui::Image>();
        pictureImage.SetRaycastTarget(false);
        pictureImage.SetPreserveAspect(true);
        // The image starts disabled because it has no picture yet; an enabled one could draw an
        // empty block beside the title.
        pictureImage.SetEnabled(false);
        icon.Back = pictureImage.HandleAs<engine::ui::Image>();
        auto& title = DrawnViewParts::Fitted(Label(iconObject, "Title", {18, 18}, {68, 26}, 16));
        title.Label().EditSettings().wordWrap = true;  // a long title ("Coins for ads") on two lines
        icon.Title = title.HandleAs<engine::ui::Text>();
        auto& timer = DrawnViewParts::Fitted(Label(iconObject, "Timer", {18, -14}, {68, 36}, 16));
        timer.Label().EditSettings().wordWrap = true;
        icon.Timer = timer.HandleAs<engine::ui::Text>();
        // Each slot starts hidden, so an unused one does not appear as an empty button.
        iconObject.SetActive(false);
        group.SaleIcons.push_back(icon.HandleAs<Hud::SaleIcon>());
    }
    // These builders add their buttons to the column themselves; the order of the calls is the
    // order in the column, below the sale slots.
    Hud::CakeSeriesButton::Build(column);
    Hud::ArcheologyEventButton::Build(column);
    ::Dozered::Events::UI::CrossPromoButton::Build(column);
}

// The column at the left under the top strip: the staged events' buttons.
void BuildEventColumn(engine::GameObject& canvas) {
    // Mirrors the icon column at the left edge: 20 units in and 16 below the top strip. The layout
    // again places the children without resizing them.
    auto& column = Anchored(canvas, "EventColumn", {0, 1}, {20, -(A::TopBarHeight + 16)}, {130, 380});
    auto& layout = column.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout.SetSpacing(12);
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    // Each event's slot leaves the layout while its event is off, so the shown ones close up.
    const auto slot = [](engine::Component& view) -> engine::GameObject& {
        auto& object = *view.Object();
        object.AddComponent<engine::ui::LayoutElement>();
        return object;
    };
    // The order of these calls is the order from top to bottom: cascade event, spacing,
    // tournament, leaderboard. The spacing has to be made between the first two buttons to land
    // above the tournament's.
    slot(Hud::CascadeEventView::Build(column));
    // Before the tournament's button, while nothing shown stands above it.
    auto& spacing = Box(column, "EmptySpacing", {0, 0}, {120, A::EventColumnSpacing});
    // Hidden at first, so it takes effect only when it is switched on.
    spacing.SetActive(false);
    auto& tournament = slot(Hud::TournamentButton::Build(column));
    slot(Hud::PrestigeLeaderboardButton::Build(column));
    // Added last, since it needs both the spacing and the tournament's slot, which it gets as
    // handles.
    auto& order = column.AddComponent<Hud::EventIconsOrderManager>();
    order.EmptySpacing = spacing.GetHandle();
    order.TournamentIcon = tournament.GetHandle();
}

// Makes the page with the play button and the boosters' timers and stores the play button in the
// view. Build reads that handle again at its end for the cake series, so this has to run before.
MainMetaScreen& BuildMainPage(engine::GameObject& container, engine::Vector2 size, MetaSceneView& view) {
    auto& page = Anchored(container, "MainScreen", {0, 0.5f}, {0, 0}, size);
    auto& screen = page.AddComponent<MainMetaScreen>();
    // Called by hand directly after the component is added, before any field is filled in here.
    screen.Reset();
    // The play button names the next level and starts the play flow.
    auto& playObject = Box(page, "PlayButton", {0, -10}, {360, 120});
    // The button is added before its wrapper on the same object; the NextLevelButton is given the
    // wrapper, not the button.
    MakeButton(playObject, A::PlayColor);
    auto& wrapper = playObject.AddComponent<::Dozered::Utils::ComponentWrappers::MultiImageButtonWrapper>();
    UiArtImage::Add(playObject, "Button_Green", ButtonBorder, FrameCorners * 2);
    Label(playObject, "Play", {0, 22}, {360, 56}, 44).SetText(Translate("Windows.StartLevelWindow.PlayText"));
    auto& play = playObject.AddComponent<::Dozered::Kitchen::View::Bars::NextLevelButton>();
    // The root is the very object the component stands on, so hiding it hides the component's
    // object as well.
    play.Root = playObject.GetHandle();
    play.Button = wrapper.HandleAs<::Dozered::Utils::ComponentWrappers::ButtonWrapper>();
    play.TextWrapper = Label(playObject, "Level", {0, -30}, {360, 40}, 28).HandleAs<engine::ui::Text>();
    view.PlayButton = play.HandleAs<::Dozered::Kitchen::View::Bars::NextLevelButton>();
    // The endless boosters' timers, each shown while its period runs.
    float x = -260;
    // The three boxes are centred at -260, 0 and 260; at 240 wide each, 20 units stay free between
    // neighbours.
    for (auto type : {Common::Enum::BoosterType::KingsFeast, Common::Enum::BoosterType::NonStickShield,
                      Common::Enum::BoosterType::KitchenKnight}) {
        auto& boosterObject = Box(page, "Endless_" + Common::BoosterTypeFactory::ConvertToString(type), {x, -140}, {240, 40});
        Panel(boosterObject, A::TabColor);
        auto& booster = boosterObject.AddComponent<EndlessBoosterView>();
        booster.BoosterType = type;
        booster.TimerText = Label(boosterObject, "Timer", {0, 0}, {240, 40}, 20).HandleAs<engine::ui::Text>();
        x += 260;
    }
    return screen;
}

UpgradesMetaScreen& BuildUpgradesPage(engine::GameObject& container, engine::Vector2 size) {
    // Starts at the same place in the container as the main page; setting the pages side by side
    // is left to the scroller.
    auto& page = Anchored(container, "UpgradesScreen", {0, 0.5f}, {0, 0}, size);
    auto& screen = page.AddComponent<UpgradesMetaScreen>();
    // Has to come before the fields below are set: a reset after them could clear the handles
    // again.
    screen.Reset();
    // Made before the panel so that it lies behind it. It is fully transparent here, and the
    // screen gets its image as a handle.
    auto& dim = Box(page, "Background", {0, 0}, size);
    screen.BackgroundImage = Panel(dim, {0, 0, 0, 0}).HandleAs<engine::ui::Image>();
    // 30 units stay free above and below the panel.
    const engine::Vector2 panelSize{720, size.y - 60};
    auto& panel = Box(page, "UpgradesPanel", {0, 0}, panelSize);
    Panel(panel, A::UpgradesPanelColor);
    UiArtImage::Add(panel, "Window_Frame", 32, FrameCorners * 2);
    // The list is drawn at the window canvas's scale, as in the upgrades window:
    // a card that many times larger, scaled down to the panel.
    const float k = A::WindowCanvasHeight / A::ReferenceHeight;
    // Enlarging by k and scaling by 1/k cancel out, so the card covers the panel exactly. With k =
    // 3 the 720 wide panel gets a card of 2160, drawn at a third of its size, and the caption's
    // size of 152 appears as about 51.
    auto& card = Box(panel, "UpgradesList", {0, 0}, {panelSize.x * k, panelSize.y * k});
    card.GetTransform().SetLocalScale({1 / k, 1 / k, 1});
    auto& title = Look::Part(card, "Title Bar", {{0, 0.88f}, {1, 1}});
    Look::Caption(title, "Title", {{0.2f, 0}, {0.8f, 1}}, 152, A::BarColor).SetText(Translate("Windows.UpgradeWindow.Title"));
    // The areas are fractions of the card: the list ends at 0.87 and the title bar begins at 0.88,
    // so the two do not overlap.
    auto& list = BuildUpgradesList(card, title, {{0.015f, 0.02f}, {0.985f, 0.87f}});
    card.AddComponent<UpgradesSounds>();
    screen.UpgradesPanel = list.HandleAs<engine::Component>();
    return screen;
}

// Makes one tab for each listed screen type and hands the bar and its tabs to the view. The list's
// order is the order from left to right.
void BuildBottomBar(engine::GameObject& canvas, MetaSceneView& view) {
    auto& barObject = Strip(canvas, "BottomBar", 0, A::BottomBarHeight);
    Panel(barObject, A::BarColor);
    UiArtImage::Add(barObject, "Meta_BottomBar", BottomBarBorder, FrameCorners);
    auto& bar = barObject.AddComponent<MetaBottomBar>();
    bar.BarRect = barObject.GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
    const std::vector<MetaScreenType> tabs{MetaScreenType::Leaderboards, MetaScreenType::Upgrades, MetaScreenType::Main,
                                           MetaScreenType::Collections, MetaScreenType::Teams};
    // Placed once from the left by their widths; the tabs keep their places while they resize.
    const float width = A::ReferenceWidth / static_cast<float>(tabs.size());
    // The left edge of the next tab. With a reference width of 1280 the five tabs start at 0, 256,
    // 512, 768 and 1024; each is drawn 8 units narrower than its share, which makes the gap at its
    // right.
    float x = 0;
    for (MetaScreenType type : tabs) {
        // Read once per tab while building: it selects the colour and the picture used while the
        // tab is not selected.
        const bool locked = ::Dozered::Manager::MetaScreenManager::IsMetaScreenLocked(type);
        auto& tabObject = Anchored(barObject, "Tab_" + MetaScreenTypeName(type), {0, 0.5f}, {x, 0},
                                   {width - 8, A::BottomBarHeight - 16});
        auto& tab = tabObject.AddComponent<MetaBottomBarButton>();
        tab.ButtonType = type;
        auto& button = MakeButton(tabObject, A::TabColor);
        tab.Button = button.HandleAs<engine::ui::Button>();
        tab.Background = tabObject.GetComponent<engine::ui::Image>()->HandleAs<engine::ui::Image>();
        tab.SelectedBackgroundSprite = A::SelectedTabColor;
        tab.UnselectedBackgroundSprite = locked ? A::LockedTabColor : A::TabColor;
        tab.SelectedBackgroundPicture = "Tab_FaceSelected";
        tab.UnselectedBackgroundPicture = locked ? "Tab_FaceLocked" : "Tab_Face";
        // Every tab starts with its unselected look, so this has to follow the choice of the
        // picture above. The selected look is stored in the tab for later.
        UiArtImage::Add(tabObject, tab.UnselectedBackgroundPicture, ButtonBorder, FrameCorners);
        auto& icon = Box(tabObject, "Icon", {0, 10}, {44, 44});
        Panel(icon, engine::Color::White());
        UiArtImage::Add(icon, "Tab_" + MetaScreenTypeName(type));
        tab.IconRoot = icon.GetHandle();
        // Each tab gets both an icon and a lock, open or not; the button component holds the two
        // roots, and neither is hidden here.
        auto& lock = Box(tabObject, "Lock", {0, 4}, {40, 40});
        Panel(lock, A::BarColor);
        auto& lockMark = Label(lock, "Mark", {0, 0}, {40, 40}, 14);
        lockMark.SetText("lock");
        UiArtImage::Add(lock, "Icon_Lock", 0, 1, {lockMark.Object()->GetHandle()});
        tab.LockedIconRoot = lock.GetHandle();
        tab.LockRect = lock.GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
        tab.NameText = Label(tabObject, "Name", {0, -28}, {width, 26}, 18, Align::Center, A::BarColor).HandleAs<engine::ui::Text>();
        // The badge is made for the upgrades tab alone; on the other tabs the Notification handle
        // stays empty, so code using it has to allow for that.
        if (type == MetaScreenType::Upgrades) {
            auto& badge = Box(tabObject, "Badge", {40, 26}, {30, 30});
            auto& notification = badge.AddComponent<MetaBottomBarUpgradeNotification>();
            auto& counter = Box(badge, "Counter", {0, 0}, {30, 30});
            Panel(counter, A::HeartColor);
            notification.CounterRoot = counter.GetHandle();
            notification.CounterText = Label(counter, "Text", {0, 0}, {30, 30}, 18).HandleAs<engine::ui::Text>();
            // The arrow lies almost on the same spot as the counter and draws over it when both
            // are shown; the notification holds a handle to each.
            auto& arrow = Box(badge, "Arrow", {0, 4}, {32, 40});
            Panel(arrow, A::PlayColor);
            UiArtImage::Add(arrow, "Badge_UpgradeArrow");
            notification.UpgradeArrow = arrow.GetHandle();
            tab.Notification = notification.HandleAs<MetaBottomBarUpgradeNotification>();
        }
        bar.Buttons.push_back(tab.HandleAs<MetaBottomBarButton>());
        // Advances by the full share, not by the narrower drawn width; otherwise the gaps would
        // add up and the last tab would stop short of the end.
        x += width;
    }
    view.BottomBar = bar.HandleAs<MetaBottomBar>();
}

}  // namespace

// Searches the world anew on each call. A view already asked to be destroyed is passed over, so
// during a change of scenes the old one is not returned beside the new; with none left the result
// is null.
MetaSceneView* MetaSceneView::Find() {
    for (auto* view : engine::Engine::Current().GetWorld().FindObjectsOfType<MetaSceneView>())
        if (view && !view->IsDestroyRequested()) return view;
    return nullptr;
}

// Expects the scene that is to own the objects: the camera, the canvas root and the room are all
// created in it. The view sits on the canvas root and lives as long as that object, so the
// returned reference must not be kept beyond it.
MetaSceneView& MetaSceneAssembler::Build(engine::Scene* scene) {
    auto& world = engine::Engine::Current().GetWorld();
    // The scene's own camera: one of another scene may go with its scene.
    auto& cameraObject = world.CreateObject("Main Camera", scene);
    engine::Camera* camera = &cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<::Dozered::Utils::DefaultCamera>();
    auto& root = world.CreateObject("MetaScene", scene);
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    // The canvas is tied to the camera, so it stays in view while the camera pans over the room.
    canvas.SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(camera);
    canvas.SetPlaneDistance(10);
    canvas.SetSortingOrder(SortingOrder);
    auto& scaler = root.AddComponent<engine::ui::CanvasScaler>();
    scaler.SetUiScaleMode(engine::ui::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({ReferenceWidth, ReferenceHeight});
    scaler.SetScreenMatchMode(engine::ui::ScreenMatchMode::MatchWidthOrHeight);
    // A match of 1 scales by height alone: the canvas is ReferenceHeight units high in any window,
    // and the width varies. With a 1280 x 720 reference, a window of 2160 x 1080 gives 1440 x 720
    // units. That is why the strips stretch and the columns hang from the edges.
    scaler.SetMatchWidthOrHeight(1);
    auto& view = root.AddComponent<MetaSceneView>();

    // The plain colour shows until the restaurant's room (in the scene, under the canvas) is drawn
    // from its meta bundle; the normal look shows, the prestige one waits hidden.
    camera->SetBackgroundColor(BackgroundColor);
    // Stretched over the canvas but with no image of its own, so it covers nothing of the room
    // behind; it carries the setter.
    auto& background = Box(root, "Background", {0, 0}, {0, 0});
    auto* backgroundRect = background.GetComponent<engine::RectTransform>();
    backgroundRect->SetAnchorMin({0, 0});
    backgroundRect->SetAnchorMax({1, 1});
    // Has to exist before MetaRoom::Build, which fills in its two room pictures.
    auto& backgroundSetter = background.AddComponent<Scene::RoomBackgroundSetter>();

    // The pager between the bars, across the screen. Its play area holds one page: the whole
    // width on a phone, the reference width in the middle on desktop (its adapter); the pages
    // stand side by side one pager's width apart, so only the selected one is in view.
    const float pageHeight = ReferenceHeight - TopBarHeight - BottomBarHeight;
    auto& pager = Strip(root, "Pager", 0, pageHeight);
    auto* pagerRect = pager.GetComponent<engine::RectTransform>();
    // Strip leaves the pager at the canvas's bottom; it is raised by the bottom bar's height.
    // Since its own height is the canvas minus both bars, it ends exactly where the top strip
    // begins.
    pagerRect->SetAnchoredPosition({0, BottomBarHeight});
    auto& playArea = Box(pager, "PlayArea", {0, 0}, {0, 0});
    auto* playRect = playArea.GetComponent<engine::RectTransform>();
    // Anchors in opposite corners and a size difference of 0 make the play area follow the pager's
    // size.
    playRect->SetAnchorMin({0, 0});
    playRect->SetAnchorMax({1, 1});
    playRect->SetSizeDelta({0, 0});
    auto& layout = root.AddComponent<DA::DesktopAdapterGroup>();
    auto& playLayout = playArea.AddComponent<DA::DesktopAdapterGameplayRect>();
    playLayout.PlayArea = playRect->HandleAs<engine::RectTransform>();
    playLayout.DesktopPlayAreaSize = {ReferenceWidth, pageHeight};
    layout.SubAdapters.push_back(playLayout.HandleAs<DA::BaseDesktopAdapter>());
    // The adapters are connected here but not applied; the view exposes the group for that.
    view.RootAdapter = layout.HandleAs<DA::DesktopAdapterGroup>();
    auto& scroller = pager.AddComponent<MetaScreenScroller>();
    scroller.Root = pagerRect->HandleAs<engine::RectTransform>();
    scroller.PlayArea = playRect->HandleAs<engine::RectTransform>();
    // As wide as one page and anchored at the play area's left middle, the same way the pages are
    // anchored inside it.
    auto& container = Anchored(playArea, "Screens", {0, 0.5f}, {0, 0}, {ReferenceWidth, pageHeight});
    scroller.ScreensContainer = container.GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
    auto& main = BuildMainPage(container, {ReferenceWidth, pageHeight}, view);
    // Needs the finished main page: the drag area becomes its first child, behind the play button,
    // so the button still gets its own taps.
    view.RoomScroll = MetaRoom::Build(scene, *camera, *main.Object(), backgroundSetter).HandleAs<Utils::CameraScroll>();
    auto& upgrades = BuildUpgradesPage(container, {ReferenceWidth, pageHeight});
    scroller.Screens = {main.HandleAs<BaseMetaScreen>(), upgrades.HandleAs<BaseMetaScreen>()};
    view.Scroller = scroller.HandleAs<MetaScreenScroller>();

    // Made after the pager, so the strip draws over the pages.
    auto& top = Strip(root, "TopBar", 1, TopBarHeight);
    Panel(top, BarColor);
    UiArtImage::Add(top, "Meta_TopBar", BottomBarBorder, FrameCorners);
    auto& topUi = top.AddComponent<Hud::MetaTopUI>();
    topUi.IgnoreShowHide = true;
    view.TopUi = topUi.HandleAs<Hud::MetaTopUI>();
    view.Coins = BuildCoins(top).HandleAs<Hud::CurrencyUI>();
    view.Lives = BuildLives(top).HandleAs<Hud::HealthUI>();
    view.Prestige = BuildPrestigeCurrency(top).HandleAs<Hud::PrestigeCurrencyUI>();
    auto& profile = BuildProfile(top);
    auto& settings = BuildSettings(top);
    // Has to follow the three counters, which it looks up by name among the strip's children, and
    // the two buttons.
    LayOutTopBar(top, profile, settings);

    BuildIconColumn(root);
    BuildEventColumn(root);
    // Comes before the cake series' shows below, which have to be the last children to cover the
    // bars too.
    BuildBottomBar(root, view);
    // The cake series' shows draw over everything else.
    if (auto* cake = root.GetComponentInChildren<Hud::CakeSeriesButton>(true); cake && view.PlayButton)
        cake->BuildShows(root, *view.PlayButton.Get()->Object());
    return view;
}

}  // namespace Dozered::Meta::UI
