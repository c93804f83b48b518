/*
 * Writes asset bundles to a temporary data folder, loads them back and checks what comes out,
 * including the reasons given for bad input. A builder turns named assets into one archive; a
 * loaded bundle then reads its assets when asked, hands out shared objects and holds its name
 * until it is unloaded or its last reference goes. Because of that last rule a test has to keep
 * the bundle pointer for as long as it loads from it. Later tests build a whole folder of bundles
 * with a manifest of their dependencies, and load bundles packed ahead of the run.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetBundleManifest.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/io/FileSystem.h"
#include "tests/engine/BundleTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using bundletest::IconSet;
using bundletest::Marker;
using bundletest::Spinner;
using engine::AssetBundle;
using engine::BundleBuilder;
using engine::GameObject;
using engine::LoadedAsset;

class AssetBundleTest : public bundletest::BundleFixture {
protected:
    // Writes the sample bundle anew and loads it. The check is an EXPECT because gtest's ASSERT
    // macros can't be used in a function that returns a value; a failure is reported with the
    // loader's reason and null is returned.
    std::shared_ptr<AssetBundle> LoadKitchen() {
        bundletest::WriteBundle(bundletest::KitchenBundle(), DataDir() / "kitchen");
        std::string error;
        auto bundle = AssetBundle::LoadFromFile(DataDir() / "kitchen", &error);
        EXPECT_TRUE(bundle) << error;
        return bundle;
    }
};

TEST_F(AssetBundleTest, PrefabBecomesATemplateThatInstantiatesThroughTheRegistry) {
    auto bundle = LoadKitchen();
    auto wheel = bundle->LoadAsset<GameObject>("Wheel");
    ASSERT_TRUE(wheel);
    EXPECT_TRUE(wheel->IsTemplate());
    EXPECT_EQ(wheel->Name(), "Wheel");
    EXPECT_EQ(wheel->GetTransform().LocalPosition(), (engine::Vector3{1, 2, 0}));
    EXPECT_EQ(wheel->GetTransform().LocalScale(), (engine::Vector3{2, 2, 1}));
    EXPECT_EQ(wheel->GetTransform().LocalRotationZ(), 90.0f);
    auto* spinner = wheel->GetComponent<Spinner>();
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->speed, 2.5f);
    EXPECT_EQ(spinner->label, "fast");
    // This compares pointers: the name in the prefab's field was resolved to the same sprite that
    // the bundle hands out, not to a second copy.
    EXPECT_EQ(spinner->icon, bundle->LoadAsset<engine::Sprite>("wheel_icon"));
    EXPECT_EQ(spinner->awakeCalls, 0);  // a template never runs

    GameObject& copy = GetWorld().Instantiate(*wheel);
    auto* live = copy.GetComponent<Spinner>();
    ASSERT_TRUE(live);
    EXPECT_EQ(live->speed, 2.5f);
    // Awake ran for the copy alone. The template stayed at zero, so the count wasn't carried over
    // from it.
    EXPECT_EQ(live->awakeCalls, 1);
    // An inactive child is still found by name, and both its inactive state and the disabled
    // component on it survive the copying.
    GameObject* hub = copy.FindChild("Hub");
    ASSERT_TRUE(hub);
    EXPECT_FALSE(hub->ActiveSelf());
    EXPECT_EQ(hub->GetTransform().LocalPosition(), (engine::Vector3{0, 1, 3}));
    ASSERT_TRUE(hub->GetComponent<Marker>());
    EXPECT_FALSE(hub->GetComponent<Marker>()->Enabled());
}

TEST_F(AssetBundleTest, TypedLoadsGiveTheAssetOnlyAsItsOwnType) {
    auto bundle = LoadKitchen();
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("readme")->Text(), "Hello, kitchen");
    EXPECT_EQ(bundle->LoadAsset<engine::AudioClip>("sizzle")->Format(), "ogg");
    EXPECT_EQ(bundle->LoadAsset<engine::Sprite>("wheel_icon")->EncodedBytes(), bundletest::FakePng('w'));
    // A component type finds the template's component; other types find nothing.
    EXPECT_EQ(bundle->LoadAsset<Spinner>("Wheel")->speed, 2.5f);
    // The Marker in this prefab sits on the child Hub. The typed load doesn't search the children,
    // so it finds nothing.
    EXPECT_FALSE(bundle->LoadAsset<Marker>("Wheel"));
    EXPECT_FALSE(bundle->LoadAsset<engine::Sprite>("readme"));
    EXPECT_FALSE(bundle->LoadAsset<GameObject>("readme"));
    EXPECT_FALSE(bundle->LoadAsset<engine::TextAsset>("missing"));

    auto icons = bundle->LoadAsset<IconSet>("icons");
    ASSERT_TRUE(icons);
    ASSERT_EQ(icons->icons.size(), 1u);
    // The set refers to its icon by name in the bundle, and loading the set brings the sprite with
    // it.
    EXPECT_EQ(icons->icons[0]->Name(), "wheel_icon");
    // This asset names the type "Nobody". It isn't refused but loads as a plain JSON asset that
    // keeps the type name and the raw fields for the caller to read.
    auto untyped = bundle->LoadAsset<engine::JsonAsset>("untyped");
    ASSERT_TRUE(untyped);
    EXPECT_EQ(untyped->TypeName(), "Nobody");
    EXPECT_EQ(untyped->Fields()["value"], 7);
}

TEST_F(AssetBundleTest, NamesMatchRegardlessOfCaseAndLoadsShareOneObject) {
    auto bundle = LoadKitchen();
    EXPECT_TRUE(bundle->Contains("README"));
    // The whole name has to match; the beginning of "readme" isn't enough.
    EXPECT_FALSE(bundle->Contains("read"));
    // Two spellings give equal pointers, so the second load returns the object made by the first.
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("ReadMe"), bundle->LoadAsset<engine::TextAsset>("readme"));
    // The list isn't alphabetical, and it keeps the letters as they were given, as "Wheel" shows,
    // although lookups ignore case.
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"wheel_icon", "Wheel", "readme", "sizzle", "icons", "untyped"}));
}

TEST_F(AssetBundleTest, AsynchronousLoadsCompleteOnALaterFrame) {
    auto bundle = LoadKitchen();
    auto one = bundle->LoadAssetAsync("Wheel");
    auto all = bundle->LoadAllAssetsAsync();
    auto missing = bundle->LoadAssetAsync("nothing");
    int completions = 0;
    one->OnCompleted([&] { ++completions; });
    // Nothing may be finished before a frame has passed. This leaves the caller time to connect
    // its callback after making the request.
    EXPECT_FALSE(one->IsDone());
    ASSERT_TRUE(RunUntilDone([&] { return one->IsDone() && all->IsDone() && missing->IsDone(); }));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(one->Error(), "");
    // Both ways of loading lead to the same shared object.
    EXPECT_EQ(one->GetAssetAs<GameObject>(), bundle->LoadAsset<GameObject>("Wheel"));
    std::vector<std::string> names;
    for (const auto& asset : all->GetAllAssets()) names.push_back(asset.Name());
    EXPECT_EQ(names, bundle->GetAllAssetNames());
    // A missing asset still completes its request, with no asset and a reason. Code that waits for
    // IsDone therefore doesn't hang, but it has to check the result.
    EXPECT_FALSE(missing->GetAsset());
    EXPECT_EQ(missing->Error(), "can't load 'nothing' from bundle 'kitchen': the bundle has no such asset");
}

TEST_F(AssetBundleTest, UnloadKeepsLoadedAssetsAndFreesTheName) {
    auto bundle = LoadKitchen();
    auto icon = bundle->LoadAsset<engine::Sprite>("wheel_icon");
    auto wheel = bundle->LoadAsset<GameObject>("Wheel");
    EXPECT_EQ(AssetBundle::FindLoaded("kitchen"), bundle);
    bundle->Unload();
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_FALSE(AssetBundle::FindLoaded("kitchen"));
    // The test still holds the bundle object, so calls on it remain possible after unloading; they
    // answer as if it were empty.
    EXPECT_FALSE(bundle->LoadAsset<engine::Sprite>("wheel_icon"));
    EXPECT_FALSE(bundle->Contains("wheel_icon"));
    // What was taken out lives on.
    EXPECT_EQ(icon->EncodedBytes(), bundletest::FakePng('w'));
    // A template outlives its bundle too: it can still be copied, and its sprite reference is
    // intact.
    GameObject& copy = GetWorld().Instantiate(*wheel);
    EXPECT_EQ(copy.GetComponent<Spinner>()->icon, icon);

    auto again = AssetBundle::LoadFromFile(DataDir() / "kitchen");
    ASSERT_TRUE(again);
    // The old sprite is still held here, so its address can't be reused and different pointers
    // really mean a new object.
    EXPECT_NE(again->LoadAsset<engine::Sprite>("wheel_icon"), icon);
}

TEST_F(AssetBundleTest, ANameLoadsOnceAtATime) {
    auto bundle = LoadKitchen();
    // The file is called "copy" but the bundle inside is still named "kitchen". The name in the
    // bundle is what counts, not the name of the file.
    bundletest::WriteBundle(bundletest::KitchenBundle(), DataDir() / "copy");
    std::string error;
    EXPECT_FALSE(AssetBundle::LoadFromFile(DataDir() / "copy", &error));
    EXPECT_NE(error.find("another bundle named 'kitchen' is already loaded"), std::string::npos) << error;
    bundle.reset();  // dropping the last reference unloads it
    // The same file loads now, which shows that the name in use was the reason for refusing it and
    // not its content.
    EXPECT_TRUE(AssetBundle::LoadFromFile(DataDir() / "copy"));
}

TEST_F(AssetBundleTest, AsynchronousFileLoad) {
    bundletest::WriteBundle(bundletest::KitchenBundle(), DataDir() / "kitchen");
    // Both requests run at once, and the one that fails must neither block nor spoil the other.
    auto request = AssetBundle::LoadFromFileAsync(DataDir() / "kitchen");
    auto failing = AssetBundle::LoadFromFileAsync(DataDir() / "absent");
    ASSERT_TRUE(RunUntilDone([&] { return request->IsDone() && failing->IsDone(); }));
    ASSERT_TRUE(request->GetBundle());
    EXPECT_EQ(request->GetBundle()->Name(), "kitchen");
    EXPECT_FALSE(failing->GetBundle());
    EXPECT_NE(failing->Error().find("can't load the bundle"), std::string::npos) << failing->Error();
}

// Broken bundle files fail to load with a reason, never half-load.
TEST_F(AssetBundleTest, BrokenFilesFailWithAReason) {
    const auto good = bundletest::WriteBundle(bundletest::KitchenBundle(), DataDir() / "kitchen");
    auto bytes = bundletest::ReadFile(good.file);
    struct Case {
        const char* name;
        std::vector<uint8_t> content;
        const char* reason;
    };
    // The truncated case keeps the first half of a good bundle. A zip archive has its directory at
    // the end, so the cut removes the part a reader needs to find the entries.
    std::vector<Case> cases = {
        {"not a zip", bundletest::Bytes("plain text"), "not a readable bundle archive"},
        {"truncated", std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)), "not a readable bundle archive"},
        {"empty", {}, "not a readable bundle archive"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(engine::FileSystem::WriteAllBytes(DataDir() / "broken", c.content));
        // A new string for each case, so a reason left by the case before can't satisfy the check.
        std::string error;
        EXPECT_FALSE(AssetBundle::LoadFromFile(DataDir() / "broken", &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(AssetBundleTest, ADamagedEntryFailsItsOwnLoadOnly) {
    // The long text gives entry "a" data to damage, while "b" stays whole as the control.
    const auto good = bundletest::WriteBundle(BundleBuilder("damaged").AddText("a", std::string(4000, 'a')).AddText("b", "bee"),
                                              DataDir() / "damaged");
    auto bytes = bundletest::ReadFile(good.file);
    // Flip bytes inside the compressed data of "a" (the entries follow the manifest).
    const std::string marker = "assets/0.txt";
    // A zip file names an entry in the header before its data and again in the directory at the
    // end. The search takes the first match, so the bytes changed below come before that
    // directory.
    auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
    ASSERT_NE(at, bytes.end());
    // The marker has 12 characters, so this changes the eight bytes from 16 to 23 after its start.
    // XOR with a value other than zero changes every byte it touches.
    for (auto it = at + static_cast<long>(marker.size()) + 4; it < at + static_cast<long>(marker.size()) + 12; ++it) *it ^= 0x5a;
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(DataDir() / "damaged", bytes));
    // Opening the bundle still succeeds: the damage comes to light when the entry itself is read.
    auto bundle = AssetBundle::LoadFromFile(DataDir() / "damaged");
    ASSERT_TRUE(bundle);
    std::string error;
    EXPECT_FALSE(bundle->LoadAsset("a", &error));
    EXPECT_NE(error.find("can't load 'a' from bundle 'damaged'"), std::string::npos) << error;
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("b")->Text(), "bee");
}

TEST_F(AssetBundleTest, BadDocumentsFailTheirAssetWithAReason) {
    struct Case {
        const char* document;
        const char* reason;
    };
    // Each document has one mistake, paired with a part of the message it must give. In the case
    // with "children": 3 the mistake is in the inner object, which has no name of its own, so the
    // message calls it 'GameObject'.
    const Case cases[] = {
        {R"({"components": [{"type": "NoSuchComponent"}]})", "unknown component type 'NoSuchComponent'"},
        {R"({"components": [{"type": "Marker", "fields": {"x": 1}}]})", "the component type 'Marker' has no fields reader"},
        {R"({"components": [{"type": "Spinner", "fields": {"icon": "ghost"}}]})", "asset 'ghost' of bundle 'docs' is missing"},
        {R"({"components": [{"type": "Spinner", "fields": {"icon": "self"}}]})", "asset 'self' of bundle 'docs' is missing"},
        {R"({"position": "left"})", "'position' must be an array of 2 or 3 numbers"},
        {R"({"children": [{"children": 3}]})", "'children' of 'GameObject' must be an array"},
        {R"([1, 2)", "its document is not valid JSON"},
    };
    BundleBuilder builder("docs");
    // Case 3 has to be stored as "self", because its document names "self" as the icon: a prefab
    // that refers to itself must fail with a reason and not load forever. The others are named
    // after their index, such as doc0 or doc4.
    for (size_t i = 0; i < std::size(cases); ++i) builder.AddPrefab(i == 3 ? "self" : "doc" + std::to_string(i), cases[i].document);
    std::string deep = "{}";
    // Each turn wraps the document in one more parent, so the result is 100 levels of children
    // around an empty object. The loader must stop at a limit instead of following them all the
    // way down.
    for (int i = 0; i < 100; ++i) deep = R"({"children": [)" + deep + "]}";
    builder.AddPrefab("deep", deep);
    bundletest::WriteBundle(builder, DataDir() / "docs");
    auto bundle = AssetBundle::LoadFromFile(DataDir() / "docs");
    // The bundle itself loads although its documents are bad; they are read when their asset is
    // asked for, so one bad document doesn't take the others with it.
    ASSERT_TRUE(bundle);
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string error;
        // The names have to be formed just as they were when the prefabs were added, including the
        // exception for case 3.
        EXPECT_FALSE(bundle->LoadAsset(i == 3 ? "self" : "doc" + std::to_string(i), &error)) << i;
        EXPECT_NE(error.find(cases[i].reason), std::string::npos) << i << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(bundle->LoadAsset("deep", &error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}

TEST_F(AssetBundleTest, BuilderRefusesBadNames) {
    std::string error;
    // A name with a path in it is refused; used as a file name it would lead out of the folder.
    EXPECT_FALSE(BundleBuilder("../up").AddText("a", "x").Write(DataDir() / "up", error));
    // "a" and "A" count as the same name because lookups ignore case; a bundle with both could
    // reach only one of them.
    EXPECT_FALSE(BundleBuilder("twice").AddText("a", "x").AddText("A", "y").Write(DataDir() / "twice", error));
    EXPECT_NE(error.find("used twice"), std::string::npos);
    // A refused bundle leaves no file behind that could later be loaded by mistake.
    EXPECT_FALSE(engine::FileSystem::Exists(DataDir() / "twice"));
}

TEST_F(AssetBundleTest, SameInputGivesTheSameBundleBytes) {
    // The two files have different names and equal hashes, so neither the path nor the time of
    // writing may get into the bytes. Anything that compares hashes to find changed bundles relies
    // on this.
    const auto first = bundletest::WriteBundle(bundletest::KitchenBundle(), DataDir() / "one");
    const auto second = bundletest::WriteBundle(bundletest::KitchenBundle(), DataDir() / "two");
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.size, second.size);
    const auto other = bundletest::WriteBundle(bundletest::KitchenBundle("other"), DataDir() / "three");
    EXPECT_NE(first.hash, other.hash);
}

TEST_F(AssetBundleTest, FolderBuildWritesBundlesAndTheirManifest) {
    const auto source = DataDir() / "src";
    // Each folder under the source becomes a bundle of the same name. An asset's name comes from
    // its file alone: prefabs/Table.prefab.json turns into "Table", without the subfolder or
    // either extension.
    ASSERT_TRUE(engine::FileSystem::WriteAllText(source / "kitchens_common" / "prefabs" / "Table.prefab.json",
                                                 R"({"components": [{"type": "Marker"}]})"));
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(source / "kitchens_common" / "table_icon.png", bundletest::FakePng('t')));
    ASSERT_TRUE(engine::FileSystem::WriteAllText(source / "kitchens_common" / "notes.txt", "notes"));
    // The hidden file must not turn up among the asset names checked below.
    ASSERT_TRUE(engine::FileSystem::WriteAllText(source / "kitchens_common" / ".hidden", "skip me"));
    ASSERT_TRUE(engine::FileSystem::WriteAllText(source / "kitchens_bakery_prefabs" / "Oven.prefab.json", "{}"));
    // The bundle.json files state the dependencies and form a chain: kitchens_bakery_prefabs needs
    // sounds, and sounds needs kitchens_common.
    ASSERT_TRUE(engine::FileSystem::WriteAllText(source / "kitchens_bakery_prefabs" / "bundle.json",
                                                 R"({"dependencies": ["sounds"]})"));
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(source / "sounds" / "ding.wav", bundletest::Bytes("RIFF")));
    ASSERT_TRUE(engine::FileSystem::WriteAllText(source / "sounds" / "bundle.json", R"({"dependencies": ["kitchens_common"]})"));

    std::string error;
    auto built = BundleBuilder::BuildFolder(source, DataDir() / "out", "default", error);
    ASSERT_TRUE(built) << error;
    std::vector<std::string> names;
    for (const auto& b : *built) {
        names.push_back(b.name);
        EXPECT_EQ(b.size, engine::FileSystem::FileSize(b.file));
    }
    // The manifest's bundle, named by the "default" argument, comes after all the bundles it
    // describes.
    EXPECT_EQ(names, (std::vector<std::string>{"kitchens_bakery_prefabs", "kitchens_common", "sounds", "default"}));

    auto common = AssetBundle::LoadFromFile(DataDir() / "out" / "kitchens_common");
    ASSERT_TRUE(common);
    EXPECT_EQ(common->GetAllAssetNames(), (std::vector<std::string>{"notes", "Table", "table_icon"}));
    EXPECT_TRUE(common->LoadAsset<Marker>("Table"));
    EXPECT_EQ(common->LoadAsset<engine::Sprite>("table_icon")->Format(), "png");
    auto manifestBundle = AssetBundle::LoadFromFile(DataDir() / "out" / "default");
    ASSERT_TRUE(manifestBundle);
    auto manifest = manifestBundle->LoadAsset<engine::AssetBundleManifest>(engine::AssetBundleManifest::AssetName);
    ASSERT_TRUE(manifest);
    // The bakery names only sounds itself; kitchens_common is added because sounds needs it. The
    // direct dependency comes first.
    EXPECT_EQ(manifest->GetAllDependencies("kitchens_bakery_prefabs"), (std::vector<std::string>{"sounds", "kitchens_common"}));
    EXPECT_EQ(manifest->GetAllDependencies("kitchens_common"), std::vector<std::string>{});
    // An unknown bundle gives the same empty list as one without dependencies, so the list can't
    // be used to tell whether a bundle exists.
    EXPECT_EQ(manifest->GetAllDependencies("unknown"), std::vector<std::string>{});

    // Overwrites the earlier file, so sounds now depends on a bundle that has no folder. The whole
    // build must fail and name the missing one.
    ASSERT_TRUE(engine::FileSystem::WriteAllText(source / "sounds" / "bundle.json", R"({"dependencies": ["ghost"]})"));
    EXPECT_FALSE(BundleBuilder::BuildFolder(source, DataDir() / "out2", "default", error));
    EXPECT_NE(error.find("depends on 'ghost'"), std::string::npos) << error;
}

}  // namespace

namespace {

// Has no helper for writing bundles, since these tests read what is already on disk.
class PackedBundleTest : public bundletest::BundleFixture {};

// The fixtures were packed by the bundle tool during the build.
TEST_F(PackedBundleTest, ToolPackedBundlesLoadWithTheirManifest) {
    // The folder is a macro set by the build, so the tests can't be compiled without it.
    const std::filesystem::path folder = HM_TEST_BUNDLES_DIR;
    auto manifestBundle = engine::AssetBundle::LoadFromFile(folder / "fixtures");
    ASSERT_TRUE(manifestBundle);
    auto manifest = manifestBundle->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetAllDependencies("sample_kitchen"), std::vector<std::string>{"sample_common"});

    // The bundle that sample_kitchen depends on is loaded first, and both are held in variables so
    // that neither is unloaded before the checks are done.
    auto common = engine::AssetBundle::LoadFromFile(folder / "sample_common");
    ASSERT_TRUE(common);
    auto plate = common->LoadAsset<engine::GameObject>("Plate");
    ASSERT_TRUE(plate);
    // The sprite reference written in the source document was resolved, so the tool's bundles go
    // through the same component readers as the ones built in the tests.
    EXPECT_EQ(plate->GetComponent<bundletest::Spinner>()->icon->Format(), "png");
    EXPECT_TRUE(plate->FindChild("Shine"));
    auto kitchen = engine::AssetBundle::LoadFromFile(folder / "sample_kitchen");
    ASSERT_TRUE(kitchen);
    // The line break at the end belongs to the expected text: the tool must pack text files
    // without trimming them.
    EXPECT_EQ(kitchen->LoadAsset<engine::TextAsset>("greeting")->Text(), "welcome to the kitchen\n");
}

}  // namespace
