/*
 * Runs one set of tests over the in-memory store and the store backed by the engine's preferences,
 * so code written against the interface can use either. Further tests cover what is particular to
 * each: how the preferences store writes booleans and saves to disk, and how the in-memory store
 * treats a value read as another kind.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/io/FileSystem.h"
#include "foundation/files/InMemoryStorage.h"
#include "foundation/files/PreferencesStorage.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace QF::Storage;

// Both stores behave the same through the interface.
class DeviceStorageContract : public testkit::EngineFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The engine has to be up before the preferences store is made, since that store works on the
    // engine's preferences.
    void SetUp() override {
        EngineFixture::SetUp();
        if (GetParam()) _storage = std::make_unique<PreferencesStorage>();
        else _storage = std::make_unique<InMemoryStorage>();
    }
    IDeviceStorage& Storage() { return *_storage; }

private:
    std::unique_ptr<IDeviceStorage> _storage;
};

TEST_P(DeviceStorageContract, MissingKeysReadAsDefaults) {
    EXPECT_EQ(Storage().GetString("k"), "");
    EXPECT_FALSE(Storage().GetBool("k"));
    EXPECT_EQ(Storage().GetFloat("k"), 0.0f);
    EXPECT_EQ(Storage().GetString("k", "d"), "d");
    EXPECT_TRUE(Storage().GetBool("k", true));
    EXPECT_EQ(Storage().GetFloat("k", 2.5f), 2.5f);
    EXPECT_FALSE(Storage().HasKey("k"));
}

TEST_P(DeviceStorageContract, ValuesRoundTripAndDelete) {
    Storage().SetString("s", "text");
    Storage().SetBool("b", true);
    Storage().SetBool("f0", false);
    Storage().SetFloat("f", 1.5f);
    EXPECT_EQ(Storage().GetString("s"), "text");
    EXPECT_TRUE(Storage().GetBool("b"));
    // A default of true shows that a stored false is found and not taken for a missing key.
    EXPECT_FALSE(Storage().GetBool("f0", true));
    EXPECT_EQ(Storage().GetFloat("f"), 1.5f);
    EXPECT_TRUE(Storage().HasKey("s"));
    Storage().DeleteKey("s");
    EXPECT_FALSE(Storage().HasKey("s"));
    // A key holds one value of one kind: the string replaces the float 1.5, so reading a float
    // then gives the default 7.
    Storage().SetString("f", "replaced");
    EXPECT_EQ(Storage().GetString("f"), "replaced");
    EXPECT_EQ(Storage().GetFloat("f", 7.0f), 7.0f);
    Storage().DeleteAll();
    EXPECT_FALSE(Storage().HasKey("b"));
}

// The parameter picks the store in SetUp, and the same flag names the test, so false must stay the
// in-memory one in both places.
INSTANTIATE_TEST_SUITE_P(Stores, DeviceStorageContract, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Preferences" : "InMemory"; });

using PreferencesStorageTest = testkit::EngineFixture;

TEST_F(PreferencesStorageTest, BooleansAreIntegersAndEveryChangeIsSaved) {
    PreferencesStorage storage;
    storage.SetBool("flag", true);
    EXPECT_EQ(GetEngine().Prefs().GetInt("flag"), 1);
    GetEngine().Prefs().SetInt("other", 5);
    // Any nonzero integer should read as true, here a 5 written past the store.
    EXPECT_TRUE(storage.GetBool("other"));
    // On disk at once, without waiting for the engine's own save at quit.
    storage.SetString("LogTags", "7|100");
    auto text = engine::FileSystem::ReadAllText(GetEngine().Prefs().File());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("7|100"), std::string::npos);
    // Clears keys the store did not write itself, "other" among them.
    storage.DeleteAll();
    EXPECT_FALSE(GetEngine().Prefs().HasKey("other"));
}

TEST(InMemoryStorageTest, AValueOfAnotherKindReadsAsTheDefault) {
    InMemoryStorage storage;
    storage.SetFloat("k", 1.5f);
    EXPECT_TRUE(storage.GetBool("k", true));
    EXPECT_EQ(storage.GetString("k", "d"), "d");
    EXPECT_EQ(storage.GetFloat("k"), 1.5f);
    storage.SetString("k", "t");
    // The string has replaced the float, so 1.5 is gone and the built-in default of 0 comes back.
    EXPECT_EQ(storage.GetFloat("k"), 0.0f);
}

}  // namespace
