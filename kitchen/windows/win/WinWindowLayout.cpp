// The win window's built-in look, drawn as shapes and labels: a panel with
// its title, the coin and event counters, the dial of the accuracy game with
// its ad buttons, the decline and collect buttons, and the two bonus messages
// over a dimming layer.
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kitchen/play/common/KitchenArt.h"
#include "kitchen/view/hud/WinWindowGoalUI.h"
#include "kitchen/windows/widgets/PrestigeView.h"
#include "kitchen/windows/accuracy/WinWindowAccuracyGameBlock.h"
#include "kitchen/windows/win/WinWindow.h"
#include "kitchen/windows/win/WinWindowAnimationsProvider.h"
#include "ui/common/text/CurvedRichText.h"
#include "ui/views/DrawnViewParts.h"
#include "ui/windows/WindowCanvas.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowShowHideAnimation.h"
#include "util/localization/behaviours/LocaleText.h"
#include "util/wrappers/TextWrapper.h"

namespace Dozered::Kitchen::Windows {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Utils::ComponentWrappers::ButtonWrapper;

// Colours of the window.
constexpr Color PanelColour{0.98f, 0.91f, 0.74f, 1};
// Seen as the rim around the flat panel face while the frame picture is not drawn.
constexpr Color PanelEdgeColour{0.55f, 0.33f, 0.18f, 1};
constexpr Color RibbonColour{0.85f, 0.2f, 0.22f, 1};
// Colours the coin icons while their picture is not drawn, and the prestige percent in any case.
constexpr Color CoinColour{1.0f, 0.78f, 0.1f, 1};
constexpr Color EventColour{0.93f, 0.35f, 0.55f, 1};
constexpr Color TournamentColour{0.36f, 0.6f, 0.95f, 1};
constexpr Color DarkText{0.3f, 0.17f, 0.08f, 1};
constexpr Color CollectColour{0.3f, 0.72f, 0.25f, 1};
constexpr Color AdColour{0.95f, 0.55f, 0.1f, 1};
constexpr Color DeclineColour{0.62f, 0.6f, 0.58f, 1};
constexpr Color LateralColour{0.93f, 0.42f, 0.3f, 1};
constexpr Color AverageColour{0.98f, 0.76f, 0.25f, 1};
constexpr Color MaxColour{0.36f, 0.78f, 0.3f, 1};
constexpr Color PointerColour{0.25f, 0.14f, 0.08f, 1};
constexpr Color PrestigeStarTint{0.72f, 0.55f, 1.0f, 1};
// The goal's earned amount and its target, as rich-text colours.
constexpr const char* GoalEarnedColour = "3a8f2a";
constexpr const char* GoalTargetColour = "4a2b14";

// The texts a player reads, by id.
constexpr const char* TitleTextId = "Windows.WinWindow.Title";
constexpr const char* CollectTextId = "Windows.WinWindow.Collect";
constexpr const char* NoThanksTextId = "Windows.WinWindow.NoThanks";
// Used on one of the three decline buttons; the other two read NoThanksTextId.
constexpr const char* SkipTextId = "Windows.WinWindow.Skip";

// The window's pictures in the common kitchen bundle: nine-slice frames with
// their corners' size in image pixels, the header's ribbon and stars.
constexpr const char* FramePicture = "Window_Frame";
constexpr const char* CoinPicture = "Coin";
constexpr const char* EventItemPicture = "Event_Cascade";
constexpr const char* TournamentItemPicture = "Event_Combo";
// At FrameScale 4 a corner of 32 image pixels takes up 128 units of the canvas.
constexpr float FrameBorder = 32;
constexpr const char* CollectPicture = "Button_Green";
constexpr const char* AdPicture = "Button_Orange";
constexpr const char* DeclinePicture = "Button_Grey";
// Drawn at the same scale, so a button's corner takes 26 x 4 = 104 units.
constexpr float ButtonBorder = 26;
constexpr const char* RibbonPicture = "Window_Ribbon";
// The ribbon's arch under the title: half the title's width per unit of the arch's curve, and
// how much higher the middle stands than the ends.
constexpr float TitleArchWidth = 700, TitleArchHeight = 40;
constexpr const char* StarPicture = "Window_Star";
// The frames' corners drawn this many times their image size on the window's large canvas.
constexpr float FrameScale = 4;

// A dark outline keeps a caption readable on its picture.
engine::ui::Text& Outline(engine::ui::Text& text) {
    return ::Dozered::Common::UI::DrawnViewParts::Outlined(text, Color{0.29f, 0.2f, 0.15f, 1});
}

// A caption in one colour without its outline.
void Plain(engine::ui::Text& text, Color colour) {
    // Undoes what Button does to its caption, so it has to be called after the button is made.
    text.Material().outline = false;
    text.SetColor(colour);
}

// Makes the window's objects in one go and wires their handles together. It keeps plain references
// to the window and the world, so it must not outlive either; Build at the end of the file uses a
// temporary for a single call.
class Builder {
public:
    explicit Builder(WinWindow& window) : _window(window), _world(engine::Engine::Current().GetWorld()) {}

