#pragma once

#include <string>
#include <vector>

namespace QF::Utils {

// Folder utilities. Failures throw IOException.
class IOUtils {
public:
    // Joins the parts in order; a part that is an absolute path starts over from it.
    static std::string CombinePath(const std::vector<std::string>& parts);
    // Deletes the folder with its contents when it exists, then creates it empty.
    static void CleanDirectory(const std::string& path);
    // Every file (overwriting, ".DS_Store" aside), then every sub-folder, recursively.
    static void CopyDirectory(const std::string& sourcePath, const std::string& destinationPath);
    static bool IsUnwantedSystemFile(const std::string& path);
    // At "/" (this platform's separator too), keeping empty parts.
    static std::vector<std::string> SplitPath(const std::string& path);
};

}  // namespace QF::Utils
