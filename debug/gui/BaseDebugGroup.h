#pragma once

#include <memory>
#include <vector>

#include "debug/gui/IDebugElement.h"

namespace Modules::Cheats::DebugGUI {

class FoldableGroupHolder;

// A group of child elements, drawn in order; the base of every cheat group.
class BaseDebugGroup : public IDebugElement {
public:
    bool IsVisible() const override { return true; }
    // Applies every visible child in list order.
    void Apply() override;
    // Deinits every child in list order, visible or not.
    void Deinit() override;

    std::vector<std::shared_ptr<IDebugElement>>& ChildElements() { return _childElements; }
    const std::vector<std::shared_ptr<IDebugElement>>& ChildElements() const { return _childElements; }
    // The holder that shows this group (its owner), or nullptr.
    FoldableGroupHolder* RootNode() const { return _rootNode; }
    void SetupRootNode(FoldableGroupHolder* rootNode) { _rootNode = rootNode; }

protected:
    std::vector<std::shared_ptr<IDebugElement>> _childElements;

private:
    FoldableGroupHolder* _rootNode = nullptr;
};

}  // namespace Modules::Cheats::DebugGUI