    // Positions count from the parent's centre to the object's pivot, with y upwards: {0, -1020}
    // under the root is 1020 units below the root's middle. A pivot other than the centre shifts
    // the object against that point, which the dial's needle makes use of.
    GameObject& Node(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                     Vector2 pivot = {0.5f, 0.5f}) {
        auto& object = _world.CreateObject(name, parent.GetScene());
        object.SetParent(&parent);
        object.SetLayer(::Dozered::Common::UI::WindowCanvas::UiLayer);
        auto& rect = object.AddComponent<engine::RectTransform>();
        // Both anchors lie on the parent's centre, so the size delta is the object's actual size
        // and does not change when the parent is resized later. The ribbon depends on this.
        rect.SetAnchorMin({0.5f, 0.5f});
        rect.SetAnchorMax({0.5f, 0.5f});
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object;
    }

    // The object's image drawn from the picture once the kitchen's bundles hold it (a frame with a border).
    KitchenArtImage& Art(GameObject& object, const char* picture, float border = 0) {
        // A border of 0 is for plain pictures such as the coin and the stars; a frame passes its
        // corner size in image pixels.
        return KitchenArtImage::Add(object, picture, border, FrameScale);
    }

    GameObject& Box(GameObject& parent, const std::string& name, Vector2 position, Vector2 size, Color colour) {
        auto& object = Node(parent, name, position, size);
        auto& image = object.AddComponent<engine::ui::Image>();
        image.SetColor(colour);
        // Panels and icons must not take clicks meant for the buttons.
        image.SetRaycastTarget(false);
        return object;
    }

    engine::ui::Text& Label(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                            const std::string& text, float fontSize, Color colour) {
        auto& object = Node(parent, name, position, size);
        auto& label = object.AddComponent<engine::ui::Text>();
        // A caption lies over its button, and would catch the pointer if it were a raycast target.
        label.SetRaycastTarget(false);
        label.SetText(text);
        label.SetFontSize(fontSize);
        label.SetColor(colour);
        auto& settings = label.Label().EditSettings();
        settings.hAlign = engine::render::HorizontalAlign::Center;
        settings.vAlign = engine::render::VerticalAlign::Middle;
        return label;
    }

