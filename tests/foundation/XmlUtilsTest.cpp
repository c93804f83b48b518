/*
 * Runs XmlUtils against real files in a temporary folder to pin down how a document is saved and
 * loaded. A save writes doc.xml.tmp first and then swaps it in for doc.xml; with the backup flag
 * the former doc.xml becomes doc.xml.bac. A load tries doc.xml and falls back to the backup, which
 * is then restored over the bad main file. The tests look at the folder as well as at the result,
 * since a result alone does not show which files were left.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <optional>

#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "foundation/files/EncodingUtils.h"
#include "foundation/files/FileExceptions.h"
#include "foundation/files/FileUtils.h"
#include "foundation/files/HashUtils.h"
#include "foundation/files/IOException.h"
#include "foundation/files/XmlExceptions.h"
#include "foundation/files/XmlUtils.h"
#include "tests/foundation/ErrorTestHelpers.h"
#include "tests/foundation/FileFaults.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using QF::Utils::FileUtils;
using QF::Utils::HashUtils;
using QF::Utils::IOException;
using QF::Utils::Encoding::EncodingUtils;
using QF::Utils::Exceptions::Crc32MismatchException;
using QF::Utils::Exceptions::NotEnoughDiskSpaceException;
using QF::Utils::Xml::XmlLoadResult;
using QF::Utils::Xml::XmlLoadResultType;
using QF::Utils::Xml::XmlSyntaxException;
using QF::Utils::Xml::XmlUtils;
using QF::Utils::Xml::Exceptions::MalformedXmlException;
using QF::Xml::XmlDocument;
using testerr::As;
using testerr::What;

// Holds a folder per test, as gtest builds a new fixture object for each one, so files do not
// carry over between tests. Helpers take bare file names and resolve them in that folder. The
// one-attribute document lets a version string tell which file a load came from.
class SafeDocumentTest : public ::testing::Test {
protected:
    static constexpr const char* Name = "doc.xml";

    std::string Root() const { return _dir.Path().string(); }
    std::string PathOf(const std::string& file) const { return (_dir.Path() / file).string(); }
    // symlink_status looks at the entry itself and does not follow it, so a link that leads
    // nowhere still counts as present.
    bool Has(const std::string& file) const { return fs::exists(fs::symlink_status(_dir.Path() / file)); }
    std::string Read(const std::string& file) const { return FileUtils::ReadAllText(PathOf(file)); }
    void Write(const std::string& file, const std::string& text) const {
        ASSERT_TRUE(engine::FileSystem::WriteAllText(_dir.Path() / file, text));
    }
    static std::string Xml(const std::string& version) { return "<root v=\"" + version + "\"/>"; }
    static XmlDocument Doc(const std::string& version) { return XmlDocument::Parse(Xml(version)); }
    // Keeps two cases apart: no document at all, and a document whose root lacks the attribute.
    static std::string VersionOf(const XmlLoadResult& result) {
        if (!result.Document()) return "<none>";
        return result.Document()->DocumentElement().Attribute("v").value_or("<no v>");
    }
    QF::Utils::Xml::XmlSaveResult Save(const std::string& version, bool withBackup, bool encrypt = false) const {
        const XmlDocument doc = Doc(version);
        // The callee takes encrypt before withBackup, the reverse of this helper; both are bool,
        // so swapped arguments would still compile.
        return XmlUtils::SaveXmlDocumentToDirectory(&doc, Name, encrypt, withBackup, Root());
    }
    // The defaults load plain text without a checksum test, since a crc of 0 switches the
    // comparison off.
    XmlLoadResult Load(uint32_t crc = 0, bool decode = false) const {
        return XmlUtils::LoadXmlDocumentFromDirectory(Name, decode, crc, Root());
    }

    testkit::TempDir _dir;
};

TEST_F(SafeDocumentTest, SavesKeepThePreviousVersionOnlyWhenAsked) {
    // Versions through the steps: after saving 1 there is no backup, after 2 the backup holds 1,
    // and after 3 without backup the main file holds 3 while the backup still holds 1.
    ASSERT_TRUE(Save("1", true).Success());
    EXPECT_TRUE(Has("doc.xml"));
    EXPECT_FALSE(Has("doc.xml.bac"));  // nothing to back up yet
    EXPECT_FALSE(Has("doc.xml.tmp"));

    ASSERT_TRUE(Save("2", true).Success());
    EXPECT_EQ(XmlDocument::Parse(Read("doc.xml.bac")).DocumentElement().Attribute("v"), "1");

    ASSERT_TRUE(Save("3", false).Success());  // the old "2" is discarded, the backup stays
    EXPECT_EQ(VersionOf(Load()), "3");
    EXPECT_EQ(XmlDocument::Parse(Read("doc.xml.bac")).DocumentElement().Attribute("v"), "1");
    EXPECT_FALSE(Has("doc.xml.tmp"));

    // A first save without backup while an old backup lies around leaves it alone.
    XmlUtils::DeleteSavedXmlDocumentInDirectory(Name, Root());
    // The delete took the earlier backup with it, so this one is put in place by hand, with no
    // main file beside it.
    Write("doc.xml.bac", Xml("old"));
    ASSERT_TRUE(Save("4", false).Success());
    EXPECT_EQ(Read("doc.xml.bac"), Xml("old"));
}

TEST_F(SafeDocumentTest, LoadFallsBackToTheBackupAndRestoresIt) {
    const uint32_t crcOfB = HashUtils::Crc32String(Xml("b"));
    struct Case {
        const char* title;
        // An unset optional means the file is not created; an empty string would be a file of zero
        // length.
        std::optional<std::string> main;
        std::optional<std::string> backup;
        uint32_t crc;
        XmlLoadResultType type;
        std::string version;
        std::string messagePart;  // of the exception; "" for none
        // Expected text of doc.xml afterwards; unset means the file must not exist.
        std::optional<std::string> mainAfter;
    };
    // With a wrong checksum and a good backup, m in doc.xml misses crcOfB, the backup b matches, b
    // is returned without an exception and doc.xml now holds b. When both are wrong, the exception
    // names doc.xml.bac, the file tried last, and doc.xml keeps m. In the failing rows the main
    // file stays as it was.
    const std::vector<Case> cases{
        {"nothing", {}, {}, 0, XmlLoadResultType::NotFound, "<none>", "", {}},
        {"only a backup", {}, Xml("b"), 0, XmlLoadResultType::Loaded, "b", "", Xml("b")},
        {"truncated main", std::string("<root v=\"m\""), Xml("b"), 0, XmlLoadResultType::Loaded, "b", "", Xml("b")},
        {"broken main, no backup", std::string("<root><a></root>"), {}, 0, XmlLoadResultType::InvalidXml, "<none>",
         "Invalid XML at ", std::string("<root><a></root>")},
        {"checksum 0 checks nothing", Xml("m"), {}, 0, XmlLoadResultType::Loaded, "m", "", Xml("m")},
        {"matching checksum", Xml("b"), {}, crcOfB, XmlLoadResultType::Loaded, "b", "", Xml("b")},
        {"wrong checksum, no backup", Xml("m"), {}, crcOfB + 1, XmlLoadResultType::Failed, "<none>",
         "context: '" + PathOf("doc.xml") + "'", Xml("m")},
        {"wrong checksum, good backup", Xml("m"), Xml("b"), crcOfB, XmlLoadResultType::Loaded, "b", "", Xml("b")},
        {"both wrong", Xml("m"), Xml("x"), crcOfB, XmlLoadResultType::Failed, "<none>",
         "context: '" + PathOf("doc.xml.bac") + "'", Xml("m")},
        {"broken main, broken backup", std::string("<"), std::string("<x"), 0, XmlLoadResultType::InvalidXml,
         "<none>", "Invalid XML at ", std::string("<")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The rows share one folder, so leftovers must go first; a backup from one row would
        // rescue the broken main file of the next.
        XmlUtils::DeleteSavedXmlDocumentInDirectory(Name, Root());
        if (c.main) Write("doc.xml", *c.main);
        if (c.backup) Write("doc.xml.bac", *c.backup);
        const XmlLoadResult result = Load(c.crc);
        EXPECT_EQ(result.Type(), c.type);
        // NotFound is no success, yet it carries no exception, unlike InvalidXml and Failed.
        EXPECT_EQ(result.Success(), c.type == XmlLoadResultType::Loaded);
        EXPECT_EQ(VersionOf(result), c.version);
        if (c.messagePart.empty())
            EXPECT_FALSE(result.Exception()) << What(result.Exception());
        else
            EXPECT_NE(What(result.Exception()).find(c.messagePart), std::string::npos) << What(result.Exception());
        if (c.mainAfter)
            EXPECT_EQ(Read("doc.xml"), *c.mainAfter);
        else
            EXPECT_FALSE(Has("doc.xml"));
        if (c.backup) {
            EXPECT_EQ(Read("doc.xml.bac"), *c.backup);  // a restore keeps the backup
        }
    }
}

TEST_F(SafeDocumentTest, ChecksumMismatchNamesBothValuesAndTheDocument) {
    Write("doc.xml", Xml("m"));
    const uint32_t actual = HashUtils::Crc32String(Xml("m"));
    const XmlLoadResult result = Load(7);
    const auto mismatch = As<Crc32MismatchException>(result.Exception());
    ASSERT_TRUE(mismatch.has_value());
    // The range is inclusive: the text has 13 characters, hence [0-12].
    EXPECT_EQ(std::string(mismatch->what()), "Crc32 mismatch: expectedCrc32: 7, actualCrc32: " +
                                                 std::to_string(actual) + ", context: '" + PathOf("doc.xml") +
                                                 "' content (part of) [0-12]: '<root v=\"m\"/>'");
}

TEST_F(SafeDocumentTest, BrokenXmlReportsThePlaceOfTheError) {
    Write("doc.xml", "<root>\n  <item></oops>\n</root>");
    const XmlLoadResult result = Load();
    ASSERT_EQ(result.Type(), XmlLoadResultType::InvalidXml);
    const auto malformed = As<MalformedXmlException>(result.Exception());
    ASSERT_TRUE(malformed.has_value());
    const std::string message = malformed->what();
    EXPECT_EQ(message.rfind("Invalid XML at ", 0), 0u) << message;
    EXPECT_NE(message.find("  <item></oops>"), std::string::npos) << message;  // the excerpt of line 2
    EXPECT_NE(message.find("Line 2"), std::string::npos) << message;
}

// A large one-line document is quoted only around the error.
TEST_F(SafeDocumentTest, AnErrorInALongLineIsQuotedByAWindowAroundIt) {
    const std::string text = "<root>" + std::string(2'000'000, 'x') + "<item></oops>" + std::string(2'000'000, 'y') + "</root>";
    // Column 2'000'014 counts from 1. The root tag takes 6 characters, the x run 2'000'000 and the
    // item tag 6, so index 2'000'013 is the slash of the wrong closing tag. The window reaches 50
    // characters to both sides, from 1'999'963 to 2'000'063. The exception is built by hand, so
    // the place does not depend on where the parser reports it.
    const XmlLoadResult result = XmlUtils::TryExtendXmlException(XmlSyntaxException("bad", 1, 2'000'014), text);
    const auto malformed = As<MalformedXmlException>(result.Exception());
    ASSERT_TRUE(malformed.has_value());
    const std::string message = malformed->what();
    EXPECT_NE(message.find("[1999963-2000063]: '...xxx"), std::string::npos) << message.substr(0, 300);
    EXPECT_NE(message.find("<item></oops>yyy"), std::string::npos) << message.substr(0, 300);
    EXPECT_LT(message.size(), 1000u);
}

TEST_F(SafeDocumentTest, SyntaxErrorWithoutAPlaceIsPassedOnUnchanged) {
    const XmlLoadResult noLine = XmlUtils::TryExtendXmlException(XmlSyntaxException("bad", 0, 0), "<root>");
    EXPECT_EQ(noLine.Type(), XmlLoadResultType::InvalidXml);
    const auto syntax = As<XmlSyntaxException>(noLine.Exception());
    ASSERT_TRUE(syntax.has_value());
    EXPECT_EQ(std::string(syntax->what()), "bad");

    const XmlLoadResult empty = XmlUtils::TextToXmlDocument("");
    EXPECT_EQ(empty.Type(), XmlLoadResultType::InvalidXml);
    EXPECT_TRUE(As<XmlSyntaxException>(empty.Exception()).has_value());
}

TEST_F(SafeDocumentTest, Base64DocumentsRoundTripWithTheChecksumOfThePlainText) {
    ASSERT_TRUE(Save("secret", true, true).Success());
    const std::string stored = Read("doc.xml");
    const auto decoded = EncodingUtils::TryToDecodeStringFromBase64(stored);
    ASSERT_TRUE(decoded.Success());
    EXPECT_NE(decoded.Value().find("<root v=\"secret\"/>"), std::string::npos);

    // The checksum belongs to the decoded text, so a load has to decode before it compares; the
    // sum of the stored base64 would not match.
    const XmlLoadResult result = Load(HashUtils::Crc32String(decoded.Value()), true);
    EXPECT_EQ(result.Type(), XmlLoadResultType::Loaded);
    EXPECT_EQ(VersionOf(result), "secret");
}

TEST_F(SafeDocumentTest, PlainTextLoadsWhileDecodingIsAskedAndTheProblemIsLogged) {
    Write("doc.xml", Xml("plain"));
    testlog::LogCapture log;
    const XmlLoadResult result = Load(0, true);
    EXPECT_EQ(result.Type(), XmlLoadResultType::Loaded);
    EXPECT_EQ(VersionOf(result), "plain");
    // The text is 17 characters long, hence [0-16], and its first character < is outside the
    // base64 alphabet, hence position 0. The load then goes on with the text as it stands.
    EXPECT_EQ(log.Count("Invalid base64 string at 0 [0-16]: '<root v=\"plain\"/>' in '" + PathOf("doc.xml") + "'"),
              1)
        << log.Text();
}

TEST_F(SafeDocumentTest, AnInterruptedSaveLeavesOnlyItsTemporaryFile) {
    ASSERT_TRUE(Save("1", true).Success());
    Write("doc.xml.tmp", "<root v=\"half");  // written, never swapped in
    EXPECT_EQ(VersionOf(Load()), "1");
    ASSERT_TRUE(Save("2", true).Success());  // overwrites the leftover
    EXPECT_FALSE(Has("doc.xml.tmp"));
    EXPECT_EQ(VersionOf(Load()), "2");

    Write("doc.xml.tmp", "junk");
    XmlUtils::DeleteSavedXmlDocumentInDirectory(Name, Root());
    EXPECT_FALSE(Has("doc.xml"));
    EXPECT_FALSE(Has("doc.xml.tmp"));
    EXPECT_FALSE(Has("doc.xml.bac"));
    EXPECT_EQ(Load().Type(), XmlLoadResultType::NotFound);
}

TEST_F(SafeDocumentTest, AMainFileThatCannotBeReadIsNoAbsentDocument) {
    fs::create_symlink("doc.xml", _dir.Path() / "doc.xml");  // a link to itself: present, never readable
    const XmlLoadResult alone = Load();
    // Failed rather than NotFound: taking an unreadable file for an absent one would hide that a
    // document is there.
    EXPECT_EQ(alone.Type(), XmlLoadResultType::Failed);
    const auto readError = As<IOException>(alone.Exception());
    EXPECT_TRUE(readError.has_value()) << What(alone.Exception());

    Write("doc.xml.bac", Xml("b"));
    const XmlLoadResult withBackup = Load();
    EXPECT_EQ(withBackup.Type(), XmlLoadResultType::Loaded);
    EXPECT_EQ(VersionOf(withBackup), "b");
    // Writing through the link would hit the same loop, so the restore has to replace the entry
    // itself.
    EXPECT_EQ(Read("doc.xml"), Xml("b"));  // the restore replaced the broken entry
}

TEST_F(SafeDocumentTest, ADocumentWithoutRootIsLoggedAndStillSaved) {
    testlog::LogCapture log;
    // The document does have a document element, but not one named root; that is what the log
    // message means.
    const XmlDocument doc = XmlDocument::Parse("<other/>");
    EXPECT_TRUE(XmlUtils::SaveXmlDocumentToDirectory(&doc, Name, false, true, Root()).Success());
    EXPECT_TRUE(log.Contains("No root inside XmlDocument in doc.xml")) << log.Text();
    EXPECT_EQ(Load().Document()->DocumentElement().Name(), "other");
}

TEST_F(SafeDocumentTest, ReadyTextIsSavedPlainOrAsBase64) {
    ASSERT_TRUE(XmlUtils::SaveXmlContentToDirectory(Xml("c"), Name, true, true, Root()).Success());
    EXPECT_EQ(Read("doc.xml"), EncodingUtils::StringToBase64(Xml("c")));
    ASSERT_TRUE(XmlUtils::SaveXmlContentToDirectory(Xml("d"), Name, false, true, Root()).Success());
    EXPECT_EQ(Read("doc.xml"), Xml("d"));
    // The backup takes over the stored bytes unchanged, so it stays base64 although the new main
    // file is plain.
    EXPECT_EQ(Read("doc.xml.bac"), EncodingUtils::StringToBase64(Xml("c")));
}

TEST_F(SafeDocumentTest, AFullDiskFailsTheSaveAndKeepsTheOldFiles) {
    // Two saves leave version 2 in the main file and 1 in the backup, so either file being touched
    // by the failed save would show.
    ASSERT_TRUE(Save("1", true).Success());
    ASSERT_TRUE(Save("2", true).Success());
    // Every write of the temporary file fails with the kernel's no-space error.
    const testfiles::FullDisk full({"doc.xml.tmp"});
    const XmlDocument doc = Doc("3");
    const auto result = XmlUtils::SaveXmlDocumentToDirectory(&doc, Name, true, true, Root());
    ASSERT_FALSE(result.Success());
    const auto noSpace = As<NotEnoughDiskSpaceException>(result.Exception());
    ASSERT_TRUE(noSpace.has_value()) << What(result.Exception());
    // The size is that of the base64 text that was to be written, about 4 characters for 3 bytes
    // of XML.
    const int64_t size = static_cast<int64_t>(EncodingUtils::StringToBase64(doc.AsNode().OuterXml()).size());
    EXPECT_EQ(noSpace->RequiredSize(), size);
    EXPECT_EQ(noSpace->TargetPath(), PathOf("doc.xml"));
    EXPECT_EQ(noSpace->TargetFileName(), "doc.xml");
    EXPECT_EQ(std::string(noSpace->what()), "Write file at '" + PathOf("doc.xml") +
                                             "' failed: Not enough space to save file (" +
                                             FileUtils::FormatSize(size, 2) + " is required). Disk full.");
    // The write fails before any file is moved. Had the main file been turned into the backup
    // first, the backup would now hold 2.
    EXPECT_EQ(VersionOf(Load()), "2");
    EXPECT_EQ(XmlDocument::Parse(Read("doc.xml.bac")).DocumentElement().Attribute("v"), "1");

    // A plain save reports no size.
    const auto plain = XmlUtils::SaveXmlDocumentToDirectory(&doc, Name, false, true, Root());
    const auto plainFull = As<NotEnoughDiskSpaceException>(plain.Exception());
    ASSERT_TRUE(plainFull.has_value()) << What(plain.Exception());
    EXPECT_EQ(plainFull->RequiredSize(), 0);
    EXPECT_NE(std::string(plainFull->what()).find("(0 B is required). Disk full."), std::string::npos);

    // Ready text is not classified: the I/O error itself comes back.
    const auto content = XmlUtils::SaveXmlContentToDirectory(Xml("4"), Name, false, true, Root());
    const auto io = As<IOException>(content.Exception());
    EXPECT_TRUE(io.has_value());
    EXPECT_EQ(VersionOf(Load()), "2");
}

// A real small file system; mounting needs the privilege, so elsewhere the test is skipped.
TEST_F(SafeDocumentTest, ASmallFileSystemRunsFull) {
    const fs::path mountPoint = _dir.Path() / "small";
    fs::create_directories(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "unavailable here: no permission to mount a small file system";
    const std::string root = mountPoint.string();
    const std::string small = "<root v=\"1\"/>";
    ASSERT_TRUE(XmlUtils::SaveXmlContentToDirectory(small, Name, false, true, root).Success());
    XmlDocument big = XmlDocument::Parse("<root/>");
    // 200 * 1024 is 204800 characters, well over the 64k that the mount allows.
    big.DocumentElement().SetAttribute("pad", std::string(200 * 1024, 'x'));
    const auto result = XmlUtils::SaveXmlDocumentToDirectory(&big, Name, false, true, root);
    const auto full = As<NotEnoughDiskSpaceException>(result.Exception());
    EXPECT_TRUE(full.has_value()) << What(result.Exception());
    EXPECT_EQ(FileUtils::ReadAllText(root + "/doc.xml"), small);
    ::umount(mountPoint.c_str());
}

TEST_F(SafeDocumentTest, NamesNeverLeaveTheirFolder) {
    // The second name is absolute, and joining it to a path would drop the root. The third goes
    // down one folder and up two, ending above the root. It is whole ".." steps that count: "x..y"
    // and "..." are accepted further down.
    for (const char* name : {"../doc.xml", "/etc/doc.xml", "a/../../doc.xml"})
        EXPECT_THROW(XmlUtils::GetDocumentPath(Root(), name), std::invalid_argument) << name;
    EXPECT_EQ(XmlUtils::GetDocumentPath("/data", "Configs/a.xml"), "/data/Configs/a.xml");
    // Plain names are joined as the path joins them, under every kind of root.
    for (const char* root : {"", "/", "/data", "/data/", "data", "data/.", "a//", "/x y/z"})
        for (const char* name : {"save.json", "localSave.json.bac", ".hidden", "x..y", "a b", "...", "Configs/a.xml", "."})
            EXPECT_EQ(XmlUtils::GetDocumentPath(root, name), (std::filesystem::path(root) / name).string())
                << "'" << root << "' + '" << name << "'";
}

TEST_F(SafeDocumentTest, TextFromElsewhereIsDecodedCheckedAndParsed) {
    const std::string base64 = EncodingUtils::StringToBase64(Xml("t"));
    EXPECT_EQ(VersionOf(XmlUtils::LoadXmlDocumentFromText(base64, "pack", true, HashUtils::Crc32String(Xml("t")))),
              "t");
    // Without decoding, the base64 text goes to the parser as it is and is no XML.
    EXPECT_EQ(XmlUtils::LoadXmlDocumentFromText(base64, "pack", false, 0).Type(), XmlLoadResultType::InvalidXml);
}

TEST(XmlUtils, XmlPathsOfNodes) {
    const XmlDocument doc = XmlDocument::Parse(R"(<root><item name="a"><sub/></item></root>)");
    const auto item = doc.DocumentElement().FirstChildElement("item");
    // An element adds its name and a dot, the document node adds nothing, and an attribute adds
    // @name=value without a dot. A null node gives nullopt, which is distinct from the document's
    // empty path.
    EXPECT_EQ(XmlUtils::GetXmlPath(doc.AsNode()), "");
    EXPECT_EQ(XmlUtils::GetXmlPath(doc.DocumentElement()), "root.");
    EXPECT_EQ(XmlUtils::GetXmlPath(item.FirstChildElement("sub")), "root.item.sub.");
    EXPECT_EQ(XmlUtils::GetXmlPath(item, "name"), "root.item.@name=a");
    EXPECT_EQ(XmlUtils::GetXmlPath(QF::Xml::XmlNode()), std::nullopt);
}

class XmlUtilsWithEngine : public testkit::EngineFixture {};

TEST_F(XmlUtilsWithEngine, DefaultFolderIsThePersistentDataFolderAndAssetsAreBuiltInResources) {
    const XmlDocument doc = XmlDocument::Parse("<root v=\"e\"/>");
    ASSERT_TRUE(XmlUtils::SaveXmlDocument(&doc, "e.xml", false, true).Success());
    EXPECT_TRUE(fs::exists(DataDir() / "e.xml"));
    EXPECT_EQ(XmlUtils::LoadXmlDocumentFromSave("e.xml", false, 0).Type(), XmlLoadResultType::Loaded);
    XmlUtils::DeleteSavedXmlDocument("e.xml");
    EXPECT_FALSE(fs::exists(DataDir() / "e.xml"));

    testkit::TempDir resources;
    // The resource root is shared by the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const auto previous = engine::Resources::Root();
    engine::Resources::SetRoot(resources.Path());
    ASSERT_TRUE(engine::FileSystem::WriteAllText(resources / "Configs/Good.xml", "<root/>"));
    ASSERT_TRUE(engine::FileSystem::WriteAllText(resources / "Configs/Broken.xml", "<root"));
    ASSERT_TRUE(engine::FileSystem::WriteAllText(resources / "Configs/Empty.xml", ""));
    EXPECT_TRUE(XmlUtils::LoadXmlDocumentFromAssets("Configs/Good").has_value());
    // Broken, empty and missing assets give the same empty optional, so a caller cannot tell them
    // apart.
    EXPECT_FALSE(XmlUtils::LoadXmlDocumentFromAssets("Configs/Broken").has_value());
    EXPECT_FALSE(XmlUtils::LoadXmlDocumentFromAssets("Configs/Empty").has_value());
    EXPECT_FALSE(XmlUtils::LoadXmlDocumentFromAssets("Configs/Missing").has_value());
    engine::Resources::SetRoot(previous);
}

}  // namespace
