#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace QF::Configs::Impl {

// Saves the files of one cycle as a whole: every text is first written to its
// ".tmp" companion, then all are flushed to the device together, and only then
// are they swapped in, each previous copy becoming its ".bac"; the folders are
// flushed last. A failure leaves the saved files (and
// their ".bac" copies) as they were. Names are refused when they would leave
// their folder.
class ConfigFilesTransaction {
public:
    ConfigFilesTransaction() = default;
    ConfigFilesTransaction(const ConfigFilesTransaction&) = delete;
    ConfigFilesTransaction& operator=(const ConfigFilesTransaction&) = delete;
    // Removes the temporaries of a transaction that was not committed.
    ~ConfigFilesTransaction();

    // Writes the text (as Base64 when asked) to name + ".tmp" in rootPath; the
    // error when that failed (the transaction is then discarded).
    std::exception_ptr Stage(const std::string& rootPath, const std::string& name, const std::string& content,
                             bool encrypt);
    // Flushes the staged files, then swaps every one in, in staging order. When
    // the flush fails nothing is swapped (index 0 is returned); when a swap
    // fails, the files swapped before it get their previous version back (and
    // keep it as their ".bac" too); the
    // index of the failed file and the error are returned.
    std::optional<std::pair<size_t, std::exception_ptr>> Commit();
    // The staged files' paths, in staging order.
    const std::vector<std::string>& Paths() const { return _paths; }

private:
    void Discard();

    std::vector<std::string> _paths;
    bool _committed = false;
};

}  // namespace QF::Configs::Impl
