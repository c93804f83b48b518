#pragma once

#include "engine/render/Color.h"

namespace engine {
class Scene;
}

namespace Dozered::Meta::UI {

class MetaSceneView;

// Builds the meta scene's view over its camera, in reference pixels of a
// 1280 x 720 screen: the top strip with the coin and lives counters and the
// shop and no-ads icons, the pager of pages (the main page with the play
// button, the upgrades page) and the bottom bar of tabs under them.
class MetaSceneAssembler {
public:
    static constexpr float ReferenceWidth = 1280;
    static constexpr float ReferenceHeight = 720;
    static constexpr float TopBarHeight = 72;
    static constexpr float BottomBarHeight = 96;
    // The height of the window canvas's reference screen, whose scale the upgrades list is drawn at.
    static constexpr float WindowCanvasHeight = 3326;
    static constexpr int SortingOrder = 400;
    static constexpr int SaleIconCount = 3;
    // The event column's empty spacing before the tournament's button.
    static constexpr float EventColumnSpacing = 40;

    static constexpr engine::Color BackgroundColor{0.99f, 0.86f, 0.62f, 1};
    static constexpr engine::Color BarColor{0.16f, 0.20f, 0.36f, 1};
    static constexpr engine::Color CoinColor{0.98f, 0.78f, 0.16f, 1};
    static constexpr engine::Color HeartColor{0.90f, 0.22f, 0.32f, 1};
    static constexpr engine::Color PlayColor{0.30f, 0.72f, 0.30f, 1};
    static constexpr engine::Color SelectedTabColor{0.98f, 0.62f, 0.20f, 1};
    static constexpr engine::Color TabColor{0.26f, 0.31f, 0.50f, 1};
    static constexpr engine::Color LockedTabColor{0.36f, 0.38f, 0.46f, 1};
    static constexpr engine::Color UpgradesPanelColor{0.96f, 0.93f, 0.84f, 1};
    static constexpr engine::Color SaleColor{0.55f, 0.30f, 0.75f, 1};
    static constexpr engine::Color PrestigeColor{0.48f, 0.31f, 0.72f, 1};

    // The view's root object and its camera, in the scene.
    static MetaSceneView& Build(engine::Scene* scene);
};

}  // namespace Dozered::Meta::UI
