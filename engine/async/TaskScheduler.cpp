#include "engine/async/TaskScheduler.h"

#include <stdexcept>
#include <utility>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/detail/CancellationState.h"
#include "engine/async/detail/DetachedTasks.h"
#include "engine/async/detail/FlowGeneration.h"
#include "engine/async/detail/ResumeSlot.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// Appends the node to a list and tells it where it sits, for O(1) removal.
void Place(WaitNode* node, std::vector<WaitNode*>& to, std::vector<WaitNode*>*& list, uint32_t& index) {
    list = &to;
    index = static_cast<uint32_t>(to.size());
    to.push_back(node);
}

}  // namespace

void WaitNode::Unregister() {
    if (_scheduler) _scheduler->Remove(*this);
}

TaskScheduler::TaskScheduler(Engine& engine)
    : _engine(engine), _time(&engine.Time()), _generation(detail::NewGeneration()) {
    s_current = this;
    detail::SetLiveGeneration(_generation);
    _updateHook = _engine.AddFrameHook(FramePhase::Update, [this] { RunUpdatePass(); });
    _endOfFrameHook = _engine.AddFrameHook(FramePhase::EndOfFrame, [this] { RunEndOfFramePass(); });
}

TaskScheduler::~TaskScheduler() {
    _closing = true;
    detail::SetLiveGeneration(0);
    detail::DetachedTasks::DestroyGeneration(_generation);
    for (NodeList* list : {&_timers, &_waits, &_endOfFrame}) {
        for (auto* nodes : {&list->nodes, &list->incoming[0], &list->incoming[1]}) {
            for (WaitNode* node : *nodes)
                if (node) node->_scheduler = nullptr;
            nodes->clear();
        }
    }
    _posted.clear();
    _destroyWatches.clear();
    _engine.RemoveFrameHook(_updateHook);
    _engine.RemoveFrameHook(_endOfFrameHook);
    if (s_current == this) s_current = nullptr;
}

TaskScheduler& TaskScheduler::Current() {
    if (!s_current) throw std::logic_error("flows need a running engine");
    return *s_current;
}

void TaskScheduler::AddSlow(WaitNode& node, Pass pass) {
    if (node._scheduler) node.Unregister();
    if (_closing) return;
    NodeList& list = ListFor(pass);
    node._scheduler = this;
    Place(&node, list.incoming[list.adding], node._list, node._index);
}

void TaskScheduler::Remove(WaitNode& node) {
    (*node._list)[node._index] = nullptr;
    node._scheduler = nullptr;
    node._list = nullptr;
}

size_t TaskScheduler::WaitCount() const {
    size_t count = 0;
    for (const NodeList* list : {&_timers, &_waits, &_endOfFrame})
        for (const auto* nodes : {&list->nodes, &list->incoming[0], &list->incoming[1]})
            for (const WaitNode* node : *nodes) count += node != nullptr;
    return count;
}

// How many places ahead a pass asks the memory for a node: a long list of
// waiting flows is then not tested one cache miss at a time.
constexpr size_t kFetchAhead = 16;

void TaskScheduler::FetchAhead(const std::vector<WaitNode*>& nodes, size_t i) {
    if (i + kFetchAhead < nodes.size()) {
        if (const WaitNode* ahead = nodes[i + kFetchAhead]) __builtin_prefetch(ahead);
    }
    // A frame wait lies in the frame of the flow it resumes: the lines around
    // it are what the resume touches next.
    if (i + kFetchAhead / 2 < nodes.size()) {
        if (const auto* ahead = reinterpret_cast<const char*>(nodes[i + kFetchAhead / 2])) {
            __builtin_prefetch(ahead - 128);
            __builtin_prefetch(ahead - 64);
            __builtin_prefetch(ahead + 64);
        }
    }
}

void TaskScheduler::RunList(NodeList& list) {
    // Nodes that began waiting before this pass are tested after the older
    // ones; those that begin now go to the other incoming list.
    std::vector<WaitNode*>& joining = list.incoming[list.adding];
    list.adding ^= 1;

    const FrameTime& time = Time();
    // True when the node waits on; a finished one is completed.
    const auto waitsOn = [&time](WaitNode* node) {
        if (!node->Poll(time)) return true;
        node->_scheduler = nullptr;
        node->_list = nullptr;
        node->Complete();
        return false;
    };
    auto& nodes = list.nodes;
    // Kept nodes move down over the holes as we go; completing one may remove
    // others anywhere in the lists, which leaves holes for the next pass.
    size_t kept = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        FetchAhead(nodes, i);
        WaitNode* node = std::exchange(nodes[i], nullptr);
        if (node && waitsOn(node)) {
            nodes[kept] = node;
            node->_index = static_cast<uint32_t>(kept);
            ++kept;
        }
    }
    nodes.resize(kept);
    for (size_t i = 0; i < joining.size(); ++i) {
        FetchAhead(joining, i);
        WaitNode* node = std::exchange(joining[i], nullptr);
        if (node && waitsOn(node)) Place(node, nodes, node->_list, node->_index);
    }
    joining.clear();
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
