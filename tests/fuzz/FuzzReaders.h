#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace hm::fuzz {

using Bytes = std::string;

// What a reader's input is, for the generated seeds that suit it.
enum class Format { Json, Xml, Other };

struct Reader {
    std::function<std::vector<Bytes>()> seeds;
    std::function<void(const Bytes&)> read;
    Format format = Format::Other;
};

// Every reader by its name; `work` is a folder the readers of files write their inputs to.
std::map<std::string, Reader> Readers(const std::filesystem::path& resources, const std::filesystem::path& work);

// A reader's own seeds followed by structured variants of them and the
// generated documents of its format.
std::vector<Bytes> WithGeneratedSeeds(Format format, std::vector<Bytes> own);

// Documents byte mutation seldom reaches: one object with many keys, a long
// string, deep nesting, extreme numbers and dates (for XML: many attributes
// and children, a long one-line text, deep nesting, an entity).
std::vector<Bytes> GeneratedSeeds(Format format);

// The inputs kept under `folder`/<reader>/, each read by its reader; a name no
// reader has is an error (so a renamed reader cannot drop its cases). Returns
// how many were read, or -1 with the reason on `error`.
int ReplayRegressions(const std::filesystem::path& folder, const std::map<std::string, Reader>& readers,
                      std::string& error);

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& bytes);

}  // namespace hm::fuzz
