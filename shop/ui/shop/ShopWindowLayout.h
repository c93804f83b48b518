#pragma once

namespace Dozered::Shop::UI {

class ShopWindow;

// The built-in look of the shop window: a card with the title, the coin counter
// and the scroll list with its carousel, section headers and entry makers.
struct ShopWindowLayout {
    static void Build(ShopWindow& window);
};

}  // namespace Dozered::Shop::UI
