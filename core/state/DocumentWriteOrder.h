#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Dozered::Core::State {

// Keeps the writes of one document file in the order their texts were made.
// Each text gets a ticket when it is made (on the main thread); a write runs
// under the file's lock and is skipped when a text made later was written (or
// the file was deleted) meanwhile, so a save running on a worker thread never
// puts an older state over a newer one, and two writes never interleave.
class DocumentWriteOrder {
public:
    static uint64_t NextTicket();

    // The file's lock, held while it lives, for a write of a text with the given
    // ticket. Several files are held in the order their writes were asked for.
    class Hold {
    public:
        Hold(const std::string& path, uint64_t ticket);
        Hold(Hold&&) noexcept;
        Hold& operator=(Hold&&) noexcept;
        ~Hold();
        // The file already holds a later text: the write is skipped (and counts as done).
        bool IsStale() const;
        // The write succeeded: the file's ticket moves on.
        void Written();

    private:
        struct State;
        std::unique_ptr<State> _state;
    };

    // Runs write() unless the file already holds a later text. Returns false only
    // when write() failed; a skipped write counts as done. write() returns
    // whether it succeeded; only a success moves the file's ticket on.
    static bool Write(const std::string& path, uint64_t ticket, const std::function<bool()>& write);

    // Runs remove() under the file's lock; texts made before are not written afterwards.
    static void Delete(const std::string& path, const std::function<void()>& remove);
};

}  // namespace Dozered::Core::State
