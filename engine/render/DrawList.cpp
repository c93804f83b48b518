/*
 * Collects a frame's draw items under passes and works out their drawing order on request, leaving
 * the stored items where they are. Submit stamps each item with the latest pass and a rising
 * number; Sorted turns PassOrder into ranks and compares items by them and the rest of their keys.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace engine::render {

uint32_t DrawList::BeginPass(RenderPass pass) {
    pass.sequence = static_cast<uint32_t>(_passes.size());
    _passes.push_back(std::move(pass));
    return _passes.back().sequence;
}

uint64_t DrawList::Submit(DrawItem item) {
    // An item submitted before any pass opens a default one, so its pass index is valid in Sorted.
    if (_passes.empty()) BeginPass(RenderPass{});
    item.key.pass = CurrentPass();
    item.key.submission = _nextSubmission++;
    _items.push_back(std::move(item));
    return _items.back().key.submission;
}

std::vector<uint32_t> DrawList::PassOrder() const {
    std::vector<uint32_t> order(_passes.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    // A stable sort, so passes equal in kind and depth stay in the order they began.
    std::stable_sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
        const RenderPass& pa = _passes[a];
        const RenderPass& pb = _passes[b];
        return std::tie(pa.kind, pa.depth) < std::tie(pb.kind, pb.depth);
    });
    return order;
}

std::vector<const DrawItem*> DrawList::Sorted() const {
    std::vector<uint32_t> rank(_passes.size());
    const auto order = PassOrder();
    // Inverts the order: {2, 0, 1} gives pass 2 rank 0, pass 0 rank 1 and pass 1 rank 2.
    for (uint32_t i = 0; i < order.size(); ++i) rank[order[i]] = i;
    std::vector<const DrawItem*> sorted;
    sorted.reserve(_items.size());
    // The pointers lead into _items, so a later Submit or Clear can leave them dangling.
    for (const auto& item : _items) sorted.push_back(&item);
    // Submission numbers are unique within the list, so no two items tie and an unstable sort will
    // do.
    std::sort(sorted.begin(), sorted.end(), [&rank](const DrawItem* a, const DrawItem* b) {
        const SortKey& x = a->key;
        const SortKey& y = b->key;
        return std::make_tuple(rank[x.pass], x.layer, x.order, x.group, x.innerLayer, x.innerOrder, x.submission) <
               std::make_tuple(rank[y.pass], y.layer, y.order, y.group, y.innerLayer, y.innerOrder, y.submission);
    });
    return sorted;
}

void DrawList::Clear() {
    _passes.clear();
    _items.clear();
    _nextSubmission = 0;
}

bool Contains(const DrawItem& item, Vector2 p) {
    // The clip is not rotated with the item, so it is tested before the point is turned back.
    if (item.clip) {
        const Rect& c = *item.clip;
        if (p.x < c.x || p.x > c.x + c.width || p.y < c.y || p.y > c.y + c.height) return false;
    }
    if (item.rotation != 0) {
        // Turn the point back by the item's rotation about its pivot.
        const float radians = -item.rotation * std::numbers::pi_v<float> / 180.0f;
        const float dx = p.x - item.pivot.x;
        const float dy = p.y - item.pivot.y;
        // For a rotation of 90 about (0, 0), the point (0, 2) turns back to (2, 0).
        p = {item.pivot.x + dx * std::cos(radians) - dy * std::sin(radians),
             item.pivot.y + dx * std::sin(radians) + dy * std::cos(radians)};
    }
    const Rect& r = item.rect;
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

}  // namespace engine::render