    // A button drawn from its picture (its colour without one), with the caption of
    // the text id (none when empty: the window sets it); its wrapper takes the clicks.
    ButtonWrapper& Button(GameObject& parent, const std::string& name, Vector2 position, Vector2 size, Color colour,
                          const char* picture, const std::string& captionId, engine::ui::Text** captionOut = nullptr) {
        auto& object = Node(parent, name, position, size);
        // Added directly and not through Box, which would turn the raycast off and leave the
        // button without clicks.
        auto& image = object.AddComponent<engine::ui::Image>();
        image.SetColor(colour);
        Art(object, picture, ButtonBorder);
        object.AddComponent<engine::ui::Button>();
        auto& wrapper = object.AddComponent<ButtonWrapper>();
        // The caption keeps 20 units clear at each side and 10 above and below: a 900 by 260
        // button gets an 860 by 240 caption.
        auto& text = Label(object, name + " Caption", {0, 0}, {size.x - 40, size.y - 20}, "", 96, Color::White());
        Outline(text);
        // With an empty id no LocaleText is added, so the caller can attach a LocaleTextDynamic to
        // the same label through captionOut.
        if (!captionId.empty()) text.Object()->AddComponent<QF::Localization::Behaviours::LocaleText>().Id = captionId;
        if (captionOut) *captionOut = &text;
        return wrapper;
    }

    // One reward counter, with the icon on the left and the number on the right. The icon reaches
    // from x -300 to -100 and the number from -100 to 340, so they meet without overlapping.
    WinWindowRewardItemView& Counter(GameObject& parent, const std::string& name, Vector2 position, Color colour) {
        auto& object = Node(parent, name, position, {700, 260});
        auto& view = object.AddComponent<WinWindowRewardItemView>();
        // Read after Node has placed the object and before any animation moves it, so it records
        // the counter's resting place.
        view.DefaultPosition = object.GetTransform().LocalPosition();
        auto& icon = Box(object, name + " Icon", {-200, 0}, {200, 200}, colour);
        // Icon and number carry a canvas group each, so that each can appear by itself. The group
        // has to be added before the lookup two lines down, which uses the result without a test.
        icon.AddComponent<engine::ui::CanvasGroup>();
        auto& iconAppear = icon.AddComponent<ItemAppearAnimationProvider>();
        iconAppear.CanvasGroup = icon.GetComponent<engine::ui::CanvasGroup>()->HandleAs<engine::ui::CanvasGroup>();
        auto& number = Label(object, name + " Number", {120, 0}, {440, 220}, "0", 150, DarkText);
        number.Object()->AddComponent<engine::ui::CanvasGroup>();
        auto& numberAppear = number.Object()->AddComponent<ItemAppearAnimationProvider>();
        numberAppear.CanvasGroup = number.Object()->GetComponent<engine::ui::CanvasGroup>()->HandleAs<engine::ui::CanvasGroup>();
        auto& counter = number.Object()->AddComponent<CounterAnimationProvider>();
        counter.CounterText = number.HandleAs<engine::ui::Text>();
        // The same colour as the label's own, in all four entries, so the number looks alike
        // before and after the counter applies it.
        counter.DefaultColor = {DarkText, DarkText, DarkText, DarkText};
        view.IconAppearAnimationProvider = iconAppear.HandleAs<ItemAppearAnimationProvider>();
        view.CounterAppearAnimationProvider = numberAppear.HandleAs<ItemAppearAnimationProvider>();
        view.CounterAnimationProvider = counter.HandleAs<CounterAnimationProvider>();
        return view;
    }

    // The index counts from 0 and the object's name from 1.
    AccuracyGameTextContainer& SegmentLabel(GameObject& parent, int index, Vector2 position) {
        const std::string name = "Segment " + std::to_string(index + 1);
        auto& object = Node(parent, name, position, {260, 130});
        auto& container = object.AddComponent<AccuracyGameTextContainer>();
        // The four labels share one place and size and start empty. The container gets a separate
        // view for each kind of text, so a segment can show coins, a multiplier or a percent in
        // the same spot.
        auto view = [&](const char* kind, float size) {
            auto& text = Label(object, name + " " + kind, {0, 0}, {260, 130}, "", size, DarkText);
            auto& textView = text.Object()->AddComponent<AccuracyGameTextView>();
            textView.MultiplierText = text.HandleAs<engine::ui::Text>();
            return textView.HandleAs<AccuracyGameTextView>();
        };
        container.CoinNumberView = view("Coins", 80);
        container.MultiplierWholeNumberView = view("Whole", 110);
        container.MultiplierPointNumberView = view("Point", 90);
        container.PercentView = view("Percent", 80);
        return container;
    }

