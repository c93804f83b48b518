/*
 * Tells I/O errors from other exceptions and wraps them as write failures. Inspect rethrows an
 * exception to learn its type, code and message, and both the queries and Handle build on its
 * answer. Handle also adds what it makes to one process-wide list, which FilterFirst searches
 * oldest first and Clear empties; a mutex guards each access to that list.
 */
#include "foundation/files/IOExceptionFilter.h"

#include <cerrno>
#include <filesystem>
#include <ios>
#include <mutex>
#include <vector>

#include "foundation/files/IOException.h"

namespace QF::Utils {
namespace {

struct Recorded {
    std::mutex mutex;
    std::vector<std::exception_ptr> exceptions;
};

Recorded& Records() {
    static Recorded records;
    return records;
}

struct IOErrorInfo {
    bool isIO = false;
    int code = 0;
    std::string message;
};

// The pointer must not be null, since rethrowing a null one is undefined; the callers test for
// that first. Types other than the three named here give the default result, with isIO false.
IOErrorInfo Inspect(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const IOException& e) {
        return {true, e.ErrorCode(), e.what()};
    } catch (const std::filesystem::filesystem_error& e) {
        return {true, e.code().value(), e.what()};
    } catch (const std::ios_base::failure& e) {
        return {true, e.code().value(), e.what()};
    } catch (...) {
        return {};
    }
}

}  // namespace

bool IOExceptionFilter::IsIOException(const std::exception_ptr& exception) {
    return exception && Inspect(exception).isIO;
}

bool IOExceptionFilter::IsDiskFull(const std::exception_ptr& exception) {
    if (!exception) return false;
    const IOErrorInfo info = Inspect(exception);
    // The text match is case-sensitive and lets an I/O error without a number count: code 0 with
    // "Disk full" in the message gives true, and so does ENOSPC with any message.
    return info.isIO &&
           (info.message.find("Disk full") != std::string::npos || info.code == ENOSPC || info.code == EDQUOT);
}

std::exception_ptr IOExceptionFilter::Handle(const std::string& path, const std::string& contents,
                                             std::exception_ptr exception) {
    return Handle(path, static_cast<int64_t>(contents.size()), std::move(exception));
}

std::exception_ptr IOExceptionFilter::Handle(const std::string& path, int64_t requiredSize,
                                             std::exception_ptr exception) {
    if (!exception) return nullptr;
    const IOErrorInfo info = Inspect(exception);
    if (!info.isIO) return exception;
    // Both kinds are given the original exception; the disk-full one also gets requiredSize, the
    // other the original message.
    std::exception_ptr classified =
        IsDiskFull(exception)
            ? std::make_exception_ptr(Exceptions::NotEnoughDiskSpaceException(path, requiredSize, exception))
            : std::make_exception_ptr(Exceptions::WriteFileException(info.message, path, exception));
    auto& records = Records();
    std::lock_guard lock(records.mutex);
    records.exceptions.push_back(classified);
    return classified;
}

std::exception_ptr IOExceptionFilter::FilterFirst(const Condition& condition) {
    if (!condition) return nullptr;
    // Working on a copy lets the condition run without the lock, so it may call Handle or Clear
    // without a deadlock. The copied pointers keep their exceptions alive, and additions made
    // meanwhile are not searched.
    std::vector<std::exception_ptr> snapshot;
    {
        auto& records = Records();
        std::lock_guard lock(records.mutex);
        snapshot = records.exceptions;
    }
    for (const auto& recorded : snapshot) {
        try {
            std::rethrow_exception(recorded);
        } catch (const Exceptions::WriteFileException& e) {
            if (condition(e)) return recorded;
        }
    }
    return nullptr;
}

void IOExceptionFilter::Clear() {
    auto& records = Records();
    std::lock_guard lock(records.mutex);
    records.exceptions.clear();
}

}  // namespace QF::Utils
