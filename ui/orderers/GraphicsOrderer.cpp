/*
 * Assigns sorting layers and orders to the drawables of an object tree. GraphicsOrderer numbers
 * objects one after another, parent before children; TopDownGraphicsOrderer derives each order
 * from the object's height in the scene. Both use the base class, which caches an object's
 * components and child list and writes through the shared handlers. A walk that meets a nested
 * GraphicsOrderer hands that subtree over to it. After components are added to an object already
 * cached, its entry must be dropped with SetDirty, SetComponentsDirty or Clear for the next walk
 * to see them.
 */
#include "ui/orderers/GraphicsOrderer.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "foundation/logging/EngineConsole.h"
#include "foundation/util/CompositeFormat.h"

namespace QF::Utils::GraphicsOrderers {

// --- BaseGraphicsOrderer

std::set<std::shared_ptr<BaseGraphicsComponentHandler>>& BaseGraphicsOrderer::SharedHandlers() {
    static std::set<std::shared_ptr<BaseGraphicsComponentHandler>> handlers;
    return handlers;
}

std::unordered_map<std::string, int>& BaseGraphicsOrderer::CachedLayerIds() {
    static std::unordered_map<std::string, int> ids;
    return ids;
}

// Fills the set that orderers share; a handler already put there by another orderer is not
// inserted twice.
void BaseGraphicsOrderer::TryInit() {
    if (_isInit) return;
    _isInit = true;
    for (const auto& handler : HandlerCollection::Handlers()) {
        if (!handler) {
            QF::Utils::Logger::EngineConsole::LogError(QF::Utils::Format("{0}: handler is null", "BaseGraphicsOrderer"));
            continue;
        }
        SharedHandlers().insert(handler);
    }
}

int BaseGraphicsOrderer::GetSortingLayerId(const std::string& name) {
    auto& ids = CachedLayerIds();
    if (auto found = ids.find(name); found != ids.end()) return found->second;
    const int id = engine::render::SortingLayers::Value(name);
    ids.emplace(name, id);
    return id;
}

BaseGraphicsOrderer::Entry& BaseGraphicsOrderer::GetOrCreateEntry(engine::GameObject& root) {
    TryInit();
    // The key is an address, which a new object can get after the old one is destroyed. The Root
    // handle tells them apart, and insert_or_assign below overwrites the stale entry.
    if (auto found = _entries.find(&root); found != _entries.end() && found->second.Root) return found->second;
    Entry entry;
    entry.Root = root.GetHandle();
    for (const auto& handler : SharedHandlers())
        if (engine::Component* component = handler->GetComponent(&root))
            entry.Components.emplace_back(component->HandleAs<engine::Component>(), handler);
    if (auto* fixed = root.GetComponent<GraphicsStaticOrder>()) entry.StaticOrder = fixed->HandleAs<GraphicsStaticOrder>();
    if (auto* orderer = root.GetComponent<GraphicsOrderer>()) entry.Orderer = orderer->HandleAs<GraphicsOrderer>();
    if (auto* topDown = root.GetComponent<TopDownGraphicsOrderer>())
        entry.TopDownOrderer = topDown->HandleAs<TopDownGraphicsOrderer>();
    return _entries.insert_or_assign(&root, std::move(entry)).first->second;
}

// The cached list holds while its size matches the live child count and its handles are alive. A
// child being destroyed is left out, so 3 children with one going are cached as 2, and the list is
// rebuilt on each call until that child has left. Siblings that only trade places are noticed
// after SetChildrenDirty or Clear.
const std::vector<engine::Handle<engine::GameObject>>& BaseGraphicsOrderer::GetChildren(engine::GameObject& root) {
    if (auto found = _children.find(&root); found != _children.end()) {
        bool intact = found->second.size() == root.Children().size();
        for (const auto& child : found->second) intact = intact && static_cast<bool>(child);
        if (intact) return found->second;
        SetChildrenDirty(root, true);
    }
    std::vector<engine::Handle<engine::GameObject>> children;
    for (const auto& child : root.Children())
        if (!child->IsDestroyRequested()) children.push_back(child->GetHandle());
    return _children.insert_or_assign(&root, std::move(children)).first->second;
}

void BaseGraphicsOrderer::ReorderEntrySimple(const Entry& entry, std::string sortingLayerName, int order) {
    TryInit();
    if (entry.Components.empty()) return;
    // The static order replaces the number the caller chose, so in GraphicsOrderer such an object
    // still uses up an index.
    if (const GraphicsStaticOrder* fixed = entry.StaticOrder.Get()) {
        sortingLayerName = fixed->SortingLayer;
        order = fixed->OrderInLayer;
    }
    const int layerId = GetSortingLayerId(sortingLayerName);
    for (const auto& [component, handler] : entry.Components)
        handler->TryReorderComponent(component.Get(), sortingLayerName, layerId, order);
}

void BaseGraphicsOrderer::SetDirty(engine::GameObject& root) {
    SetComponentsDirty(root);
    SetChildrenDirty(root, true);
}

void BaseGraphicsOrderer::SetComponentsDirty(engine::GameObject& root) { _entries.erase(&root); }

// Follows the cached lists, not the live tree, and leaves root's own entry in place; SetDirty
// drops that one itself.
void BaseGraphicsOrderer::SetChildrenDirty(engine::GameObject& root, bool recursive) {
    auto found = _children.find(&root);
    if (found == _children.end()) return;
    if (recursive) {
        const auto children = found->second;  // the recursion below edits the map
        for (const auto& handle : children)
            if (engine::GameObject* child = handle.Get()) {
                _entries.erase(child);
                SetChildrenDirty(*child, true);
            }
    }
    _children.erase(&root);
}

void BaseGraphicsOrderer::Clear() {
    _entries.clear();
    _children.clear();
}

// --- GraphicsOrderer

std::shared_ptr<engine::Component> GraphicsOrderer::Clone() const {
    // The caches stay behind, as they are keyed by the objects of this tree.
    auto copy = std::make_shared<GraphicsOrderer>();
    copy->SortingLayer = SortingLayer;
    copy->StartIndex = StartIndex;
    copy->AllowOverride = AllowOverride;
    copy->ForceClearBeforeReorder = ForceClearBeforeReorder;
    copy->IgnoreInactive = IgnoreInactive;
    return copy;
}

void GraphicsOrderer::Awake() {
    BaseGraphicsOrderer::Awake();
    ReorderSprites();
}

void GraphicsOrderer::ReorderSprites() {
    if (ForceClearBeforeReorder) Clear();
    if (Object()) ReorderSprites(*Object(), StartIndex);
}

// Returns the next free index. From 10, a root with children A (holding A1) and B gives root 10, A
// 11, A1 12, B 13 and returns 14. An object without drawables still takes a number; a skipped
// inactive one takes none, nor does its subtree.
int GraphicsOrderer::ReorderSprites(engine::GameObject& root, int indexInLayer) {
    if (IgnoreInactive && !root.ActiveSelf()) return indexInLayer;
    const Entry entry = GetOrCreateEntry(root);
    ReorderEntrySimple(entry, SortingLayer, indexInLayer);
    ++indexInLayer;
    GraphicsOrderer* nested = entry.Orderer.Get();
    // The test against Object() keeps an orderer from treating itself as nested. With
    // AllowOverride, an object reached at 5 gets 5, then its own orderer starts at 6 and writes 6
    // over it, and numbering goes on from the returned index. Without it, the nested orderer keeps
    // its layer and start, and this one goes on at 6.
    if (&root != Object() && nested) {
        if (nested->AllowOverride) {
            nested->StartIndex = indexInLayer;
            nested->SortingLayer = SortingLayer;
        }
        if (nested->ForceClearBeforeReorder) nested->Clear();
        const int result = nested->ReorderSprites(*nested->Object(), nested->StartIndex);
        return nested->AllowOverride ? result : indexInLayer;
    }
    const auto children = GetChildren(root);  // a copy: numbering may rebuild the cache
    for (const auto& handle : children)
        if (engine::GameObject* child = handle.Get()) indexInLayer = ReorderSprites(*child, indexInLayer);
    return indexInLayer;
}

// --- TopDownGraphicsOrderer

std::shared_ptr<engine::Component> TopDownGraphicsOrderer::Clone() const {
    auto copy = std::make_shared<TopDownGraphicsOrderer>();
    copy->SortingLayer = SortingLayer;
    return copy;
}

void TopDownGraphicsOrderer::Awake() {
    BaseGraphicsOrderer::Awake();
    ScreenHalfHeight();
    ReorderSprites();
}

// -1 marks a size not read yet. With no main camera or a size that is not finite it is returned
// uncached, so the next call tries again; a size once read is kept even if the camera's changes.
int TopDownGraphicsOrderer::ScreenHalfHeight() {
    if (_screenHalfHeight != -1) return _screenHalfHeight;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return -1;
    const float size = camera->OrthographicSize();
    if (!std::isfinite(size)) return -1;
    _screenHalfHeight = static_cast<int>(std::nearbyint(size));
    return _screenHalfHeight;
}

// Lower objects get higher orders. With a half height of 540, y = 100.7 is cut to 100 and gives
// 440, while y = -100.7 gives 640.
int TopDownGraphicsOrderer::OrderOf(const engine::GameObject& node) {
    const float y = node.GetTransform().Position().y;
    // Far beyond any screen a position carries no order of its own.
    const int whole = std::isfinite(y) && std::fabs(y) < 1e9f ? static_cast<int>(y) : 0;
    return ScreenHalfHeight() - whole;
}

void TopDownGraphicsOrderer::ReorderSprites() {
    if (!Object()) return;
    engine::GameObject& own = *Object();
    const Entry entry = GetOrCreateEntry(own);
    ReorderEntrySimple(entry, SortingLayer, OrderOf(own));
    const auto children = GetChildren(own);
    for (const auto& handle : children)
        if (engine::GameObject* child = handle.Get()) ReorderChild(*child);
}

void TopDownGraphicsOrderer::ReorderChild(engine::GameObject& root) {
    const Entry entry = GetOrCreateEntry(root);
    const int order = OrderOf(root);
    ReorderEntrySimple(entry, SortingLayer, order);
    if (&root != Object()) {
        // Checked first, so it wins when the object has both kinds. At order 440 with
        // AllowOverride it starts at 441: the object itself ends at 441 and its first child at
        // 442. Its sorting layer is not overridden here, unlike in GraphicsOrderer.
        if (GraphicsOrderer* nested = entry.Orderer.Get()) {
            if (nested->AllowOverride) nested->StartIndex = order + 1;
            nested->ReorderSprites();
            return;
        }
        if (TopDownGraphicsOrderer* nested = entry.TopDownOrderer.Get()) {
            nested->ReorderSprites();
            return;
        }
    }
    const auto children = GetChildren(root);
    for (const auto& handle : children)
        if (engine::GameObject* child = handle.Get()) ReorderChild(*child);
}

}  // namespace QF::Utils::GraphicsOrderers
