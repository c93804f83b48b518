#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Text.h"

// What a layout shows a player, read from the last frame's draw list.
namespace layouttest {

using engine::Rect;
using engine::render::DrawItem;

// A box on the screen in pixels (its top the larger y), and the one where two meet (empty when they do not).
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    float Width() const { return std::max(0.0f, right - left); }
    float Height() const { return std::max(0.0f, bottom - top); }
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    bool Holds(const Box& other, float slack) const {
        return other.left >= left - slack && other.right <= right + slack && other.top >= top - slack &&
               other.bottom <= bottom + slack;
    }
};
inline Box Meet(const Box& a, const Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// What an item covers on the screen: a text's glyphs, a picture's box, within its clip.
inline Box Covered(const DrawItem& item) {
    Box box;
    if (item.kind == DrawItem::Kind::Mesh && !item.vertices.empty()) {
        box = {1e9f, 1e9f, -1e9f, -1e9f};
        for (const auto& vertex : item.vertices) {
            box.left = std::min(box.left, vertex.position.x);
            box.right = std::max(box.right, vertex.position.x);
            box.top = std::min(box.top, vertex.position.y);
            box.bottom = std::max(box.bottom, vertex.position.y);
        }
    } else {
        box = {item.rect.x, item.rect.y, item.rect.x + item.rect.width, item.rect.y + item.rect.height};
    }
    if (item.clip) box = Meet(box, {item.clip->x, item.clip->y, item.clip->x + item.clip->width, item.clip->y + item.clip->height});
    return box;
}

inline bool IsUnder(const engine::GameObject* object, const engine::GameObject* ancestor) {
    for (; object; object = object->Parent())
        if (object == ancestor) return true;
    return false;
}

// One text of the window as the player sees it.
struct Caption {
    const engine::ui::Text* text;
    std::string words;
    Box box;
    size_t order;  // in drawing order
};
// One picture of the window.
struct Picture {
    const engine::GameObject* object;
    Box box;
    size_t order;
    bool opaque;
};

// Each fault of what is drawn under the object in the last frame, one line each, named
// after `name`: a text cut short, a caption under 14 px high (with checkHeights, on a
// 1280 x 720 screen), a text over another, a text partly over a picture (a text wholly
// on a picture is its label, and a picture under the text's own object its back).
inline std::vector<std::string> Faults(const engine::GameObject& root, const std::string& name, bool checkHeights) {
    std::vector<std::string> faults;
    const auto* window = &root;
    std::vector<Caption> captions;
    std::vector<Picture> pictures;
    const auto drawn = engine::render::RenderSystem::Current().LastFrame().Sorted();
    for (size_t order = 0; order < drawn.size(); ++order) {
        const DrawItem& item = *drawn[order];
        const engine::GameObject* object = item.object.Get();
        if (!item.ui || !object || !IsUnder(object, window) || item.color.a < 0.05f) continue;
        const Box box = Covered(item);
        if (box.Empty()) continue;
        if (const auto* text = object->GetComponent<engine::ui::Text>(); text && item.kind == DrawItem::Kind::Mesh) {
            auto found = std::find_if(captions.begin(), captions.end(), [&](const Caption& c) { return c.text == text; });
            if (found == captions.end()) {
                captions.push_back({text, text->GetText(), box, order});
            } else {
                found->box = {std::min(found->box.left, box.left), std::min(found->box.top, box.top),
                              std::max(found->box.right, box.right), std::max(found->box.bottom, box.bottom)};
            }
        } else if (item.sprite && (item.kind == DrawItem::Kind::Quad || item.kind == DrawItem::Kind::SlicedQuad)) {
            pictures.push_back({object, box, order, item.color.a > 0.95f});
        }
    }
    // A text a picture drawn after it covers whole is hidden (a switch's face over its other face).
    std::erase_if(captions, [&](const Caption& caption) {
        return std::any_of(pictures.begin(), pictures.end(), [&](const Picture& picture) {
            return picture.opaque && picture.order > caption.order && picture.box.Holds(caption.box, 0);
        });
    });
    for (const Caption& caption : captions) {
        auto& label = const_cast<engine::ui::Text*>(caption.text)->Label();
        const auto& info = label.Info();
        const std::string what = name + ": \"" + caption.words + "\" (" + caption.text->Object()->Name() + ")";
        if (info.truncated) faults.push_back(what + " is cut short");
        // The size in screen pixels: the label's units on the screen, a capital about 0.73 of it.
        const auto* rect = caption.text->Object()->GetComponent<engine::RectTransform>();
        const Rect local = rect->GetRect();
        const Rect screen = engine::ui::CanvasSystem::ScreenRect(*rect);
        const float perUnit = local.height > 0 ? screen.height / local.height : 0;
        const float capital = info.fontSize * perUnit * 0.73f;
        if (checkHeights && capital < 14.0f) {
            std::ostringstream line;
            line << what << " is " << capital << " px high";
            faults.push_back(line.str());
        }
    }
    // Texts meeting texts, and texts partly over a picture (a text wholly on a picture is its label).
    for (size_t i = 0; i < captions.size(); ++i) {
        for (size_t j = i + 1; j < captions.size(); ++j) {
            const Box meet = Meet(captions[i].box, captions[j].box);
            if (meet.Width() > 2 && meet.Height() > 2)
                faults.push_back(name + ": \"" + captions[i].words + "\" over \"" + captions[j].words + "\"");
        }
        for (const Picture& picture : pictures) {
            if (IsUnder(captions[i].text->Object(), picture.object)) continue;
            if (picture.box.Holds(captions[i].box, 2)) continue;
            const Box meet = Meet(captions[i].box, picture.box);
            if (meet.Width() > 3 && meet.Height() > 3)
                faults.push_back(name + ": \"" + captions[i].words + "\" over the picture " + picture.object->Name());
        }
    }
    return faults;
}

}  // namespace layouttest
