#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzReaders.h"

// The readers of FuzzReaders.cpp's list, in groups that compile apart.
namespace hm::fuzz {

// The contents of the files under `folder` whose names end in `extension`, in name order.
std::vector<Bytes> FilesUnder(const std::filesystem::path& folder, const std::string& extension);

// The live events' saved records.
void AddEventReaders(std::map<std::string, Reader>& readers);
// The ads' records, the ad network's and ad system's inputs and answers, and
// the analytics client's files; `work` as Readers takes it.
void AddAdReaders(std::map<std::string, Reader>& readers, const std::filesystem::path& resources,
                  const std::filesystem::path& work);

}  // namespace hm::fuzz
