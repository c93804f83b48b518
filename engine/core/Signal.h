#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks raised synchronously. Raising walks a snapshot, so a
// callback may connect, disconnect or raise again while it runs; a callback
// disconnected during a raise is not called afterwards in that raise.
template <typename... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Connect(Callback callback) {
        const Id id = ++_lastId;
        _slots.push_back(std::make_shared<Slot>(Slot{id, std::move(callback), true}));
        return id;
    }

    void Disconnect(Id id) {
        auto it = std::find_if(_slots.begin(), _slots.end(), [id](const auto& s) { return s->id == id; });
        if (it == _slots.end()) return;
        (*it)->alive = false;
        _slots.erase(it);
    }

    void Emit(Args... args) const {
        const auto snapshot = _slots;
        for (const auto& slot : snapshot) {
            if (slot->alive) slot->callback(args...);
        }
    }

    void Clear() {
        for (auto& slot : _slots) slot->alive = false;
        _slots.clear();
    }

    size_t Count() const { return _slots.size(); }

private:
    struct Slot {
        Id id;
        Callback callback;
        bool alive;
    };
    std::vector<std::shared_ptr<Slot>> _slots;
    Id _lastId = 0;
};

}  // namespace engine
