/*
 * Builds a seat's order bubble and visitor figure in code, as trees of boxes, shapes, pictures and
 * short skeletal animations. MakeBubble creates each part and stores a handle to it in the order
 * view, the dish slots' views, the slider or the hearts, which is how those find what they play.
 * Effects start inactive. The order of creation matters throughout, because siblings made later
 * draw over earlier ones; where a part must lie underneath, its sibling index is set by hand.
 */
#include "kitchen/play/visitors/StandInSeatParts.h"

#include <memory>
#include <optional>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/UIParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "kitchen/play/bubble/EffectPop.h"
#include "kitchen/play/bubble/OrderView.h"
#include "kitchen/play/bubble/StandInShape.h"
#include "kitchen/play/common/KitchenArt.h"
#include "kitchen/play/visitors/VisitorView.h"
#include "ui/views/DrawnViewParts.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"

namespace Dozered::Kitchen::Visitor {

engine::GameObject& StandInSeatParts::Box(engine::GameObject& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size) {
    return ::Dozered::Common::UI::DrawnViewParts::Box(parent, name, at, size);
}

Order::StandInShape& StandInSeatParts::Shape(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                                             engine::Vector2 size, engine::Color colour) {
    auto& shape = Box(parent, name, at, size).AddComponent<Order::StandInShape>();
    shape.ColourFromLabel = false;
    shape.SetColor(colour);
    return shape;
}

namespace {

using GraphicWrapper = Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper;

// A short animation of the bubble drawn by its picture, off until it plays.
GraphicWrapper& Effect(engine::GameObject& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                       const std::string& animation, float seconds, const char* picture,
                       std::optional<Order::EffectPop::Shape> pop = std::nullopt) {
    // The object carries a single animation under the caller's name, so whoever plays it must ask
    // for that same name. The EffectPop is added only when a shape is passed; the heart bursts go
    // without one.
    auto& object = StandInSeatParts::Box(parent, name, at, size);
    auto& graphic = object.AddComponent<engine::anim::SkeletonGraphic>();
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->name = name;
    data->animations.push_back({animation, seconds, {}, KitchenArt::Find(picture)});
    graphic.SetData(data);
    graphic.SetRaycastTarget(false);
    auto& wrapper = object.AddComponent<GraphicWrapper>();
    if (pop) object.AddComponent<Order::EffectPop>().Kind = *pop;
    // Switched off last, once the data and the wrapper are in place, so the object is complete
    // when it is first activated.
    object.SetActive(false);
    return wrapper;
}

// One burst of a heart.
engine::GameObject& HeartBurst(engine::GameObject& heart, const std::string& name, const char* picture) {
    // Gives the object and not its wrapper, because the heart keeps its bursts as object handles.
    return *Effect(heart, name, {0, 0}, StandInSeatParts::HeartBurstSize, "burst", StandInSeatParts::HeartBurstSeconds, picture).Object();
}

// A slot's check mark: its animation drawn by the slot's usual check picture, or under its
// KingsFeast skin by that one.
GraphicWrapper& CheckMark(engine::GameObject& slot, const Order::OrderItemView& item) {
    // Reads the animation and skin names from the slot's view, so the view must exist before this
    // call. The default skin's name doubles as the name of the usual picture.
    auto& check = Effect(slot, "Check", {20, 28}, {18, 18}, item.AnimationName, StandInSeatParts::CheckSeconds, item.DefaultSkin.c_str(),
                         Order::EffectPop::Shape::Mark);
    // Works on a copy of the data Effect made, adds both skins to it and hands the copy to the
    // wrapper. The skin is chosen only after that, since it has to be among the skins of the data
    // in use.
    auto data = std::make_shared<engine::anim::SkeletonData>(*check.Object()->GetComponent<engine::anim::SkeletonGraphic>()->Data());
    data->skins = {item.DefaultSkin, item.KingsFeastSkin};
    data->animations.front().skinPictures = {{item.KingsFeastSkin, KitchenArt::Find(item.KingsFeastSkin)}};
    check.SetupSkeletalData(std::move(data));
    check.SetupSkin(item.DefaultSkin);
    return check;
}

}  // namespace

// The controller and the view sit on the outer object, while everything drawn goes under Content.
// The canvas group on Content therefore covers the whole bubble without touching the object that
// runs it.
Order::OrderController& StandInSeatParts::MakeBubble(engine::GameObject& parent, const std::string& name, engine::Vector2 at) {
    auto& bubbleObject = Box(parent, name, at, BubbleSize);
    auto& view = bubbleObject.AddComponent<Order::OrderView>();
    auto& order = bubbleObject.AddComponent<Order::OrderController>();
    auto& content = Box(bubbleObject, "Content", {0, 0}, BubbleSize);
    view.RootCanvasGroup = content.AddComponent<engine::ui::CanvasGroup>().HandleAs<engine::ui::CanvasGroup>();
    auto& back = Shape(content, "BubbleBack", {0, 0}, BubbleSize, BubbleColor);
    view.BubbleRoot = back.Object()->GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
    // In the Orlane mode the bubble is larger and wears the mode's own background, over the plain one.
    auto& orlane = Box(*back.Object(), "OrlaneBack", {0, 0}, BubbleSize);
    // Anchors at the parent's corners with no offsets make this picture take the size of
    // BubbleBack, so it follows when that rect is resized. The image stays disabled here, leaving
    // the plain back visible.
    auto* stretch = orlane.GetComponent<engine::RectTransform>();
    stretch->SetAnchorMin({0, 0});
    stretch->SetAnchorMax({1, 1});
    stretch->SetOffsetMin({0, 0});
    stretch->SetOffsetMax({0, 0});
    auto& orlaneImage = orlane.AddComponent<engine::ui::Image>();
    orlaneImage.SetRaycastTarget(false);
    orlaneImage.SetEnabled(false);
    view.BubbleBack = orlaneImage.HandleAs<engine::ui::Image>();
    view.CustomBubbleBack = KitchenArt::FindSliced(OrlaneBubblePicture, OrlaneBubbleBorder);
    view.CustomBubbleSize = OrlaneBubbleSize;
    // The wave rings the bubble's body at whatever size it has, under the dishes.
    auto& waveObject = Box(*back.Object(), "OrderWave", {0, 0}, BubbleSize);
    // Stretched like the picture above but 12 pixels further on each side: around a 230 by 120
    // body the ring is 254 by 144, and around the 250 by 136 one it is 274 by 160.
    auto* ring = waveObject.GetComponent<engine::RectTransform>();
    ring->SetAnchorMin({0, 0});
    ring->SetAnchorMax({1, 1});
    ring->SetOffsetMin({-WaveReach, -WaveReach});
    ring->SetOffsetMax({WaveReach, WaveReach});
    auto& wave = waveObject.AddComponent<engine::anim::SkeletonGraphic>();
    auto waveData = std::make_shared<engine::anim::SkeletonData>();
    waveData->name = "OrderWave";
    waveData->animations.push_back({WaveAnimation, WaveSeconds, {}, KitchenArt::Find(WavePicture)});
    wave.SetData(waveData);
    view.OrderWaveAnimation = waveObject.AddComponent<Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper>()
                                  .HandleAs<Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper>();
    waveObject.SetActive(false);
    for (int i = 0; i < 3; ++i) {
        // The slots centre on x = -70, 0 and 70. At 64 wide they leave gaps of 6 and span -102 to
        // 102, inside the bubble's half width of 115.
        auto& slot = Box(content, "Slot_" + std::to_string(i), {-70.0f + 70.0f * static_cast<float>(i), 10}, {64, 80});
        slot.AddComponent<Order::OrderItemController>();
        auto& item = slot.AddComponent<Order::OrderItemView>();
        item.FoodsWidth = 60;
        item.CheckmarkAnimation = CheckMark(slot, item).HandleAs<GraphicWrapper>();
        // The shock wave bursts behind the slot's check mark; its particles fly over the mark.
        auto& shockwave = Box(slot, "BoosterShockwave", {0, 0}, ShockwaveSize);
        // The check mark was made first, so without this index the burst would cover it.
        shockwave.SetSiblingIndex(0);
        auto& burst = shockwave.AddComponent<engine::anim::SkeletonGraphic>();
        auto burstData = std::make_shared<engine::anim::SkeletonData>();
        burstData->name = "BoosterShockwave";
        // The name comes from the slot's view, so the data always holds the animation under the
        // name the view carries.
        burstData->animations.push_back({item.BoosterShockwaveAnimationName, ShockwaveSeconds, {}, KitchenArt::Find(ShockwavePicture)});
        burst.SetData(burstData);
        burst.SetRaycastTarget(false);
        item.BoosterShockwave = shockwave.AddComponent<Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper>()
                                    .HandleAs<Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper>();
        shockwave.SetActive(false);
        auto& shockSparks = KitchenArt::AddSparks(Box(slot, "BoosterShockwaveParticles", {0, 0}, ShockwaveSparks.box), ShockwaveSparks);
        item.BoosterShockwaveParticles = shockSparks.HandleAs<engine::anim::UIParticleSystem>();
    }
    // The bar spans y from -51 to -37, below the slots, which end at -30, and above the bubble's
    // lower edge at -60.
    auto& bar = Box(content, "Patience", {0, -44}, {200, 14});
    Shape(bar, "BarBack", {0, 0}, {200, 14}, {0.35f, 0.35f, 0.35f, 1});
    // Has no size of its own; its rect is given to the slider as the fill.
    auto& fill = Shape(bar, "BarFill", {0, 0}, {0, 0}, PatienceColor);
    auto& slider = bar.AddComponent<engine::ui::Slider>();
    slider.SetFillRect(fill.Object()->GetComponent<engine::RectTransform>());
    auto& orderSlider = bar.AddComponent<Order::OrderSlider>();
    orderSlider.TastyTimeBarAnimation =
        Effect(bar, "TastyTime", {0, 0}, BarTastyTimeSize, "tasty_time", TastyTimeSeconds, BarTastyTimePicture, Order::EffectPop::Shape::Burst)
            .HandleAs<GraphicWrapper>();
    // Larger than the bar by 4 pixels left and right and 3 above and below, so only a thin red
    // border shows round it.
    auto& frame = Box(content, "Frame", {0, -44}, {208, 20});
    // Taking the bar's own index moves the bar one place up; a frame left at the end would hide
    // the bar and its hearts.
    frame.SetSiblingIndex(bar.SiblingIndex());  // under the bar
    frame.AddComponent<engine::ui::Image>().SetColor({0.9f, 0.15f, 0.15f, 1});
    orderSlider.Frame = frame.AddComponent<Utils::ComponentWrappers::AlphaAnimationImageWrapper>()
                            .HandleAs<Utils::ComponentWrappers::AlphaAnimationImageWrapper>();
    for (int i = 0; i < 5; ++i) {
        // The hearts run from right to left: x = 80, 40, 0, -40, -80. Each is centred on one fifth
        // of the 200-pixel bar, the first on the stretch from 60 to 100. The Hearts list keeps
        // this order, so index 0 is the rightmost heart.
        auto& heartObject = Box(bar, "Heart_" + std::to_string(i), {80.0f - 40.0f * static_cast<float>(i), 0}, {18, 18});
        auto& sprite = Shape(heartObject, "Sprite", {0, 0}, {18, 18}, HeartColor);
        sprite.SetPicture(KitchenArt::Find(HeartPicture));
        auto& heart = heartObject.AddComponent<Order::OrderHeart>();
        // The scale animation sits on the sprite and not on the heart object, so the glow, burst
        // and ring beside the sprite keep their size while it scales.
        heart.HeartAnimation = sprite.Object()->AddComponent<Utils::ObjectScaleAnimation>().HandleAs<Utils::ObjectScaleAnimation>();
        // The cascade event's bursts round a held heart as it goes: the glow under it, the burst over it.
        heart.HeartsDisappearanceAnimationGlow = HeartBurst(heartObject, "Glow", HeartGlowPicture).GetHandle();
        heart.HeartsDisappearanceAnimationGlow->SetSiblingIndex(0);
        heart.HeartsDisappearanceAnimation = HeartBurst(heartObject, "Burst", HeartBurstPicture).GetHandle();
        // The restore's ring round the heart, over it.
        heart.TastyTimeAnimation = Effect(heartObject, "TastyTime", {0, 0}, HeartTastyTimeSize, "tasty_time", TastyTimeSeconds,
                                          HeartTastyTimePicture, Order::EffectPop::Shape::Burst)
                                       .HandleAs<GraphicWrapper>();
        orderSlider.Hearts.push_back(heart.HandleAs<Order::OrderHeart>());
    }
    view.Slider = orderSlider.HandleAs<Order::OrderSlider>();
    // The wave's sparks fly out over everything in the bubble.
    auto& sparks = KitchenArt::AddSparks(Box(content, "OrderWaveParticles", {0, 0}, WaveSparks.box), WaveSparks);
    view.OrderWaveParticles = sparks.HandleAs<engine::anim::UIParticleSystem>();
    return order;
}

// The root carries the canvas, the view and the pool item, and the skeletal body is a child named
// after its kind. Overridden sorting lets the figure be ordered apart from the canvas it hangs
// under.
engine::GameObject& StandInSeatParts::MakeFigure(engine::GameObject& parent, const std::string& name, const std::string& body) {
    auto& figure = Box(parent, name, {0, 0}, FigureSize);
    figure.AddComponent<engine::ui::Canvas>().SetOverrideSorting(true);
    figure.AddComponent<VisitorView>();
    figure.AddComponent<VisitorViewPoolItem>();
    auto& shape = Box(figure, body, {0, 0}, FigureSize);
    auto& graphic = shape.AddComponent<engine::anim::SkeletonGraphic>();
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->name = body;
    // Every mood needs an entry here, as moods are played by animation name. Idle lasts 1 second
    // and the others half a second, each with the picture found for this body and mood.
    for (VisitorEmotionType mood : {VisitorEmotionType::idle, VisitorEmotionType::happy, VisitorEmotionType::wait, VisitorEmotionType::angry})
        data->animations.push_back({EmotionAnimationName(mood), mood == VisitorEmotionType::idle ? 1.0f : 0.5f, {},
                                    KitchenArt::Find(KitchenArt::VisitorPictureName(body, EmotionAnimationName(mood)))});
    graphic.SetData(data);
    shape.AddComponent<SkeletalGraphicWrapper>();
    return figure;
}

}  // namespace Dozered::Kitchen::Visitor
