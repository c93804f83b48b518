#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "kitchen/play/common/KitchenArt.h"

namespace Dozered::Kitchen::Visitor::Order {
class OrderController;
class StandInShape;
}  // namespace Dozered::Kitchen::Visitor::Order

namespace Dozered::Kitchen::Visitor {

// A seat's figure and order bubble without art, on a canvas in pixels: shapes
// in their own colours and a skeletal figure that draws as its stand-in.
class StandInSeatParts {
public:
    static constexpr engine::Color BubbleColor{0.97f, 0.97f, 0.94f, 1};
    static constexpr engine::Color PatienceColor{0.3f, 0.8f, 0.35f, 1};
    static constexpr engine::Color HeartColor{0.92f, 0.2f, 0.35f, 1};
    static constexpr engine::Vector2 BubbleSize{230, 120};
    // The bubble in the Orlane mode: its nine-slice background (corners of 30 pixels) and size.
    static constexpr const char* OrlaneBubblePicture = "Bubble_Orlane";
    static constexpr float OrlaneBubbleBorder = 30;
    static constexpr engine::Vector2 OrlaneBubbleSize{250, 136};
    static std::string OrlanePicture() { return OrlaneBubblePicture; }
    static constexpr engine::Vector2 FigureSize{110, 170};
    // The pictures of the common kitchen bundle the bubble and figures show
    // (a figure's: KitchenArt::VisitorPictureName of its kind and mood).
    static constexpr const char* HeartPicture = "Heart";
    // A held heart's bursts as it goes in the cascade event (kitchens_common), and their size and time.
    static constexpr const char* HeartGlowPicture = "Heart_Glow";
    static constexpr const char* HeartBurstPicture = "Heart_Burst";
    static constexpr engine::Vector2 HeartBurstSize{44, 44};
    static constexpr float HeartBurstSeconds = 0.3f;
    static constexpr const char* CoinPicture = "Coin";
    // The check mark of a served dish (its skins are the slot's check pictures) and its time at
    // the normal speed; the sweet-dreams restore's effects round each heart and along the bar.
    static constexpr float CheckSeconds = 0.6f;
    static constexpr const char* HeartTastyTimePicture = "Heart_TastyTime";
    static constexpr engine::Vector2 HeartTastyTimeSize{36, 36};
    static constexpr const char* BarTastyTimePicture = "Bar_TastyTime";
    static constexpr engine::Vector2 BarTastyTimeSize{216, 28};
    static constexpr float TastyTimeSeconds = 0.6f;
    // The wave round a bubble that the complete-all-orders booster finishes (kitchens_common): its
    // ring, as long as it plays, and how far the ring reaches past the bubble's edge; and its sparks.
    static constexpr const char* WavePicture = "Bubble_Wave";
    static constexpr const char* WaveAnimation = "wave";
    static constexpr float WaveSeconds = 0.8f;
    static constexpr float WaveReach = 12;
    static constexpr KitchenSparks WaveSparks{"Bubble_Wave_Spark", 10, {22, 22}, 0.9f, {320, 200}};
    // The shock wave a dish slot plays with its check mark under the complete-all-orders booster
    // (kitchens_common): its burst over the slot, as long as it plays; and its particles.
    static constexpr const char* ShockwavePicture = "Bubble_Shockwave";
    static constexpr engine::Vector2 ShockwaveSize{96, 96};
    static constexpr float ShockwaveSeconds = 0.6f;
    static constexpr KitchenSparks ShockwaveSparks{"Bubble_Shockwave_Spark", 8, {16, 16}, 0.7f, {150, 150}};

    // A rectangle at `at` from its parent's middle.
    static engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size);
    static Order::StandInShape& Shape(engine::GameObject& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                                      engine::Color colour);
    // The bubble centred at `at`: three dish slots, the patience bar with five
    // hearts and its warning frame; the order view sits beside the controller.
    static Order::OrderController& MakeBubble(engine::GameObject& parent, const std::string& name, engine::Vector2 at);
    // A pooled visitor figure on its own canvas whose body, named `body`, has
    // one animation per mood.
    static engine::GameObject& MakeFigure(engine::GameObject& parent, const std::string& name, const std::string& body);
};

}  // namespace Dozered::Kitchen::Visitor
