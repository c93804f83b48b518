#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/core/Time.h"

namespace engine {

class Engine;
class TaskScheduler;

namespace detail {
class CancellationState;
class ResumeSlot;
}  // namespace detail

// Something the scheduler tests once per pass until it is over: a frame wait
// of a flow, or a cancellation timer. A node removes itself when destroyed,
// so a flow that is destroyed while waiting leaves nothing behind.
class WaitNode {
public:
    WaitNode() = default;
    // A copy is a new, unregistered node.
    WaitNode(const WaitNode&) noexcept {}
    WaitNode& operator=(const WaitNode&) = delete;
    virtual ~WaitNode() { Unregister(); }

    bool IsRegistered() const { return _scheduler != nullptr; }
    void Unregister();

protected:
    // True ends the wait: the node is unregistered, then completed.
    virtual bool Poll(const FrameTime& time) = 0;
    virtual void Complete() = 0;


private:
    friend class TaskScheduler;
    TaskScheduler* _scheduler = nullptr;
    std::vector<WaitNode*>* _list = nullptr;
    // 32 bits, so that the small fields of a wait fill the rest of the line.
    uint32_t _index = 0;
};

// Steps the flows of one engine (the engine makes one and destroys it with
// itself). It runs two passes per frame, from the engine's frame hooks:
//
//   update pass, before the components' Update:
//     1. cancellation tokens of scene objects destroyed since the last pass fire
//     2. cancellation timers (CancelAfter, TimeoutController) that are due fire
//     3. flows that came back from other threads resume, in arrival order
//     4. frame waits are tested and the finished ones resume, in the order they
//        began waiting
//   end-of-frame pass, after rendering and before destruction:
//     1. as above
//     2. end-of-frame waits resume, in the order they began waiting
//
// A flow that starts to wait during a pass is first tested in the next pass of
// its kind. When the engine goes, fire-and-forget flows of this engine that are
// still waiting are destroyed (their locals are freed; nothing after their
// await runs), other waits are dropped and never resume, and work coming back
// from other threads for this engine is ignored, also by a later engine.
class TaskScheduler {
public:
    enum class Pass : uint8_t { Update, EndOfFrame, Timers };

    explicit TaskScheduler(Engine& engine);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The scheduler of the running engine; main thread only.
    static TaskScheduler* TryCurrent() { return s_current; }
    static TaskScheduler& Current();

    uint64_t Generation() const { return _generation; }
    // True while the engine is being destroyed: new waits end at once, cancelled.
    bool IsClosing() const { return _closing; }
    const FrameTime& Time() const { return *_time; }

    void Add(WaitNode& node, Pass pass) {
        if (node._scheduler || _closing) return AddSlow(node, pass);
        std::vector<WaitNode*>& to = ListFor(pass).incoming[ListFor(pass).adding];
        node._scheduler = this;
        node._list = &to;
        node._index = static_cast<uint32_t>(to.size());
        to.push_back(&node);
    }
    // Runs the action at step 3 of the next update pass; main thread only.
    void PostToUpdate(std::function<void()> action);
    // Fires the slot on the main thread at step 3 of the next update pass, when
    // the engine of that generation is still the running one. Any thread.
    static void ResumeOnMainThread(std::shared_ptr<detail::ResumeSlot> slot, uint64_t generation);

    // The token that fires when the owner is destroyed (the same token for
    // every request about one owner). isGone tells whether it was.
    CancellationToken DestroyToken(const std::weak_ptr<const void>& owner, std::function<bool()> isGone);

    // Registered frame waits and timers (tests and diagnostics).
    size_t WaitCount() const;

private:
    friend class WaitNode;
    struct NodeList {
        std::vector<WaitNode*> nodes;  // tested in the pass, in order
        // Nodes that began waiting, tested from the next pass on after the
        // others. Two, so that a pass tests one while new nodes go to the other
        // and nodes keep their place without being visited twice.
        std::vector<WaitNode*> incoming[2];
        int adding = 0;
    };
    struct DestroyWatch {
        std::function<bool()> isGone;
        std::shared_ptr<detail::CancellationState> state;
    };

    void RunUpdatePass();
    void RunEndOfFramePass();
    void RunList(NodeList& list);
    static void FetchAhead(const std::vector<WaitNode*>& nodes, size_t i);
    void SweepDestroyTokens();
    void Remove(WaitNode& node);
    NodeList& ListFor(Pass pass) {
        return pass == Pass::Update ? _waits : pass == Pass::EndOfFrame ? _endOfFrame : _timers;
    }
    void AddSlow(WaitNode& node, Pass pass);

    static inline TaskScheduler* s_current = nullptr;

    Engine& _engine;
    const FrameTime* _time;
    uint64_t _generation;
    bool _closing = false;
    uint64_t _updateHook = 0;
    uint64_t _endOfFrameHook = 0;
    NodeList _timers;
    NodeList _waits;
    NodeList _endOfFrame;
    std::vector<std::function<void()>> _posted;
    std::map<std::weak_ptr<const void>, DestroyWatch, std::owner_less<>> _destroyWatches;
};

}  // namespace engine
