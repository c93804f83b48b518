#pragma once

#include <vector>

namespace engine {
class GameObject;
}

namespace Dozered::Shop::UI {

class SaleWindow;

// The built-in look of the sale window: a card with the title bar, the discount, the
// countdown, the three offer templates and the row of pay buttons.
struct SaleWindowLayout {
    static void Build(SaleWindow& window);
    // Spreads the shown pay buttons evenly along the button row.
    static void PlaceButtons(const std::vector<engine::GameObject*>& buttons);
};

}  // namespace Dozered::Shop::UI
