/*
 * Exercises how the loader keeps downloaded configs on disk: an index file with checksums, the
 * saved documents and their backups. Tests either write those files by hand or let a download
 * cycle produce them, then make a new loader that has to judge what it finds. A saved file that
 * fails its check gives way to its backup or to the built-in copy. The last test covers the
 * in-memory caches and the document preprocessor.
 */
#include <gtest/gtest.h>

#include "foundation/files/HashUtils.h"
#include "tests/config/PackTestSupport.h"
#include "tests/foundation/LogCapture.h"

namespace packtest {
namespace {

class SavedConfigStoreTest : public PackFixture {
protected:
    // One successful cycle that brings DefsConfig.xml with the value.
    void SaveDefs(const std::string& value) {
        ServePack(Pack::Main, {{"DefsConfig.xml", Doc(value)}});
        if (!_loader) MakeLoader();
        // The last load time is cleared so that a second save in the same test can run its cycle
        // straight away.
        _loader->ResetLastLoadTime();
        ASSERT_TRUE(RunCycle());
        ASSERT_TRUE(_loader->IsLatestDownloadSuccess());
    }
    static std::string Index(const std::string& client, const std::string& body) {
        return "<root client=\"" + client + "\">" + body + "</root>";
    }
    // The checksum is taken over the exact text, so an entry vouches for a file only if the test
    // writes that same string to it.
    static std::string Entry(const std::string& name, const std::string& text) {
        return "<config name=\"" + name + "\" crc32=\"" + std::to_string(QF::Utils::HashUtils::Crc32String(text)) + "\"/>";
    }
};

TEST_F(SavedConfigStoreTest, AnUntrustedIndexIsDeletedAndTheBuiltInCopyUsed) {
    const std::string saved = Doc("5");
    // The saved document and its checksum agree in the cases that list it, so the refusal comes
    // from the index alone. One unnamed entry or pack is enough to discard the whole index,
    // including the good entry before it.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"older client", Index("102002000", Entry("DefsConfig.xml", saved))},
        {"no client", "<root>" + Entry("DefsConfig.xml", saved) + "</root>"},
        {"unnamed entry", Index("102003000", Entry("DefsConfig.xml", saved) + "<config crc32=\"1\"/>")},
        {"unnamed pack", Index("102003000", Entry("DefsConfig.xml", saved) + "<pack/>")},
        {"no root", "<index/>"},
        {"unreadable", "<root"},
    };
    for (const auto& [name, index] : cases) {
        // Both files are written anew for each case because the loader deletes the index it
        // refuses.
        WriteData("configs.xml", index);
        WriteData("DefsConfig.xml", saved);
        Loader& loader = MakeLoader();
        EXPECT_FALSE(DataExists("configs.xml")) << name;
        EXPECT_FALSE(loader.HasConfigInSave<DefsConfig>()) << name;
        EXPECT_EQ(loader.GetLatest<DefsConfig>()->Value, "0") << name;
        EXPECT_TRUE(DataExists("DefsConfig.xml")) << name;  // no longer listed, but kept
    }

    // The current client's index is read; of two entries named alike the later one counts.
    WriteData("configs.xml", Index("102003000", "<config name=\"DefsConfig.xml\" crc32=\"12345\"/>" +
                                                    Entry("DefsConfig.xml", saved) + "<pack name=\"Main\"/>"));
    // The wrong checksum 12345 comes first and would reject the file; value 5 shows that the
    // matching later entry replaced it. The pack element for Main is what marks that pack as
    // downloaded, so Balance stays false.
    Loader& loader = MakeLoader();
    EXPECT_TRUE(loader.IsNewestConfigsDownloaded(Pack::Main));
    EXPECT_FALSE(loader.IsNewestConfigsDownloaded(Pack::Balance));
    EXPECT_EQ(loader.GetLatest<DefsConfig>()->Value, "5");
}

TEST_F(SavedConfigStoreTest, AHandEditedFileComesBackFromItsBackup) {
    SaveDefs("1");
    SaveDefs("1");  // now DefsConfig.xml.bac holds the same text
    WriteData("DefsConfig.xml", Doc("9"));
    // A new loader reads the files afresh. The edited text no longer matches its checksum, so the
    // backup is used and also written back over the file.
    Loader& loader = MakeLoader();
    ASSERT_TRUE(loader.HasConfigInSave<DefsConfig>());
    EXPECT_EQ(loader.GetLatest<DefsConfig>()->Value, "1");
    EXPECT_EQ(ReadData("DefsConfig.xml"), Doc("1"));
}

TEST_F(SavedConfigStoreTest, AHandEditedFileWithoutBackupIsDropped) {
    SaveDefs("1");
    // A single save leaves no backup, since the backup appears only when a later save replaces an
    // existing file.
    ASSERT_FALSE(DataExists("DefsConfig.xml.bac"));
    WriteData("DefsConfig.xml", Doc("9"));
    Loader& loader = MakeLoader();
    // This request comes before the checks on the saved state. The edited "9" is refused and the
    // built-in value 0 is returned.
    const auto defs = loader.GetLatest<DefsConfig>();
    ASSERT_TRUE(defs);
    EXPECT_EQ(defs->Value, "0");
    EXPECT_FALSE(loader.HasConfigInSave<DefsConfig>());
    EXPECT_FALSE(DataExists("DefsConfig.xml"));
    EXPECT_TRUE(DataExists("configs.xml"));  // rewritten only by the next successful cycle
}

TEST_F(SavedConfigStoreTest, CachesHoldObjectsUntilUnloaded) {
    WriteResource("Configs/Main/FeaturesConfig.xml", "<root fail=\"1\"/>");
    Loader& loader = MakeLoader();
    // A built-in file whose load reports false is handed out but not kept.
    const auto failed = loader.GetEmbedded<FeaturesConfig>();
    ASSERT_TRUE(failed);
    EXPECT_NE(loader.GetEmbedded<FeaturesConfig>(), failed);
    // Neither saved nor built in.
    EXPECT_FALSE(loader.GetLatest<KitchenConfig>());

    // Repeated requests return the same object until Unload drops it. Holding defs here keeps the
    // old object alive, so the new one cannot reuse its address and the inequality below is
    // reliable.
    const auto defs = loader.GetLatest<DefsConfig>();
    EXPECT_EQ(loader.GetLatest<DefsConfig>(), defs);
    loader.Unload<DefsConfig>();
    EXPECT_NE(loader.GetLatest<DefsConfig>(), defs);

    // The preprocessor rewrites built-in and saved documents before they load.
    loader.SetConfigPreprocessor([](QF::Xml::XmlNode root, const std::string& name, const std::string&) {
        if (name == "DefsConfig") root.SetAttribute("value", "42");
        return true;
    });
    // The config was cached before the preprocessor was set, so the built-in cache must be cleared
    // for the document to load again and become 42.
    loader.ClearEmbeddedConfigs();
    EXPECT_EQ(loader.GetLatest<DefsConfig>()->Value, "42");
}

}  // namespace
}  // namespace packtest
