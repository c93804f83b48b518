#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {
class RectTransform;
}

namespace Dozered::Meta::UI {

// Lays the meta screen's top strip out for the screen's width: the counters
// stand from the left, the profile and the settings entry from the right. Where
// they do not all fit at their full size (a narrow window), the settings entry
// shows its gear alone, and the whole strip is drawn as much smaller as it must
// be for the rest (the player's name keeps its room). No entry of the strip
// lies over another at any width.
class MetaTopBarLayout : public engine::Component {
public:
    // From the screen's edges, and between the counters and the entries at the right.
    static constexpr float Margin = 24;
    static constexpr float Gap = 16;
    static constexpr float CompactSettingsWidth = 56;

    // The counters anchored at the strip's left, each with its left edge at its position.
    std::vector<engine::Handle<engine::RectTransform>> LeftEntries;
    // The entries anchored at its right: the profile at the edge, the settings left of it.
    engine::Handle<engine::RectTransform> Settings, SettingsIcon, SettingsText;
    engine::Handle<engine::RectTransform> Profile;

    // Lays the strip out for its parent's width now (also once a frame, after the updates).
    void Layout();
    bool IsCompact() const { return _compact; }
    float Scale() const { return _scale; }

protected:
    void LateUpdate() override { Layout(); }

private:
    // The entries' sizes and places as they were built, for a strip that fits.
    struct Built {
        float height = 0;
        float settingsWidth = 0;
        engine::Vector2 settingsIcon;
        float profileWidth = 0;
    };
    float LeftEnd() const;
    void Arrange(bool compact);

    std::optional<Built> _built;
    bool _compact = false;
    bool _arranged = false;
    float _scale = 1;
};

}  // namespace Dozered::Meta::UI
