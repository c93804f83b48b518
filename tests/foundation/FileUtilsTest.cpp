/*
 * Checks the file layer on real files in temporary folders: how I/O errors are sorted into typed
 * exceptions, how paths and folders are handled, and how whole texts are read, written, copied and
 * deleted. The error filter keeps a static record of what it has classified, so its tests run in a
 * fixture that clears it. The other tests share nothing and often prepare a file with
 * engine::FileSystem and read it with FileUtils, or the other way round, so that an error in one
 * shows up in the other.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/io/FileSystem.h"
#include "foundation/files/FileExceptions.h"
#include "foundation/files/FileUtils.h"
#include "foundation/files/IOException.h"
#include "foundation/files/IOExceptionFilter.h"
#include "foundation/files/IOUtils.h"
#include "tests/foundation/ErrorTestHelpers.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using QF::Utils::FileUtils;
using QF::Utils::IOException;
using QF::Utils::IOExceptionFilter;
using QF::Utils::IOUtils;
using QF::Utils::Exceptions::NotEnoughDiskSpaceException;
using QF::Utils::Exceptions::WriteFileException;
using testerr::What;

// Empties the filter's record before and after a test. A leftover entry would be found first by
// FilterFirst, which searches in recording order.
class IOExceptionFilterTest : public ::testing::Test {
protected:
    void SetUp() override { IOExceptionFilter::Clear(); }
    void TearDown() override { IOExceptionFilter::Clear(); }
};

// Null stays null, and an error that has nothing to do with I/O comes back as the same pointer.
// I/O errors come back wrapped with the path of the file.
TEST_F(IOExceptionFilterTest, ClassifiesOnlyIOErrors) {
    EXPECT_EQ(IOExceptionFilter::Handle("/d/a.xml", 5, nullptr), nullptr);
    const auto other = std::make_exception_ptr(std::logic_error("no I/O"));
    EXPECT_EQ(IOExceptionFilter::Handle("/d/a.xml", 5, other), other);

    // EACCES says nothing about space, so this becomes the general write error and not the one for
    // a full disk.
    const auto denied = IOExceptionFilter::Handle("/d/a.xml", "abc", std::make_exception_ptr(IOException("denied", EACCES)));
    EXPECT_EQ(What(denied), "Write file at '/d/a.xml' failed: denied");
    EXPECT_THROW(std::rethrow_exception(denied), WriteFileException);

    // Gathers the results in call order, to be compared with the filter's own record further down.
    std::vector<std::exception_ptr> recorded{denied};
    // A full disk is recognised in three forms: by its errno, by the message alone when no code is
    // given, and by the error code of a standard filesystem error.
    for (const auto& full : {std::make_exception_ptr(IOException("No space left on device", ENOSPC)),
                             std::make_exception_ptr(IOException("write: Disk full")),
                             std::make_exception_ptr(fs::filesystem_error(
                                 "copy", std::make_error_code(std::errc::no_space_on_device)))}) {
        // The text is two characters of two bytes each, so a count of characters would give 2 and
        // not the expected 4.
        const auto classified = IOExceptionFilter::Handle("/d/b.xml", "\xC3\xA9\xC3\xA9", full);
        recorded.push_back(classified);
        try {
            std::rethrow_exception(classified);
        } catch (const NotEnoughDiskSpaceException& e) {
            EXPECT_EQ(e.RequiredSize(), 4);  // UTF-8 bytes
            // The original error stays attached, as the same pointer.
            EXPECT_EQ(e.InnerException(), full);
        } catch (...) {
            ADD_FAILURE() << What(classified);
        }
    }

    // The first recorded match, in recording order.
    EXPECT_EQ(IOExceptionFilter::FilterFirst([](const WriteFileException&) { return true; }), recorded[0]);
    // The three full-disk errors all name b.xml, and the earliest of them wins. Asking for
    // WriteFileException finds them too, since the disk-space error derives from it.
    EXPECT_EQ(IOExceptionFilter::FilterFirst([](const WriteFileException& e) { return e.TargetFileName() == "b.xml"; }),
              recorded[1]);
    // An empty filter matches nothing, even though the record holds four entries here.
    EXPECT_EQ(IOExceptionFilter::FilterFirst({}), nullptr);
    IOExceptionFilter::Clear();
    EXPECT_EQ(IOExceptionFilter::FilterFirst([](const WriteFileException&) { return true; }), nullptr);
}

TEST(IOUtils, PathsAndFolders) {
    EXPECT_EQ(IOUtils::CombinePath({"a", "b", "c.xml"}), "a/b/c.xml");
    // An absolute part discards what was joined before it.
    EXPECT_EQ(IOUtils::CombinePath({"a", "/abs", "c"}), "/abs/c");
    // Doubled and trailing separators give empty parts, so the pieces can be joined back into the
    // same text.
    EXPECT_EQ(IOUtils::SplitPath("a//b/"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_TRUE(IOUtils::IsUnwantedSystemFile("x/.DS_Store"));
    EXPECT_FALSE(IOUtils::IsUnwantedSystemFile("x/DS_Store"));

    testkit::TempDir dir;
    ASSERT_TRUE(engine::FileSystem::WriteAllText(dir / "src/a.txt", "a"));
    ASSERT_TRUE(engine::FileSystem::WriteAllText(dir / "src/.DS_Store", "junk"));
    ASSERT_TRUE(engine::FileSystem::WriteAllText(dir / "src/sub/deep/b.txt", "b"));
    // An older file already sits at the target, so the check after the copy shows that it is
    // overwritten.
    ASSERT_TRUE(engine::FileSystem::WriteAllText(dir / "dst/a.txt", "old"));
    IOUtils::CopyDirectory((dir / "src").string(), (dir / "dst").string());
    EXPECT_EQ(engine::FileSystem::ReadAllText(dir / "dst/a.txt"), "a");
    EXPECT_EQ(engine::FileSystem::ReadAllText(dir / "dst/sub/deep/b.txt"), "b");
    EXPECT_FALSE(fs::exists(dir / "dst/.DS_Store"));

    // Cleaning removes the contents but keeps the folder, and it creates the folder when there is
    // none, as with "new" below.
    IOUtils::CleanDirectory((dir / "dst").string());
    EXPECT_TRUE(fs::is_directory(dir / "dst"));
    EXPECT_TRUE(fs::is_empty(dir / "dst"));
    IOUtils::CleanDirectory((dir / "new").string());
    EXPECT_TRUE(fs::is_directory(dir / "new"));
}

// A bounded read takes a file up to the bound and refuses one byte more, also
// from a file whose size the system reports as 0 (a pipe).
TEST(FileUtils, ABoundedReadRefusesALargerFile) {
    testkit::TempDir dir;
    const std::string path = (dir / "t.txt").string();
    FileUtils::WriteAllText(path, "0123456789", false);
    EXPECT_EQ(FileUtils::ReadAllText(path, 10), "0123456789");
    EXPECT_EQ(FileUtils::ReadAllText(path), "0123456789");
    try {
        // Ten bytes against a bound of nine, one over. The same file was read in full with a bound
        // of exactly ten.
        FileUtils::ReadAllText(path, 9);
        ADD_FAILURE() << "read past the bound";
    } catch (const IOException& e) {
        EXPECT_EQ(e.ErrorCode(), EFBIG);
        EXPECT_NE(std::string(e.what()).find("the file is larger than 9 bytes"), std::string::npos) << e.what();
    }

    // A pipe has no size that could be checked beforehand, so the bound has to hold while the
    // bytes arrive: 100 are sent and 50 allowed.
    const std::string pipe = (dir / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening one end of a pipe waits for the other, so the writer needs a thread of its own. It
    // is joined below, because destroying a running std::thread ends the program.
    std::thread writer([&pipe] {
        std::ofstream out(pipe, std::ios::binary);
        out << std::string(100, 'x');
    });
    EXPECT_THROW(FileUtils::ReadAllText(pipe, 50), IOException);
    writer.join();
}

TEST(FileUtils, TextFilesAreUtf8WithoutByteOrderMark) {
    testkit::TempDir dir;
    const std::string path = (dir / "t.txt").string();
    // Read back through the other file class, which would show a mark written in front of the
    // text.
    FileUtils::WriteAllText(path, "\xC3\xA9t\xC3\xA9", false);
    EXPECT_EQ(engine::FileSystem::ReadAllText(path), "\xC3\xA9t\xC3\xA9");
    // EF BB BF is the UTF-8 byte order mark; the read below must drop it.
    ASSERT_TRUE(engine::FileSystem::WriteAllText(path, "\xEF\xBB\xBFwith mark"));
    EXPECT_EQ(FileUtils::ReadAllText(path), "with mark");
    EXPECT_THROW(FileUtils::ReadAllText((dir / "missing").string()), IOException);
    // A folder fails to read just as a missing file does, and it does not count as an existing
    // file either.
    EXPECT_THROW(FileUtils::ReadAllText(dir.Path().string()), IOException);
    EXPECT_FALSE(FileUtils::Exists(dir.Path().string()));

    // The copy is made twice so that the second finds a c.txt already in place, which is then kept
    // beside it as c.txt.bac.
    FileUtils::Copy(path, (dir / "c.txt").string(), true);
    FileUtils::Copy(path, (dir / "c.txt").string(), true);
    EXPECT_EQ(FileUtils::ReadAllText((dir / "c.txt.bac").string()), "with mark");
    // Given the path of the main file, this removes its backup along with it.
    FileUtils::DeleteAllFiles((dir / "c.txt").string());
    EXPECT_FALSE(fs::exists(dir / "c.txt"));
    EXPECT_FALSE(fs::exists(dir / "c.txt.bac"));
}

}  // namespace
