/*
 * Checks how BundlesInfoState reads, validates, looks up and ages the XML document that lists
 * bundles with their sizes and hashes, and how BundlesInfoHolder writes it. Tests save a text as
 * default.xml in the data folder and then build a state, which reads the file while it is
 * constructed; a later change to the file is seen only after a forced check. Save must therefore
 * come before Make. The outcome is read from the state's answers and from what is left on disk,
 * since a rejected document may be deleted, kept or replaced by its backup.
 */
#include <gtest/gtest.h>

#include "content/bundles/assetbundles/BundlesInfoState.h"
#include "engine/io/FileSystem.h"
#include "engine/io/InputLimits.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace QF::Bundles::AssetBundles;
using engine::FileSystem;
using QF::Context::VersionInfo;

// Two different values of 32 hex digits, the text form of a 128-bit hash, so that an answer taken
// from the wrong entry shows.
constexpr const char* Hash1 = "0123456789abcdef0123456789abcdef";
constexpr const char* Hash2 = "fedcba9876543210fedcba9876543210";

class BundlesInfoTest : public testkit::EngineFixture {
protected:
    // The file name has to match File(): the tests write through File(), while the state finds the
    // document through these settings.
    static AssetBundleLoaderSettings Settings(float expiration = 3600) {
        return AssetBundleLoaderSettings(true, "default.xml", 25, expiration, true, 2);
    }
    std::filesystem::path File() const { return DataDir() / "default.xml"; }
    // An ASSERT in a helper leaves only the helper. When the write fails, the test is marked as
    // failed but carries on.
    void Save(const std::string& text) { ASSERT_TRUE(FileSystem::WriteAllText(File(), text)); }
    // Both arguments are pasted in unescaped, so callers can pass raw elements, or an empty
    // version to get a document that can't be used.
    static std::string Document(const std::string& version, const std::string& bundles = "") {
        return "<?xml version=\"1.0\"?><root version=\"" + version + "\">" + bundles + "</root>";
    }
    BundlesInfoState Make(VersionComparison comparison, float expiration = 3600) {
        return BundlesInfoState(Settings(expiration), VersionInfo(1, 2, 3, 4), comparison);
    }
};

TEST_F(BundlesInfoTest, VersionRuleForClient1234) {
    const struct {
        VersionComparison comparison;
        const char* version;
        bool valid;
    } cases[] = {
        {VersionComparison::FullVersion, "1.2.3.4", true},
        {VersionComparison::FullVersion, "1.2.3", false},
        {VersionComparison::FullVersion, "1.2.3.5", false},
        {VersionComparison::FullVersion, "1.2.3.4 ", false},
        {VersionComparison::WithoutQaRevision, "1.2.3", true},
        {VersionComparison::WithoutQaRevision, "1.2.3.0", true},
        {VersionComparison::WithoutQaRevision, "1.2.3.9", true},
        {VersionComparison::WithoutQaRevision, "1.2.4", false},
        {VersionComparison::WithoutQaRevision, "one.two", false},
    };
    for (const auto& c : cases) {
        // The file has to be written anew for each case, because a mismatch in the case before has
        // deleted it.
        Save(Document(c.version, "<bundle name=\"a\" size=\"10\" hash=\"" + std::string(Hash1) + "\"/>"));
        auto state = Make(c.comparison);
        EXPECT_EQ(state.BundlesInfo().has_value(), c.valid) << c.version;
        EXPECT_EQ(state.CheckBundlesInfo(false), c.valid) << c.version;
        EXPECT_EQ(state.FindBundleInfo("a").has_value(), c.valid) << c.version;
        // A mismatching document is deleted.
        EXPECT_EQ(FileSystem::Exists(File()), c.valid) << c.version;
    }
}

TEST_F(BundlesInfoTest, EntriesKeepDocumentOrderAndTheFirstOfANameWins) {
    // The name "a" is listed twice with different sizes and hashes, "b" has a size that is no
    // number, "c" has none, and an element of another kind stands in between.
    Save(Document("1.2.3.4", std::string("<bundle name=\"a\" size=\"1024\" hash=\"") + Hash1 + "\"/>" +
                                 "<other name=\"x\"/>" + "<bundle name=\"b\" size=\"lots\" hash=\"" + Hash2 + "\"/>" +
                                 "<bundle name=\"a\" size=\"5\" hash=\"" + Hash2 + "\"/>" + "<bundle name=\"c\" hash=\"" +
                                 Hash1 + "\"/>"));
    auto state = Make(VersionComparison::FullVersion);
    ASSERT_TRUE(state.BundlesInfo());
    std::vector<std::string> names;
    // The list keeps both entries named "a"; duplicates are resolved in the lookup, not while
    // reading.
    for (const auto& info : state.BundlesInfo()->AssetBundles()) names.push_back(info.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "a", "c"}));
    const auto a = state.FindBundleInfo("a");
    ASSERT_TRUE(a);
    // 1024 and Hash1 belong to the first "a"; 5 and Hash2 would mean that the later entry had
    // replaced it.
    EXPECT_EQ(a->Size(), 1024u);
    EXPECT_EQ(a->Hash().ToString(), Hash1);
    EXPECT_EQ(state.FindBundleInfo("b")->Size(), 0u);  // not a number
    EXPECT_EQ(state.FindBundleInfo("c")->Size(), 0u);  // missing
    EXPECT_FALSE(state.FindBundleInfo("A"));            // names are case-sensitive
    // "x" is the name on the <other> element, which is skipped because only <bundle> elements
    // become entries.
    EXPECT_FALSE(state.FindBundleInfo("x"));
}

