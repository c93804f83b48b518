#pragma once

#include <memory>
#include <string>

#include "debug/gui/DebugElements.h"
#include "debug/gui/IDebugElement.h"

namespace Modules::Cheats::DebugGUI {

// A title button that opens and closes the element under it; every holder starts closed.
class FoldableGroupHolder : public IDebugElement {
public:
    FoldableGroupHolder(const std::string& title, std::shared_ptr<IDebugElement> child, VisibilityGetter isVisible = {});
    FoldableGroupHolder(TextGetter title, std::shared_ptr<IDebugElement> child, VisibilityGetter isVisible = {});
    // The title button acts on this holder: it stays where it was made.
    FoldableGroupHolder(const FoldableGroupHolder&) = delete;
    FoldableGroupHolder& operator=(const FoldableGroupHolder&) = delete;

    bool IsVisible() const override { return _isVisible ? _isVisible() : true; }
    void Apply() override;
    void Deinit() override;

    bool IsExpanded() const { return _isExpanded; }
    void ChangeGroupVisibility() { _isExpanded = !_isExpanded; }
    // "V title V" while closed, "^ title ^" while open.
    std::string GetButtonText() const;
    const std::shared_ptr<IDebugElement>& Child() const { return _debugElement; }

private:
    std::shared_ptr<IDebugElement> _debugElement;
    TextGetter _externalTextSource;
    bool _isExpanded = false;
    VisibilityGetter _isVisible;
    Elements::DebugButton _showHideButton;
};

}  // namespace Modules::Cheats::DebugGUI