    WinWindowAccuracyGameBlock& AccuracyBlock(GameObject& parent) {
        // The block covers y -200 to -1200 under the root's centre: the dial takes the upper 600
        // units and the ad buttons stand below it.
        auto& object = Node(parent, "Accuracy Game Block", {0, -700}, {1600, 1000});
        auto& block = object.AddComponent<WinWindowAccuracyGameBlock>();
        auto& dial = Node(object, "Accuracy Game", {0, 200}, {1200, 600});
        auto& game = dial.AddComponent<AccuracyGame>();
        // Five bands across the half-dial, right to left: lateral, average, maximum, average, lateral.
        const Color bands[] = {LateralColour, AverageColour, MaxColour, AverageColour, LateralColour};
        for (int i = 0; i < 5; ++i) {
            // Gives 480, 240, 0, -240 and -480. The bands are 230 wide at a spacing of 240, which
            // leaves gaps of 10.
            const float x = 480.0f - 240.0f * static_cast<float>(i);
            Box(dial, "Band " + std::to_string(i + 1), {x, 0}, {230, 220}, bands[i]);
            // Pushed in the same order as the bands, so index 0 in the game is the rightmost band
            // and index 2 the maximum in the middle. Changing the direction of the loop would
            // change which band an index means.
            game.AccuracyGameTextContainers.push_back(
                SegmentLabel(dial, i, {x, 0}).HandleAs<AccuracyGameTextContainer>());
        }
        // The turning point lies 50 units below the bands, whose lower edge is at y -110.
        auto& pivot = Node(dial, "Pointer", {0, -160}, {10, 10});
        // The pivot at the needle's left end puts that end on the turning point. Turning the
        // parent then swings the whole 560 unit needle around it, and at no rotation it points to
        // the right, where the first band is.
        auto& needle = Node(pivot, "Pointer Needle", {0, 0}, {560, 36}, {0, 0.5f});
        needle.AddComponent<engine::ui::Image>().SetColor(PointerColour);
        Box(pivot, "Pointer Hub", {0, 0}, {90, 90}, PointerColour);
        // The game gets the turning point, not the needle, so the hub and the needle turn
        // together.
        game.PointerRoot = pivot.GetHandle();

        // Two sets of ad buttons stand in the same place, each under a parent of its own, so that
        // a whole set can be switched on or off at once.
        auto& buttons = Node(object, "Ad Buttons", {0, -260}, {1000, 240});
        engine::ui::Text* caption = nullptr;
        auto& getReward = Button(buttons, "Get Reward Button", {0, 0}, {1000, 240}, AdColour, AdPicture, "", &caption);
        // The caption was made with an empty id, so this component alone decides its text.
        auto& adText = caption->Object()->AddComponent<QF::Localization::Behaviours::LocaleTextDynamic>();
        auto& pulse = getReward.Object()->AddComponent<Utils::ComponentWrappers::PulsingObjectWrapper>();
        // At its largest the 1000 unit button is 1080 wide. Only this button pulses; the payers'
        // one has no such wrapper.
        pulse.ScaleFactor = 1.08f;
        // Same place and size as the set above, so the block can swap one for the other without
        // moving anything.
        auto& payers = Node(object, "Payers Ad Buttons", {0, -260}, {1000, 240});
        engine::ui::Text* payersCaption = nullptr;
        auto& getRewardPayers = Button(payers, "Get Reward Payers Button", {0, 0}, {1000, 240}, AdColour, AdPicture, "", &payersCaption);
        auto& payersText = payersCaption->Object()->AddComponent<QF::Localization::Behaviours::LocaleTextDynamic>();

        block.AccuracyGame = game.HandleAs<AccuracyGame>();
        block.ButtonsParent = buttons.GetHandle();
        block.GetRewardButton = getReward.HandleAs<ButtonWrapper>();
        block.PayersButtonsParent = payers.GetHandle();
        block.GetRewardPayers = getRewardPayers.HandleAs<ButtonWrapper>();
        block.PulsingButton = pulse.HandleAs<Utils::ComponentWrappers::PulsingObjectWrapper>();
        block.AccuracyGameAdButtonText = adText.HandleAs<QF::Localization::Behaviours::LocaleTextDynamic>();
        block.AccuracyGameAdPayersText = payersText.HandleAs<QF::Localization::Behaviours::LocaleTextDynamic>();
        return block;
    }