TEST_F(BundlesInfoTest, AValidDocumentWithoutBundlesListsNothing) {
    Save(Document("1.2.3.4"));
    auto state = Make(VersionComparison::FullVersion);
    // An empty list is still a valid document: the check succeeds and BundlesInfo has a value,
    // unlike the unreadable documents of the next test.
    EXPECT_TRUE(state.CheckBundlesInfo(false));
    EXPECT_TRUE(state.BundlesInfo()->AssetBundles().empty());
    EXPECT_FALSE(state.FindBundleInfo("a"));
}

TEST_F(BundlesInfoTest, UnreadableDocumentsCountAsNone) {
    // One entry without a name or hash makes the whole document unusable, whereas a missing or
    // malformed size merely reads as 0.
    const struct {
        const char* name;
        std::string text;
        // A document that can't be read stays on disk; deletion is for one that was read and whose
        // version doesn't match.
        bool fileKept;
    } cases[] = {
        {"not xml", "<root version=", true},
        {"no version", Document(""), true},
        {"bundle without a hash", Document("1.2.3.4", "<bundle name=\"a\" size=\"1\"/>"), true},
        {"bundle without a name", Document("1.2.3.4", std::string("<bundle size=\"1\" hash=\"") + Hash1 + "\"/>"), true},
        // An empty holder never matches a version, and goes like any other mismatch.
        {"no root", "<?xml version=\"1.0\"?><bundles version=\"1.2.3.4\"/>", false},
    };
    for (const auto& c : cases) {
        Save(c.text);
        auto state = Make(VersionComparison::FullVersion);
        EXPECT_FALSE(state.BundlesInfo()) << c.name;
        // The forced check reads the file again, so this also shows that a second attempt doesn't
        // turn a bad document into a valid one.
        EXPECT_FALSE(state.CheckBundlesInfo(true)) << c.name;
        EXPECT_EQ(FileSystem::Exists(File()), c.fileKept) << c.name;
    }
    FileSystem::Delete(File());
    EXPECT_FALSE(Make(VersionComparison::FullVersion).CheckBundlesInfo(false));
}

// A saved document is held to the bound of a downloaded one: a well-formed one
// past it is not read (one error line), and neither it nor its backup is deleted.
TEST_F(BundlesInfoTest, ASavedDocumentLargerThanADownloadMayBeIsNotRead) {
    // The filler alone has the length of the bound, so the markup around it takes the document
    // past it. It is well-formed and carries the right version, which leaves size as the only
    // reason to refuse it.
    const std::string large = Document("1.2.3.4", "<!--" + std::string(engine::InputLimits::MaxBundlesInfoBytes, 'x') + "-->");
    const std::string fitting = Document("1.2.3.4", std::string("<bundle name=\"a\" size=\"1\" hash=\"") + Hash1 + "\"/>");
    const struct {
        const char* name;
        std::string main, backup;
    } cases[] = {
        {"the file", large, ""},
        {"its backup", "broken <", large},
    };
    for (const auto& c : cases) {
        testlog::LogCapture log;
        Save(c.main);
        // In the second case the main file is broken, so reading moves on to the backup, and the
        // bound has to hold there too.
        if (!c.backup.empty()) {
            ASSERT_TRUE(FileSystem::WriteAllText(DataDir() / "default.xml.bac", c.backup));
        }
        auto state = Make(VersionComparison::FullVersion);
        EXPECT_FALSE(state.BundlesInfo()) << c.name;
        EXPECT_FALSE(state.CheckBundlesInfo(false)) << c.name;
        EXPECT_FALSE(state.CheckBundlesInfo(true)) << c.name;
        // The count covers the construction and both checks: the forced one must not add a second
        // line.
        EXPECT_EQ(log.Count("holds " + std::to_string(large.size()) + " bytes, more than the 16 MiB a bundles-info document may have; it is not read"), 1) << c.name;
        EXPECT_EQ(FileSystem::ReadAllText(File()), c.main) << c.name;
        // A backup left behind could stand in for the file in a later step and hide a failure.
        FileSystem::Delete(DataDir() / "default.xml.bac");
    }
    // One within the bound is read as ever.
    Save(fitting);
    EXPECT_TRUE(Make(VersionComparison::FullVersion).FindBundleInfo("a"));
}

