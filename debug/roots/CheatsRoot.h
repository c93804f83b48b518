/*
 * Wraps a scene menu T in one foldable title node and decides where on the screen it is drawn. The
 * node's expanded state drives the title text, the screen area and the tap catcher, so a press on
 * the title changes all three from the next pass on. Deinit must run before the root is dropped,
 * because it is what switches the shared tap catcher off.
 */
#pragma once

#include <memory>
#include <string>

#include "debug/gui/BaseDebugGroup.h"
#include "debug/gui/DebugGuiUtils.h"
#include "debug/gui/FoldableGroupHolder.h"
#include "debug/roots/DebugTapCatcher.h"
#include "engine/device/Screen.h"

namespace Dozered::Common {

// The root of a scene's cheat menu: folded, one "Show cheats" button in the
// left quarter of the screen; unfolded, the whole menu T in a scroll view over
// the tap catcher.
template <typename T>
class CheatsRoot : public Modules::Cheats::DebugGUI::BaseDebugGroup {
public:
    using Utils = Modules::Cheats::DebugGUI::DebugGuiUtils;

    CheatsRoot() {
        _menu = std::make_shared<T>();
        // The title getter captures this, so the root must stay where it was made; copying is
        // deleted for that reason.
        _rootNode = std::make_shared<Modules::Cheats::DebugGUI::FoldableGroupHolder>(
            Modules::Cheats::DebugGUI::TextGetter([this]() -> std::optional<std::string> { return RootText(); }), _menu);
        // Must stay the first child: DebugHolder unfolds a new menu through child 0.
        _childElements.push_back(_rootNode);
        _isInited = true;
        // Handed over as a raw pointer. The node already shares ownership of the menu, so an
        // owning pointer back would form a cycle.
        _menu->SetupRootNode(_rootNode.get());
    }
    CheatsRoot(const CheatsRoot&) = delete;
    CheatsRoot& operator=(const CheatsRoot&) = delete;

    // Also false after Deinit, even if the node is still expanded.
    bool AreCheatsVisible() const { return _rootNode && _rootNode->IsExpanded() && _isInited; }
    std::string RootText() const { return AreCheatsVisible() ? "Hide cheats" : "Show cheats"; }
    const std::shared_ptr<T>& Menu() const { return _menu; }
    const std::shared_ptr<Modules::Cheats::DebugGUI::FoldableGroupHolder>& RootNode() const { return _rootNode; }
    engine::Vector2 ScrollPosition() const { return _scrollPos; }

    void Apply() override {
        DebugTapCatcher::Instance().SetActive(AreCheatsVisible());
        if (AreCheatsVisible()) {
            const float width = static_cast<float>(engine::Screen::Width());
            const float height = static_cast<float>(engine::Screen::Height());
            // Both offsets come from the width: a margin of the same pixels on each side.
            const float offsetColumns = 0.05f * 32.0f;
            // On a 1920 x 1080 screen the margin is 96 pixels: 1.6 columns of 60 across, and 96 *
            // 24 / 1080 = 2.13 rows of 45 down.
            const float offsetRows = 0.05f * width * 24.0f / height;
            Utils::AreaScope area(offsetColumns, offsetRows, 0.9f * 32.0f, 0.9f * 24.0f);
            Utils::ScrollViewScope scroll(_scrollPos, false, false);
            // Declared last, so it closes first, then the scroll view, then the area, as the
            // nesting requires.
            Utils::VerticalScope column;
            // Kept for the next pass, which opens the view at this position.
            _scrollPos = scroll.ScrollPosition();
            BaseDebugGroup::Apply();
            return;
        }
        Utils::AreaScope area(0, 0, 32.0f / 4.0f, 24.0f);
        BaseDebugGroup::Apply();
    }

    void Deinit() override {
        BaseDebugGroup::Deinit();
        DebugTapCatcher::Instance().SetActive(false);
        _isInited = false;
    }

private:
    std::shared_ptr<T> _menu;
    std::shared_ptr<Modules::Cheats::DebugGUI::FoldableGroupHolder> _rootNode;
    engine::Vector2 _scrollPos{0, 0};
    bool _isInited = false;
};

}  // namespace Dozered::Common
