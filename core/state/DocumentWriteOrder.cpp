/*
 * Numbers texts from one process-wide counter and keeps, for each path, a mutex and the ticket of
 * the last write or deletion. Write takes the path's lock, compares tickets and records its own
 * only after success; Delete draws a new ticket under the same lock.
 */
#include "core/state/DocumentWriteOrder.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace Dozered::Core::State {
namespace {

struct FileOrder {
    std::mutex mutex;
    uint64_t lastTicket = 0;
};

struct Orders {
    std::atomic<uint64_t> nextTicket{1};
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<FileOrder>> files;

    std::shared_ptr<FileOrder> For(const std::string& path) {
        std::lock_guard lock(mutex);
        auto& order = files[path];
        // Entries are never removed, so all users of a path share one mutex.
        if (!order) order = std::make_shared<FileOrder>();
        return order;
    }
};

Orders& TheOrders() {
    static Orders orders;
    return orders;
}

}  // namespace

uint64_t DocumentWriteOrder::NextTicket() { return TheOrders().nextTicket.fetch_add(1); }

struct DocumentWriteOrder::Hold::State {
    std::shared_ptr<FileOrder> order;
    // Declared after the order so that it is destroyed first: the mutex is unlocked while it still
    // exists.
    std::unique_lock<std::mutex> lock;
    uint64_t ticket;
};

DocumentWriteOrder::Hold::Hold(const std::string& path, uint64_t ticket) {
    auto order = TheOrders().For(path);
    std::unique_lock lock(order->mutex);
    _state = std::make_unique<State>(State{std::move(order), std::move(lock), ticket});
}

DocumentWriteOrder::Hold::Hold(Hold&&) noexcept = default;
DocumentWriteOrder::Hold& DocumentWriteOrder::Hold::operator=(Hold&&) noexcept = default;
DocumentWriteOrder::Hold::~Hold() = default;

// With 7 written last, ticket 5 is stale; ticket 7 itself is not.
bool DocumentWriteOrder::Hold::IsStale() const { return _state->ticket < _state->order->lastTicket; }

void DocumentWriteOrder::Hold::Written() { _state->order->lastTicket = _state->ticket; }

bool DocumentWriteOrder::Write(const std::string& path, uint64_t ticket, const std::function<bool()>& write) {
    Hold hold(path, ticket);
    if (hold.IsStale()) return true;
    if (!write()) return false;
    hold.Written();
    return true;
}

void DocumentWriteOrder::Delete(const std::string& path, const std::function<void()>& remove) {
    const auto order = TheOrders().For(path);
    std::lock_guard lock(order->mutex);
    // Drawn under the lock, so a write with ticket 8 that waited here finds 9 and is skipped.
    order->lastTicket = NextTicket();
    remove();
}

}  // namespace Dozered::Core::State
