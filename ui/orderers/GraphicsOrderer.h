#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "ui/orderers/GraphicsComponentHandlers.h"

namespace QF::Utils::GraphicsOrderers {

class GraphicsOrderer;
class TopDownGraphicsOrderer;

// Pins its node's layer and order whatever orderer reaches it.
class GraphicsStaticOrder : public engine::Component {
public:
    std::string SortingLayer = "Default";
    int OrderInLayer = 0;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<GraphicsStaticOrder>(*this); }
};

// What the orderers share: the cached facts about each node below them (its
// graphics components with their handlers, its static order and nested
// orderers), the cached child lists and the layer ids by name.
class BaseGraphicsOrderer : public engine::Component {
public:
    struct Entry {
        engine::Handle<engine::GameObject> Root;
        std::vector<std::pair<engine::Handle<engine::Component>, std::shared_ptr<BaseGraphicsComponentHandler>>>
            Components;
        engine::Handle<GraphicsStaticOrder> StaticOrder;
        engine::Handle<GraphicsOrderer> Orderer;
        engine::Handle<TopDownGraphicsOrderer> TopDownOrderer;
    };

    virtual void ReorderSprites() = 0;
    void SetDirty(engine::GameObject& root);
    void SetComponentsDirty(engine::GameObject& root);
    void SetChildrenDirty(engine::GameObject& root, bool recursive);
    void Clear();
    void ReorderSpritesInEditor() {
        Clear();
        ReorderSprites();
    }

    void Awake() override { TryInit(); }

protected:
    void TryInit();
    Entry& GetOrCreateEntry(engine::GameObject& root);
    const std::vector<engine::Handle<engine::GameObject>>& GetChildren(engine::GameObject& root);
    void ReorderEntrySimple(const Entry& entry, std::string sortingLayerName, int order);
    static int GetSortingLayerId(const std::string& name);

private:
    static std::set<std::shared_ptr<BaseGraphicsComponentHandler>>& SharedHandlers();
    static std::unordered_map<std::string, int>& CachedLayerIds();

    std::map<const engine::GameObject*, Entry> _entries;
    std::map<const engine::GameObject*, std::vector<engine::Handle<engine::GameObject>>> _children;
    bool _isInit = false;
};

// Numbers the graphics below its node in tree order (parent first, children
// in sibling order), one index per node, from StartIndex.
class GraphicsOrderer : public BaseGraphicsOrderer {
public:
    std::string SortingLayer = "Default";
    int StartIndex = 0;
    bool AllowOverride = false;
    bool ForceClearBeforeReorder = true;
    bool IgnoreInactive = false;

    void ReorderSprites() override;
    // Numbers the subtree from the index; returns the next free one.
    int ReorderSprites(engine::GameObject& root, int indexInLayer);

    void Awake() override;
    std::shared_ptr<engine::Component> Clone() const override;
};

// Orders the graphics below its node by height on screen: lower is in front.
class TopDownGraphicsOrderer : public BaseGraphicsOrderer {
public:
    std::string SortingLayer = "Default";

    void ReorderSprites() override;
    void ReorderSprites(engine::GameObject& root) { ReorderChild(root); }
    // The camera's half height as the nearest whole number (halves to even),
    // kept once known; -1 while there is no camera.
    int ScreenHalfHeight();

    void Awake() override;
    std::shared_ptr<engine::Component> Clone() const override;

private:
    int OrderOf(const engine::GameObject& node);
    void ReorderChild(engine::GameObject& root);

    int _screenHalfHeight = -1;
};

}  // namespace QF::Utils::GraphicsOrderers
