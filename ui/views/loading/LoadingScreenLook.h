#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace engine::ui {
class Image;
}
namespace Dozered::Manager {
class LoadingService;
}
namespace Dozered::Windows::Common::Loading {
class LoadingAdviceSwapper;
}

namespace Dozered::Common {

class KitchenDownloadView;
namespace UI {
class LoadingProgressView;
}

// The screens a player sees while the game boots and between scenes, drawn by
// the game itself: the logo over the hearth's glow, and on the loading screen
// the progress bar, the rotating advice and the download panel. Each screen
// is drawn by a camera of its own scene, so it goes with that camera (the
// loading scene's camera goes once the target scene is in), while windows
// still draw over it.
struct LoadingScreenLook {
    static constexpr float ReferenceWidth = 1280;
    static constexpr float ReferenceHeight = 720;
    static constexpr engine::Color BackgroundColor{0.27f, 0.12f, 0.09f, 1};
    static constexpr engine::Color GlowColor{0.36f, 0.16f, 0.10f, 1};
    static constexpr engine::Color InnerGlowColor{0.45f, 0.20f, 0.11f, 1};
    static constexpr engine::Color FlameColor{0.96f, 0.50f, 0.13f, 1};
    static constexpr engine::Color FlameCoreColor{1.00f, 0.82f, 0.30f, 1};
    static constexpr engine::Color StoneColor{0.55f, 0.42f, 0.36f, 1};
    static constexpr engine::Color TitleColor{1.00f, 0.93f, 0.78f, 1};
    static constexpr engine::Color TrackColor{0.16f, 0.07f, 0.05f, 1};
    static constexpr engine::Color ButtonColor{0.80f, 0.33f, 0.18f, 1};
    static constexpr const char* Title = "Hearthmere";
    static constexpr const char* CancelTextId = "Windows.LoadingWindow.Cancel";

    struct LoadingScreen {
        engine::GameObject* root = nullptr;
        // Holds the screen's content; stretched over the screen as built.
        engine::GameObject* playArea = nullptr;
        engine::Handle<UI::LoadingProgressView> progress;
        engine::Handle<engine::ui::Image> progressFill;
        engine::Handle<KitchenDownloadView> download;
        engine::Handle<Windows::Common::Loading::LoadingAdviceSwapper> advice;
        engine::Handle<engine::GameObject> camera;
    };

    // The entry scene's screen: the background and the logo.
    static engine::GameObject& BuildEntryScreen(engine::Scene& scene);
    // The loading scene's screen; its download panel's cancel goes through `service`.
    static LoadingScreen BuildLoadingScreen(engine::Scene& scene, Manager::LoadingService* service);
};

}  // namespace Dozered::Common
