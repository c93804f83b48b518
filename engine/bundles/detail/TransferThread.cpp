/*
 * Downloads files over HTTP on a single background thread. Start queues a transfer under the mutex
 * and wakes the thread; Run takes the queue over, gives each transfer an easy handle and an open
 * file, and drives them all through one multi handle. Completion, failure and abort all pass
 * through the `end` lambda, which releases the resources, settles the outcome and calls
 * `finished`. Only the queue and the stop flag are guarded by the mutex; progress and abort
 * requests cross threads as atomics in Transfer.
 */
#include "engine/bundles/detail/TransferThread.h"

#include <curl/curl.h>

#include <cstdio>
#include <map>

namespace engine::detail {

namespace {

// curl keeps pointers to this object and its errorBuffer, so it must stay at one address until the
// easy handle is cleaned up; hence the unique_ptr in Run's map.
struct Running {
    std::shared_ptr<Transfer> transfer;
    FILE* file = nullptr;
    bool writeFailed = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* running = static_cast<Running*>(user);
    const size_t bytes = size * count;
    if (std::fwrite(data, 1, bytes, running->file) != bytes) {
        running->writeFailed = true;
        // Returning fewer bytes than were given makes curl fail the transfer; the flag lets `end`
        // tell this from a network failure.
        return 0;
    }
    return bytes;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* running = static_cast<Running*>(user);
    running->transfer->expected = total > 0 ? static_cast<uint64_t>(total) : 0;
    running->transfer->received = now > 0 ? static_cast<uint64_t>(now) : 0;
    // A nonzero result makes curl abort the transfer.
    return running->transfer->abortRequested ? 1 : 0;
}

}  // namespace

TransferThread& TransferThread::Instance() {
    static TransferThread thread;
    return thread;
}

TransferThread::TransferThread() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Must exist before the thread starts, since Run reads _multi at once.
    _multi = curl_multi_init();
    _thread = std::thread([this] { Run(); });
}

TransferThread::~TransferThread() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    // Ends a poll in progress so that the join doesn't wait out its timeout. The multi handle goes
    // last, when the thread no longer uses it.
    Wake();
    _thread.join();
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

void TransferThread::Start(std::shared_ptr<Transfer> transfer) {
    {
        std::lock_guard lock(_mutex);
        _pending.push_back(std::move(transfer));
    }
    Wake();
}

// One of the few curl calls allowed from another thread. A wake that arrives outside the poll
// makes the next poll return at once, so it isn't lost.
void TransferThread::Wake() { curl_multi_wakeup(static_cast<CURLM*>(_multi)); }

void TransferThread::Run() {
    auto* multi = static_cast<CURLM*>(_multi);
    std::map<CURL*, std::unique_ptr<Running>> running;

    const auto end = [&](CURL* easy, Transfer::Outcome outcome, CURLcode code) {
        auto it = running.find(easy);
        Running& r = *it->second;
        Transfer& t = *r.transfer;
        curl_multi_remove_handle(multi, easy);
        // Read before the cleanup below frees the handle.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &t.statusCode);
        // Closed before `finished` runs, so that the callback finds the file fully flushed.
        if (r.file) std::fclose(r.file);
        // curl reports a failed write and a callback abort as ordinary errors, which arrive here
        // as NetworkError. A write failure takes precedence over an abort request.
        if (outcome == Transfer::Outcome::NetworkError && r.writeFailed) outcome = Transfer::Outcome::WriteError;
        if (outcome == Transfer::Outcome::NetworkError && r.transfer->abortRequested) outcome = Transfer::Outcome::Aborted;
        t.outcome = outcome;
        if (outcome == Transfer::Outcome::NetworkError)
            t.error = r.errorBuffer[0] ? r.errorBuffer : curl_easy_strerror(code);
        curl_easy_cleanup(easy);
        // Keeps the transfer alive past the erase. The callback runs last and without the mutex,
        // so it may call Start itself.
        auto transfer = std::move(r.transfer);
        running.erase(it);
        if (transfer->finished) transfer->finished(*transfer);
    };

    for (;;) {
        std::vector<std::shared_ptr<Transfer>> started;
        {
            std::lock_guard lock(_mutex);
            if (_stopping) break;
            started.swap(_pending);
        }
        for (auto& transfer : started) {
            auto r = std::make_unique<Running>();
            r->transfer = std::move(transfer);
            CURL* easy = curl_easy_init();
            r->file = std::fopen(r->transfer->file.c_str(), "wb");
            running.emplace(easy, std::move(r));
            Running& entry = *running[easy];
            if (!entry.file) {
                entry.writeFailed = true;
                end(easy, Transfer::Outcome::WriteError, CURLE_WRITE_ERROR);
                continue;
            }
            curl_easy_setopt(easy, CURLOPT_URL, entry.transfer->url.c_str());
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
            // Keeps curl from using signals, which are unsafe in a program with several threads.
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, entry.errorBuffer);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &entry);
            // Without this curl never calls OnProgress.
            curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
            curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &entry);
            curl_multi_add_handle(multi, easy);
        }

        // Collected first, because `end` erases from the map being walked.
        std::vector<CURL*> aborted;
        for (auto& [easy, r] : running)
            if (r->transfer->abortRequested) aborted.push_back(easy);
        for (CURL* easy : aborted) end(easy, Transfer::Outcome::Aborted, CURLE_ABORTED_BY_CALLBACK);

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Copied out now: the message is no longer valid once `end` removes the handle.
            const CURLcode code = message->data.result;
            // An HTTP error such as 404 also counts as Completed, so `finished` has to look at
            // statusCode.
            end(message->easy_handle, code == CURLE_OK ? Transfer::Outcome::Completed : Transfer::Outcome::NetworkError, code);
        }
        // Sleeps until a socket is ready, a wake arrives or one second has passed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Shutting down: the owners of what still runs are gone or going.
    for (auto& [easy, r] : running) {
        // `finished` isn't called for these transfers, nor for those still queued.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        if (r->file) std::fclose(r->file);
    }
}

}  // namespace engine::detail
