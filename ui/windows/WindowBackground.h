#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/windows/WindowBackgroundType.h"

namespace Dozered::Common::UI {

class WindowController;

// One picture of the background, per background type.
struct BackSprite {
    BackgroundType Type = BackgroundType::None;
    std::shared_ptr<const engine::Sprite> Sprite;
    engine::Color Color;
};

// The one dimming background behind the top window: it waits a moment, then
// fades in or out, and a tap on it may close the top window.
class WindowBackground : public engine::Component {
public:
    std::vector<BackSprite> Sprites;
    float FadeTime = 0.5f;
    float WaitTime = 0.15f;
    engine::Handle<engine::ui::Canvas> OverrideCanvas;

    // A full-screen background with the project's tones, under the window
    // canvas when there is one, inactive until a window shows.
    static std::shared_ptr<WindowBackground> Create();

    // Transparent; a tap then asks the window manager to close the top window
    // (or runs onTap when given). Bound once, however often it is called.
    void Init(std::function<void()> onTap = {});
    // Its picture, tap area, alpha group and tones, where its template has none.
    void EnsureParts();
    void Show(bool force, BackgroundType type);
    void Hide(bool force);
    // Stops the fade and deactivates; withState also forgets being shown.
    void Resetup(bool withState);

    bool IsShown() const { return _shown; }
    bool IsInShow() const { return _inShow; }
    bool IsInHide() const { return _inHide; }
    float Alpha();
    engine::ui::Image* Picture();
    engine::ui::Button* TapArea();

private:
    engine::ui::CanvasGroup* Group();
    void ResetTweener();
    void OnShowComplete();
    void OnHideComplete();
    void Tap();
    std::shared_ptr<engine::tween::Sequence> Fade(float alpha, std::function<void()> done);

    engine::Handle<engine::ui::Image> _image;
    engine::Handle<engine::ui::Button> _button;
    engine::Handle<engine::ui::CanvasGroup> _group;
    std::function<void()> _onTap;
    bool _tapBound = false;
    bool _shown = false;
    bool _inShow = false;
    bool _inHide = false;
    std::shared_ptr<engine::tween::Sequence> _tweener;
};

// A full-screen object that swallows all input while active.
class BlockingForeground : public engine::Component {
public:
    static std::shared_ptr<BlockingForeground> Create();
    void EnsureParts();
    void Show();
    void Hide();
};

}  // namespace Dozered::Common::UI
