#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Dozered::Meta {
class MetaScreenScroller;
class MetaBottomBar;
namespace Hud {
class CurrencyUI;
class HealthUI;
class MetaTopUI;
class PrestigeCurrencyUI;
}  // namespace Hud
}  // namespace Dozered::Meta

namespace Dozered::Utils {
class CameraScroll;
}

namespace Dozered::Kitchen::View::Bars {
class NextLevelButton;
}
namespace Dozered::Kitchen::UI::DesktopAdapter {
class DesktopAdapterGroup;
}

namespace Dozered::Meta::UI {

// The root of the meta scene's view: what tests and scripted players look for.
class MetaSceneView : public engine::Component {
public:
    engine::Handle<MetaScreenScroller> Scroller;
    engine::Handle<MetaBottomBar> BottomBar;
    engine::Handle<::Dozered::Kitchen::View::Bars::NextLevelButton> PlayButton;
    engine::Handle<Hud::MetaTopUI> TopUi;
    engine::Handle<Hud::CurrencyUI> Coins;
    engine::Handle<Hud::HealthUI> Lives;
    // Built in every scene; active only while a prestige round runs.
    engine::Handle<Hud::PrestigeCurrencyUI> Prestige;
    // The scene camera's pan over the room behind the pages.
    engine::Handle<Utils::CameraScroll> RoomScroll;
    // The phone or desktop layout of the scene, which the scene's starter applies.
    engine::Handle<::Dozered::Kitchen::UI::DesktopAdapter::DesktopAdapterGroup> RootAdapter;

    // The live view of the scene, when one is built.
    static MetaSceneView* Find();
};

}  // namespace Dozered::Meta::UI
