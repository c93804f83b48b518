#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"

namespace Dozered::Kitchen {
class KitchenStarterBase;
}
namespace Dozered::Kitchen::Visitor::Order {
class EventItemsAnimator;
}

namespace Dozered::Kitchen::View {

// Brings the visitors into a built kitchen: each seat of the layout becomes a
// seat of the kitchen's visitors holder, with its visitor figure and its order
// bubble drawn on a canvas in the world over the seat, and the kitchen gets its
// coin flights. The figures are the restaurant's cached visitor templates, or
// labelled stand-ins of its visitor kinds while none are cached.
class KitchenVisitorsAssembler {
public:
    // World units per canvas pixel: a figure of 170 pixels stands 1.36 units
    // tall, so figure and bubble fit between a seat and the top of the kitchen.
    static constexpr float UnitsPerPixel = 0.008f;
    // Above the kitchen's stations; figures walking in or out sort on their own.
    static constexpr int SeatCanvasOrder = 1;
    static constexpr int StandInFiguresPerKind = 2;
    // The coin flights, their amounts and the tips' smile draw over the seats.
    static constexpr int FlyingItemsOrder = SeatCanvasOrder + 1;
    static constexpr engine::Color CoinColor{1.0f, 0.82f, 0.1f, 1};
    static constexpr engine::Color TextOutlineColor{0.29f, 0.20f, 0.15f, 1};
    static constexpr const char* TipsSmilePicture = "Tips_Smile";

    // The seat's visitor figure, order bubble and order controller; the first
    // seat of a seat group also gives the group the visitors holder with its
    // figure pool, and the kitchen its coin flights (set on the starter).
    static void AddSeat(engine::GameObject& seat, KitchenStarterBase& starter);
    // Event item icons popping up under `parent` (its copies are drawn there):
    // the cascade event's from hearts, or with `tournament` the combo
    // tournament's with their amount.
    static Visitor::Order::EventItemsAnimator& AddEventItems(engine::GameObject& parent, const std::string& name, bool tournament);
};

}  // namespace Dozered::Kitchen::View