    WinWindowBonusMessageAnimationProvider& BonusMessage(GameObject& parent) {
        // The parent passed in is the window itself and not the card's root, so the message keeps
        // its place when the root is moved to centre a shortened card.
        auto& object = Node(parent, "Bonus Message", {0, 0}, {2156, 3326});
        auto& message = object.AddComponent<WinWindowBonusMessageAnimationProvider>();
        // Far larger than the canvas, so the dimming reaches past the edges on screens of other
        // proportions. It starts fully transparent.
        auto& dim = Box(object, "Bonus Message Blackout", {0, 0}, {6000, 6000}, {0, 0, 0, 0});
        auto& root = Node(object, "Bonus Message Text", {0, 200}, {1600, 700});
        auto& upper = Label(root, "Bonus Message Amount", {0, 120}, {1200, 320}, "", 260, Color::White());
        auto& icon = Box(root, "Bonus Message Coin", {-560, 120}, {200, 200}, CoinColour);
        Art(icon, CoinPicture);
        auto& lower = Label(root, "Bonus Message Caption", {0, -180}, {1600, 220}, "", 150, Color::White());
        // On the same object as the label, so the text found for the id is written into this
        // caption.
        auto& localized = lower.Object()->AddComponent<QF::Localization::Behaviours::LocaleTextDynamic>();
        message.BackgroundImage = dim.GetComponent<engine::ui::Image>()->HandleAs<engine::ui::Image>();
        message.TextRoot = root.GetHandle();
        message.UpperLine = upper.HandleAs<engine::ui::Text>();
        message.UpperLineCoinIcon = icon.GetHandle();
        message.LowerLine = lower.HandleAs<engine::ui::Text>();
        message.LowerLineLocalization = localized.HandleAs<QF::Localization::Behaviours::LocaleTextDynamic>();
        return message;
    }

    WinWindowPrestigeBonusMessageAnimationProvider& PrestigeMessage(GameObject& parent) {
        auto& object = Node(parent, "Prestige Message", {0, 0}, {2156, 3326});
        auto& message = object.AddComponent<WinWindowPrestigeBonusMessageAnimationProvider>();
        // The same oversized, transparent layer as in the two-line message. Each message owns its
        // layer, so the two can be dimmed and reset independently.
        auto& dim = Box(object, "Prestige Message Blackout", {0, 0}, {6000, 6000}, {0, 0, 0, 0});
        auto& root = Node(object, "Prestige Message Text", {0, 200}, {1600, 500});
        auto& line = Label(root, "Prestige Message Percent", {0, 0}, {1400, 400}, "", 280, CoinColour);
        // The glow handle is left empty for both messages, which test it before each use.
        message.BackgroundImage = dim.GetComponent<engine::ui::Image>()->HandleAs<engine::ui::Image>();
        message.TextRoot = root.GetHandle();
        message.TextLine = line.HandleAs<engine::ui::Text>();
        return message;
    }