TEST_F(BundlesInfoTest, ABackupStandsInForABrokenFile) {
    Save("broken <");
    ASSERT_TRUE(FileSystem::WriteAllText(DataDir() / "default.xml.bac", Document("1.2.3.4")));
    auto state = Make(VersionComparison::FullVersion);
    EXPECT_TRUE(state.BundlesInfo());
    // The backup isn't just used in memory: its text also replaces the broken main file.
    EXPECT_EQ(FileSystem::ReadAllText(File()), Document("1.2.3.4"));
}

TEST_F(BundlesInfoTest, ADocumentReadAtStartIsStaleUntilDownloaded) {
    Save(Document("1.2.3.4"));
    auto state = Make(VersionComparison::FullVersion);
    EXPECT_TRUE(state.BundlesInfo());
    // Valid and fresh are separate questions. Reading from disk doesn't set the update time, so
    // the document is usable but still due for a download.
    EXPECT_FALSE(state.CheckBundlesInfoLastUpdateTime());
    state.MarkBundlesInfoUpdated();
    EXPECT_TRUE(state.CheckBundlesInfoLastUpdateTime());
    state.MarkBundlesInfoExpired();
    EXPECT_FALSE(state.CheckBundlesInfoLastUpdateTime());
    // Permission to skip the update is a flag of its own, which marking the document as updated or
    // expired doesn't set.
    EXPECT_FALSE(state.CanIgnoreBundlesInfoUpdate());
    state.SetCanIgnoreBundlesInfoUpdate(true);
    EXPECT_TRUE(state.CanIgnoreBundlesInfoUpdate());
    // With no expiration time a document is never fresh.
    auto never = Make(VersionComparison::FullVersion, 0);
    never.MarkBundlesInfoUpdated();
    EXPECT_FALSE(never.CheckBundlesInfoLastUpdateTime());
}

TEST_F(BundlesInfoTest, ForcedCheckRereadsTheFile) {
    Save(Document("1.2.3.4"));
    auto state = Make(VersionComparison::FullVersion);
    // Written after the state has read the first document, so the plain check below still answers
    // from memory and doesn't know "new".
    Save(Document("1.2.3.4", std::string("<bundle name=\"new\" size=\"3\" hash=\"") + Hash1 + "\"/>"));
    EXPECT_TRUE(state.CheckBundlesInfo(false));
    EXPECT_FALSE(state.FindBundleInfo("new"));
    EXPECT_TRUE(state.CheckBundlesInfo(true));
    EXPECT_EQ(state.FindBundleInfo("new")->Size(), 3u);
    EXPECT_EQ(state.BundleInfoVersion()->ClientVerString(), "1.2.3.4");
    EXPECT_EQ(state.GetBundleInfoPath(), File().string());
}

TEST_F(BundlesInfoTest, SaveWritesTheFormLoadReads) {
    // This size is 2^64 - 1, the largest a 64-bit unsigned number holds; a detour through a signed
    // or floating-point type would change it.
    const BundlesInfoHolder holder("2.0.0.1", {AssetBundleInfo("a", 18446744073709551615ull, engine::Hash128::Parse(Hash1)),
                                               AssetBundleInfo("b", 0, engine::Hash128())});
    QF::Xml::XmlDocument document;
    holder.Save(document.CreateRoot("root"));
    // Compares the exact text, so the order of the attributes, name then size then hash, is part
    // of what is checked.
    EXPECT_EQ(document.DocumentElement().OuterXml(),
              std::string("<root version=\"2.0.0.1\"><bundle name=\"a\" size=\"18446744073709551615\" hash=\"") + Hash1 +
                  "\"/><bundle name=\"b\" size=\"0\" hash=\"00000000000000000000000000000000\"/></root>");
    // Load is called on an empty holder and hands back the result, so what is compared below can
    // come only from the XML.
    const auto loaded = BundlesInfoHolder().Load(document.DocumentElement());
    ASSERT_EQ(loaded.AssetBundles().size(), 2u);
    EXPECT_EQ(loaded.AssetBundles()[0].Size(), 18446744073709551615ull);
    EXPECT_EQ(loaded.AssetBundles()[0].Hash(), engine::Hash128::Parse(Hash1));
}

}  // namespace
