#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

// Appends to a stand-in's record of calls, keeping only the newest `kept`.
template <class T>
void KeepBounded(std::vector<T>& records, T record, size_t kept) {
    if (records.size() >= kept) records.erase(records.begin());
    records.push_back(std::move(record));
}

}  // namespace platform