    // Components already on the window object are reused, but the child objects are made anew on
    // each call, so this is meant to run once per window. The card goes under one root that can
    // move as a whole, and the messages go on the window beside it. The handles are filled along
    // the way, and the final Deinit depends on them.
    void Build() {
        auto& self = *_window.Object();
        self.SetLayer(::Dozered::Common::UI::WindowCanvas::UiLayer);
        auto& rect = self.GetComponent<engine::RectTransform>() ? *self.GetComponent<engine::RectTransform>()
                                                                 : self.AddComponent<engine::RectTransform>();
        // Anchors in opposite corners with no size delta stretch the window over its whole parent,
        // unlike the centred objects made by Node.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        rect.SetAnchoredPosition({0, 0});
        auto* group = self.GetComponent<engine::ui::CanvasGroup>();
        if (!group) group = &self.AddComponent<engine::ui::CanvasGroup>();
        auto* animation = self.GetComponent<::Dozered::Common::UI::WindowShowHideAnimation>();
        // As with the canvas group, an animation already present is kept, but its start, end and
        // alpha group are overwritten below.
        if (!animation) animation = &self.AddComponent<::Dozered::Common::UI::WindowShowHideAnimation>();
        animation->StartAnim = ::Dozered::Common::UI::StartAnimType::FadeUp;
        animation->EndAnim = ::Dozered::Common::UI::EndAnimType::FadeDown;
        animation->AlphaGroup = group->HandleAs<engine::ui::CanvasGroup>();
        if (auto* controller = _window.Controller())
            controller->ShowHideAnimation = animation->HandleAs<::Dozered::Common::UI::WindowShowHideAnimation>();

        auto& root = Node(self, "Win Window Root", {0, 0}, {1900, 2900});
        // The panel: its drawn frame, or an edge and a face in flat colours without it.
        // The card stands a little low and short of the root, so that the stars over its
        // ribbon stay on a 16:9 screen (3326 units high) with the decline button under them.
        auto& edge = Box(root, "Panel Edge", {0, -150}, {1900, 2600}, PanelEdgeColour);
        auto& edgeArt = Art(edge, FramePicture, FrameBorder);
        // 60 units smaller both ways than the edge, which leaves a rim of 30 all round.
        auto& face = Box(root, "Panel", {0, -150}, {1840, 2540}, PanelColour);
        // The frame picture covers rim and face alike, so the flat face is listed as a part it
        // replaces.
        edgeArt.Replaced.push_back(face.GetHandle());
        auto& effects = root.AddComponent<WinWindowAnimationsProvider>();
        // The provider sits on the very object it moves.
        effects.RootNode = root.GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();

        // The header: three stars over the ribbon that carries the title.
        // (Clear until drawn: stars have no stand-in.)
        // In a prestige round, and once every restaurant is done, the stars are purple.
        auto& normalStars = Node(root, "Header Stars", {0, 0}, {1900, 2900});
        auto& prestigeStars = Node(root, "Prestige Header Stars", {0, 0}, {1900, 2900});
        for (const auto& [x, y, side] : {std::tuple{-420.0f, 1260.0f, 300.0f}, std::tuple{0.0f, 1340.0f, 380.0f}, std::tuple{420.0f, 1260.0f, 300.0f}}) {
            Art(Box(normalStars, "Header Star", {x, y}, {side, side}, Color::Clear()), StarPicture);
            // The tint is set on the component that Art returns and touches only this set; the
            // normal stars keep the picture's own colours.
            Art(Box(prestigeStars, "Prestige Header Star", {x, y}, {side, side}, Color::Clear()), StarPicture).Tint = PrestigeStarTint;
        }
        auto& header = root.AddComponent<::Dozered::Common::UI::PrestigeOrEpisodesCompletedView>();
        header.NormalRoot = normalStars.GetHandle();
        header.PrestigeRoot = prestigeStars.GetHandle();
        // Hidden from the start, so the two sets never lie over each other before the header view
        // has chosen.
        prestigeStars.SetActive(false);
        _window.HeaderPrestigeView = header.HandleAs<::Dozered::Common::UI::PrestigeView>();
        auto& ribbon = Box(root, "Header Ribbon", {0, 1000}, {1700, 320}, RibbonColour);
        // The flat ribbon is a child of its own because it is smaller than the picture. It is
        // listed as replaced, so it gives way once the picture is drawn.
        Art(ribbon, RibbonPicture).Replaced.push_back(Box(ribbon, "Ribbon Stand-In", {0, 0}, {1700, 320}, RibbonColour).GetHandle());
        // The picture needs 2000 by 524, which is 50 units past the panel on either side. The flat
        // child keeps its 1700 by 320, since its anchors lie on one point.
        ribbon.GetComponent<engine::RectTransform>()->SetSizeDelta({2000, 524});
        // The resized parent must not show as a flat block of its own; the child carries the
        // colour until the picture is there.
        ribbon.GetComponent<engine::ui::Image>()->SetColor(Color::Clear());
        auto& title = Label(root, "Title", {0, 1020}, {1400, 260}, "", 170, Color::White());
        Outline(title);
        // The label was made empty; its text comes from this id.
        title.Object()->AddComponent<QF::Localization::Behaviours::LocaleText>().Id = TitleTextId;
        // The title arches with the ribbon: its middle stands higher than its ends.
        auto& arch = title.Object()->AddComponent<::Dozered::Common::UI::Text::CurvedRichText>();
        arch.xScale = TitleArchWidth;
        arch.yScale = TitleArchHeight;
        title.Object()->AddComponent<engine::ui::CanvasGroup>();
        effects.TitleCanvasGroup = title.Object()->GetComponent<engine::ui::CanvasGroup>()->HandleAs<engine::ui::CanvasGroup>();

        // The level's goal under the ribbon (coins, likes or dishes), earned over the
        // target; it slides in from below. Its line stands midway between the
        // ribbon's band and the coin counter's icon, clear of both.
        auto& goalBlock = Node(root, "Goal", {0, 810}, {1000, 130});
        auto& goalText = Label(goalBlock, "Goal Text", {0, 0}, {1000, 130}, "", 110, DarkText);
        auto& goal = goalBlock.AddComponent<::Dozered::Kitchen::View::WinWindowGoalUI>();
        goal.CurrentAmountTextColor = GoalEarnedColour;
        goal.GoalAmountTextColor = GoalTargetColour;
        goal.TextWrapper = goalText.Object()->AddComponent<Utils::ComponentWrappers::TextWrapper>()
                               .HandleAs<Utils::ComponentWrappers::TextWrapper>();
        goal.MoveDirectionVector = {0, -120};
        _window.GoalUI = goal.HandleAs<engine::Component>();

        auto& money = Counter(root, "Coins Counter", {0, 620}, CoinColour);
        // The icon's appear animation sits on the icon box itself, so its object is the one to
        // carry the picture.
        Art(*money.IconAppearAnimationProvider->Object(), CoinPicture);
        auto& events = Counter(root, "Event Items Counter", {450, 620}, EventColour);
        // One row below the event counter: 620 - 360 = 260 is just a counter's height, so the two
        // touch but do not overlap.
        auto& tournament = Counter(root, "Tournament Items Counter", {450, 360}, TournamentColour);
        // The items' drawn pictures: the cascade event's basket until the running event gives its
        // own item's, the tournament's trophy.
        Art(*events.IconAppearAnimationProvider->Object(), EventItemPicture);
        Art(*tournament.IconAppearAnimationProvider->Object(), TournamentItemPicture);
        auto& eventIcon = events.Object()->AddComponent<EventItemIconView>();
        // The same image the basket picture was put on, so the event's own item appears in its
        // place and not beside it.
        eventIcon.Icon = events.IconAppearAnimationProvider->Object()->GetComponent<engine::ui::Image>()->HandleAs<engine::ui::Image>();
        effects.MoneyIncomeItemView = money.HandleAs<WinWindowRewardItemView>();
        // At x 0 the 700 wide coin counter reaches to 350 and would cover part of the event
        // counter, which begins at x 100. Moved to -450 it ends at -100 and leaves 200 units free
        // between them.
        effects.Money2RewardsEndPoint = money.GetTransform().LocalPosition() + engine::Vector3{-450, 0, 0};
        effects.EventItemView = events.HandleAs<WinWindowRewardItemView>();
        effects.EventItemIconView = eventIcon.HandleAs<EventItemIconView>();
        effects.TournamentItemView = tournament.HandleAs<WinWindowRewardItemView>();

        auto& block = AccuracyBlock(root);
        effects.AccuracyGameBlock = block.HandleAs<WinWindowAccuracyGameBlock>();
        // Taken now, while the block still stands where the layout put it.
        effects.AccuracyGameBlockPosition = block.GetTransform().LocalPosition();

        // The collect button has a parent of its own, so it can be moved or hidden with its group
        // while keeping its place at the centre of it.
        auto& buttonsRoot = Node(root, "Buttons Root", {0, -1020}, {1200, 260});
        auto& collect = Button(buttonsRoot, "Collect Button", {0, 0}, {900, 260}, CollectColour, CollectPicture, CollectTextId);
        effects.ButtonsRoot = buttonsRoot.GetHandle();
        effects.GetIncomeButton = collect.HandleAs<ButtonWrapper>();

        // The three decline buttons share one place, and the window holds a separate handle to
        // each. They reach from y -1215 to -1385, 65 units below the collect button and 65 above
        // the card's lower edge.
        auto& declineGame = Button(root, "No Thanks Button", {0, -1300}, {700, 170}, DeclineColour, DeclinePicture, NoThanksTextId);
        auto& declinePayers = Button(root, "No Thanks Payers Button", {0, -1300}, {700, 170}, DeclineColour, DeclinePicture, NoThanksTextId);
        // Differs from the other two only in its caption.
        auto& declineNonPayers = Button(root, "No Thanks Free Button", {0, -1300}, {700, 170}, DeclineColour, DeclinePicture, SkipTextId);
        // Dark on the light grey: a white caption there could hardly be read.
        for (auto* decline : {&declineGame, &declinePayers, &declineNonPayers})
            if (auto* caption = decline->Object()->GetComponentInChildren<engine::ui::Text>(true)) Plain(*caption, DarkText);
        // Without the accuracy game the card closes up over the game's place: the buttons come
        // up under the counters.
        const auto rectOf = [](GameObject& part) {
            return part.GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
        };
        // The parts that grow shorter when the card closes up. Edge and face must both be here, or
        // the rim would no longer fit the face.
        effects.CardParts = {rectOf(edge), rectOf(face)};
        // Everything that stands below the game has to be listed. A button added there and left
        // out would keep its old place while the card shrinks above it.
        for (GameObject* part : {&buttonsRoot, declineGame.Object(), declinePayers.Object(), declineNonPayers.Object()})
            effects.UnderGameParts.push_back(rectOf(*part));

        // Both messages are made after the card and as children of the window, so they belong to
        // no part of the card that is moved or shortened.
        auto& bonus = BonusMessage(self);
        auto& prestige = PrestigeMessage(self);
        effects.BonusMessageAnimationProvider = bonus.HandleAs<WinWindowBonusMessageAnimationProvider>();
        effects.PrestigeBonusMessageAnimationProvider = prestige.HandleAs<WinWindowPrestigeBonusMessageAnimationProvider>();

        // The window gets its own handles to the game block and the collect button, the same
        // objects the effects already hold, so replacing one of them means setting both.
        _window.Effects = effects.HandleAs<WinWindowAnimationsProvider>();
        _window.AccuracyGameBlock = block.HandleAs<WinWindowAccuracyGameBlock>();
        _window.AccuracyGameNoButton = declineGame.HandleAs<ButtonWrapper>();
        _window.PayersNoButton = declinePayers.HandleAs<ButtonWrapper>();
        _window.NonPayersNoButton = declineNonPayers.HandleAs<ButtonWrapper>();
        _window.GetIncomeButton = collect.HandleAs<ButtonWrapper>();
        // Has to stay last: it puts the parts into their starting state through the handles filled
        // above.
        effects.Deinit();
    }

private:
    WinWindow& _window;
    engine::World& _world;
};

}  // namespace

void WinWindowLayout::Build(WinWindow& window) {
    // A window without an object is left untouched, since the builder dereferences it straight
    // away.
    if (!window.Object()) return;
    Builder(window).Build();
}

}  // namespace Dozered::Kitchen::Windows
