#pragma once

#include <functional>
#include <string>

#include "engine/render/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace engine::ui {
class Image;
}

namespace Dozered::Kitchen::Windows::Look {

// The drawn look of the kitchen windows: panels, labels and buttons as shapes
// and colours on the window canvas, placed by anchors within their parent.
struct Box {
    engine::Vector2 min;
    engine::Vector2 max;
};

engine::GameObject& Child(engine::GameObject& parent, const std::string& name, Box box);
engine::ui::Image& Panel(engine::GameObject& parent, const std::string& name, Box box, engine::Color colour);
engine::ui::Text& Label(engine::GameObject& parent, const std::string& name, Box box, const std::string& text,
                        float size);
// Shows or hides a referenced object, or the object of a referenced component; nothing when unset.
inline void ShowObject(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (auto* found = object.Get()) found->SetActive(shown);
}
template <typename T>
void ShowObject(const engine::Handle<T>& component, bool shown) {
    if (auto* found = component.Get())
        if (auto* object = found->Object()) object->SetActive(shown);
}
inline void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (auto* found = text.Get()) found->SetText(value);
}

// Stretches the window over its canvas, with a fading show and hide.
void PrepareWindowRoot(engine::GameObject& window);

}  // namespace Dozered::Kitchen::Windows::Look
