#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The bare floor of a durable write of a set of files, in plain POSIX calls:
// each file written beside its place, all flushed, then each swapped in with
// its old version kept as a backup (hard link, rename), then each folder
// flushed once. This is the work our own writers must do too; a benchmark
// that compares them to a dump that never reaches the disk compares unlike work.
namespace bench {

struct BareFile {
    std::string path;
    const std::string* contents;
};

inline void BareFail(const char* what, const std::string& path) {
    throw std::runtime_error(std::string(what) + " failed: " + path);
}

inline void BareDurableWrite(const std::vector<BareFile>& files) {
    std::vector<std::pair<std::string, int>> temporaries;
    for (const BareFile& file : files) {
        std::string temporary = file.path + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) BareFail("open", temporary);
        const char* data = file.contents->data();
        size_t left = file.contents->size();
        while (left > 0) {
            const ssize_t written = ::write(fd, data, left);
            if (written < 0) BareFail("write", temporary);
            data += written;
            left -= static_cast<size_t>(written);
        }
        temporaries.emplace_back(std::move(temporary), fd);
    }
    for (const auto& [temporary, fd] : temporaries) {
        if (::fdatasync(fd) != 0) BareFail("fdatasync", temporary);
        ::close(fd);
    }
    std::set<std::string> folders;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string& path = files[i].path;
        const std::string backup = path + ".bac";
        const std::string linking = backup + ".linking";
        ::unlink(linking.c_str());
        if (::link(path.c_str(), linking.c_str()) == 0) ::rename(linking.c_str(), backup.c_str());
        if (::rename(temporaries[i].first.c_str(), path.c_str()) != 0) BareFail("rename", path);
        const size_t slash = path.rfind('/');
        folders.insert(slash == std::string::npos ? std::string(".") : path.substr(0, slash));
    }
    for (const std::string& folder : folders) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) BareFail("open folder", folder);
        if (::fsync(fd) != 0) BareFail("fsync folder", folder);
        ::close(fd);
    }
}

}  // namespace bench
