#pragma once

#include <string>
#include <vector>

#include "core/starter/GameComponent.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowSetUps.h"
#include "ui/windows/WindowShowHideAnimation.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}
namespace Dozered::Core::Controller {
class CakeSeriesController;
}

// The cake series on screen: its meta-screen button and its window, both
// drawn by the program (a cake badge, ten slices of progress, the bonus mark).
namespace Dozered::Events::UI {

using ButtonHandle = engine::Handle<Utils::ComponentWrappers::ButtonWrapper>;

struct CakeSeriesLook {
    static constexpr engine::Color Cream{0.99f, 0.95f, 0.88f, 1};
    static constexpr engine::Color Berry{0.86f, 0.30f, 0.52f, 1};
    static constexpr engine::Color Slice{0.98f, 0.62f, 0.74f, 1};
    static constexpr engine::Color EmptySlice{0.80f, 0.74f, 0.70f, 1};
    static constexpr engine::Color Gold{0.98f, 0.78f, 0.16f, 1};
    static constexpr engine::Color Grey{0.62f, 0.60f, 0.62f, 1};
    static constexpr engine::Color Play{0.30f, 0.72f, 0.30f, 1};
    // The window's bonus pictures (common windows' bundle): the finished cake, the cake to come, the star of the bonus.
    static constexpr const char* DonePicture = "Event_Cake";
    static constexpr const char* ToComePicture = "CakeSeries_Plate";
    static constexpr const char* StarPicture = "Window_Star";
    // The bar's steps drawn in the common windows' bundle (nine-slice, corners of SliceBorder
    // image pixels): still to come, come in, and all ten in.
    static constexpr const char* EmptySlicePicture = "CakeSeries_StepEmpty";
    static constexpr const char* SlicePicture = "CakeSeries_Step";
    static constexpr const char* FullSlicePicture = "CakeSeries_StepGold";
    static constexpr float SliceBorder = 8;
    // The filled slices' share of the bar: their pictures where they are drawn, else their colours.
    static void PaintSlices(const std::vector<engine::Handle<engine::ui::Image>>& slices, int filled);
};

// Registers the window's template type (the templates list it without fields).
struct CakeSeriesViewTypes {
    static constexpr const char* WindowType = "CakeSeriesWindow";
    static void Register();
};

// A note over the window about how the series works; any of its buttons closes it.
class CakeSeriesHintView : public Utils::GameComponent {
public:
    std::vector<ButtonHandle> HideButtons;
    // Fades the note in upwards and out downwards; without one it shows and hides at once.
    engine::Handle<Common::UI::WindowShowHideAnimation> ShowHideAnimation;

    void Init();
    void Show() override;
    void Hide() override;
};

class CakeSeriesWindow : public Common::UI::BaseWindow, public Common::UI::IPlainInitWindow {
public:
    static constexpr const char* ComponentName = "CakeSeriesWindow";
    static constexpr const char* BonusEnabledText = "Windows.CakeSeries.Description.BonusEnabled";
    static constexpr const char* BonusDisabledText = "Windows.CakeSeries.Description.BonusDisabled";
    static constexpr const char* InProgressTextId = "Windows.CascadeEventWindow.Progress";
    static constexpr const char* TitleTextId = "Windows.CakeSeries.Title";

    engine::Handle<engine::GameObject> MainWindowContent;
    ButtonHandle PlayButton;
    std::vector<engine::Handle<engine::ui::Image>> ProgressBar;
    engine::Handle<engine::ui::Text> ProgressText;
    ButtonHandle HintButton;
    engine::Handle<CakeSeriesHintView> HintView;
    engine::Handle<engine::ui::Text> EventDescriptionText;
    engine::Handle<engine::GameObject> BonusEnabledImage;
    engine::Handle<engine::GameObject> BonusDisabledImage;

    // Opens the window through the window queue (behind an open window).
    static void Open();

    void Init() override;
    void DeInit() override { _setUp = false; }
    // The meta popups open the window without its set-up: it sets itself up when it shows.
    void UpdateUiState(bool isShown) override;
    void SetupProgressBar();
    void UpdateProgressBar(float currentItems, int maxItems);

protected:
    void Awake() override;

private:
    void Build();
    // One look of the bonus on the card: its cake picture and the star of the doubled items.
    static engine::GameObject& BonusLook(engine::GameObject& card, const std::string& name, const char* cake, bool on);
    void OnPlay();
    bool _setUp = false;
};

}  // namespace Dozered::Events::UI
