#include "engine/async/TaskScheduler.h"

#include <stdexcept>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/detail/CancellationState.h"
#include "engine/async/detail/DetachedTasks.h"
#include "engine/async/detail/FlowGeneration.h"
#include "engine/async/detail/ResumeSlot.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

TaskScheduler* g_current = nullptr;

// Appends the node to a list and tells it where it sits, for O(1) removal.
void Place(WaitNode* node, std::vector<WaitNode*>& to, std::vector<WaitNode*>*& list, size_t& index) {
    list = &to;
    index = to.size();
    to.push_back(node);
}

}  // namespace

void WaitNode::Unregister() {
    if (_scheduler) _scheduler->Remove(*this);
}

TaskScheduler::TaskScheduler(Engine& engine) : _engine(engine), _generation(detail::NewGeneration()) {
    g_current = this;
    detail::SetLiveGeneration(_generation);
    _updateHook = _engine.AddFrameHook(FramePhase::Update, [this] { RunUpdatePass(); });
    _endOfFrameHook = _engine.AddFrameHook(FramePhase::EndOfFrame, [this] { RunEndOfFramePass(); });
}

TaskScheduler::~TaskScheduler() {
    _closing = true;
    detail::SetLiveGeneration(0);
    detail::DetachedTasks::DestroyGeneration(_generation);
    for (NodeList* list : {&_timers, &_waits, &_endOfFrame}) {
        for (auto* nodes : {&list->nodes, &list->incoming}) {
            for (WaitNode* node : *nodes)
                if (node) node->_scheduler = nullptr;
            nodes->clear();
        }
    }
    _posted.clear();
    _destroyWatches.clear();
    _engine.RemoveFrameHook(_updateHook);
    _engine.RemoveFrameHook(_endOfFrameHook);
    if (g_current == this) g_current = nullptr;
}

TaskScheduler* TaskScheduler::TryCurrent() { return g_current; }

TaskScheduler& TaskScheduler::Current() {
    if (!g_current) throw std::logic_error("flows need a running engine");
    return *g_current;
}

const FrameTime& TaskScheduler::Time() const { return _engine.Time(); }

TaskScheduler::NodeList& TaskScheduler::ListFor(Pass pass) {
    switch (pass) {
        case Pass::Update: return _waits;
        case Pass::EndOfFrame: return _endOfFrame;
        case Pass::Timers: break;
    }
    return _timers;
}

void TaskScheduler::Add(WaitNode& node, Pass pass) {
    if (node._scheduler) node.Unregister();
    if (_closing) return;
    NodeList& list = ListFor(pass);
    node._scheduler = this;
    Place(&node, list.incoming, node._list, node._index);
}

void TaskScheduler::Remove(WaitNode& node) {
    (*node._list)[node._index] = nullptr;
    node._scheduler = nullptr;
    node._list = nullptr;
}

size_t TaskScheduler::WaitCount() const {
    size_t count = 0;
    for (const NodeList* list : {&_timers, &_waits, &_endOfFrame})
        for (const auto* nodes : {&list->nodes, &list->incoming})
            for (const WaitNode* node : *nodes) count += node != nullptr;
    return count;
}

void TaskScheduler::RunList(NodeList& list) {
    for (WaitNode* node : list.incoming)
        if (node) Place(node, list.nodes, node->_list, node->_index);
    list.incoming.clear();

    const FrameTime& time = Time();
    auto& nodes = list.nodes;
    // Kept nodes move down over the holes as we go; completing one may remove
    // others anywhere in the list, which leaves holes for the next pass.
    size_t kept = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        WaitNode* node = nodes[i];
        if (!node) continue;
        nodes[i] = nullptr;
        if (node->Poll(time)) {
            node->_scheduler = nullptr;
            node->_list = nullptr;
            node->Complete();
        } else {
            nodes[kept] = node;
            node->_index = kept;
            ++kept;
        }
    }
    nodes.resize(kept);
}

void TaskScheduler::RunUpdatePass() {
    SweepDestroyTokens();
    RunList(_timers);
    auto posted = std::move(_posted);
    _posted.clear();
    for (auto& action : posted) action();
    RunList(_waits);
}

void TaskScheduler::RunEndOfFramePass() {
    SweepDestroyTokens();
    RunList(_endOfFrame);
}

void TaskScheduler::PostToUpdate(std::function<void()> action) {
    if (!_closing) _posted.push_back(std::move(action));
}

void TaskScheduler::ResumeOnMainThread(std::shared_ptr<detail::ResumeSlot> slot, uint64_t generation) {
    MainThreadDispatcher::Instance().Post([slot = std::move(slot), generation] {
        TaskScheduler* scheduler = TryCurrent();
        if (!scheduler || scheduler->_closing || scheduler->_generation != generation) return;
        scheduler->PostToUpdate([slot] { slot->Fire(); });
    });
}

CancellationToken TaskScheduler::DestroyToken(const std::weak_ptr<const void>& owner, std::function<bool()> isGone) {
    auto it = _destroyWatches.find(owner);
    if (it == _destroyWatches.end()) {
        auto state = std::make_shared<detail::CancellationState>();
        state->Watch(isGone);
        if (isGone()) {
            state->Cancel();
            return CancellationToken(state);
        }
        it = _destroyWatches.emplace(owner, DestroyWatch{std::move(isGone), std::move(state)}).first;
    }
    return CancellationToken(it->second.state);
}

void TaskScheduler::SweepDestroyTokens() {
    if (_destroyWatches.empty()) return;
    std::vector<std::shared_ptr<detail::CancellationState>> fired;
    for (auto it = _destroyWatches.begin(); it != _destroyWatches.end();) {
        if (it->second.isGone()) {
            fired.push_back(std::move(it->second.state));
            it = _destroyWatches.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& state : fired) state->Cancel();
}

}  // namespace engine
