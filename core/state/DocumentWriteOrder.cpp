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

bool DocumentWriteOrder::Write(const std::string& path, uint64_t ticket, const std::function<bool()>& write) {
    const auto order = TheOrders().For(path);
    std::lock_guard lock(order->mutex);
    if (ticket < order->lastTicket) return true;
    if (!write()) return false;
    order->lastTicket = ticket;
    return true;
}

void DocumentWriteOrder::Delete(const std::string& path, const std::function<void()>& remove) {
    const auto order = TheOrders().For(path);
    std::lock_guard lock(order->mutex);
    order->lastTicket = NextTicket();
    remove();
}

}  // namespace Dozered::Core::State
