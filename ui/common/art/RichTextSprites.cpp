/*
 * Turns the name in a label's inline-sprite tag into a loaded picture, renaming the tags listed in
 * a small table before UiArt looks them up.
 */
#include "ui/common/art/RichTextSprites.h"

#include <string_view>
#include <utility>

#include "engine/ui/Text.h"
#include "ui/common/art/UiArt.h"

namespace Dozered::Common::UI {

namespace {

// The tags' names and the pictures drawn for them.
constexpr std::pair<std::string_view, std::string_view> Pictures[] = {
    {"icon_resource_coin", "Coin"},   {"icon_resource_soft", "Coin"},      {"icon_resource_energy", "Heart"},
    {"Goal_money", "Coin"},           {"Goal_likes", "Heart"},             {"Goal_people", "Hud_Visitors"},
    {"Goal_time", "Hud_Clock"},
};

}  // namespace

// A listed tag is final: "Goal_likes" asks for "Heart", and if that gives null there is no second
// try under the tag's own name.
std::shared_ptr<const engine::Sprite> RichTextSprites::Find(const std::string& name) {
    for (const auto& [tag, picture] : Pictures)
        if (tag == name) return UiArt::Find(std::string(picture));
    return UiArt::Find(name);
}

void RichTextSprites::Use(engine::ui::Text& label) { label.Label().SetSprites(&RichTextSprites::Find); }

}  // namespace Dozered::Common::UI
