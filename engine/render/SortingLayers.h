#pragma once

#include <string>
#include <vector>

namespace engine::render {

// The project's sorting layers, back to front. "Default" is always one of
// them; an unknown name sorts as "Default".
class SortingLayers {
public:
    // Replaces the layers (adds "Default" at the front when missing).
    static void Define(std::vector<std::string> backToFront);
    static const std::vector<std::string>& Names();
    // The layer's place, back to front.
    static int Value(const std::string& name);
    // The layer at a place (its id, as Value gives it); nullptr for no layer.
    static const std::string* NameAt(int id);
};

}  // namespace engine::render
