#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class HttpRequest;

// The network thread: runs every HTTP transfer of the process on one libcurl
// multi handle and posts each finished exchange to the main-thread dispatcher.
class HttpTransport {
public:
    static HttpTransport& Instance();
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // Main thread.
    void Start(const std::shared_ptr<HttpRequest>& request);
    // Any thread: makes the network thread look at abort requests now.
    void Wake();

    struct Transfer;

private:
    HttpTransport();
    void Run();
    void Begin(std::unique_ptr<Transfer> transfer);
    void Finish(std::unique_ptr<Transfer> transfer, int curlCode);
    void DropAbandoned();
    void EndAborted();
    void WatchEngine();

    std::mutex _mutex;
    std::vector<std::unique_ptr<Transfer>> _pending;
    bool _stopping = false;
    // Raised when the engine quits; transfers of an older epoch are abandoned.
    std::atomic<uint64_t> _epoch{0};
    void* _multi = nullptr;  // CURLM*
    std::unordered_map<void*, std::unique_ptr<Transfer>> _active;  // by CURL*; network thread only
    Engine* _watchedEngine = nullptr;                               // main thread only
    // The requests sent in this epoch, main thread only: when the engine quits,
    // those still running drop their completions, so that nothing a completion
    // holds (often the request itself) outlives them.
    std::vector<std::weak_ptr<HttpRequest>> _sentThisEpoch;
    std::thread _thread;
};

}  // namespace engine
