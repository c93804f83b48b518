/*
 * Reads small XML documents for boosters, music, sounds and bundles through one shared mapper and
 * checks the objects that come out. The cases cover what happens after parsing: words turned into
 * enum values, tracks turned into sounds, and lookups among repeated entries. They also fix which
 * mistakes are only logged, with the rest of the file kept, and which make the read throw. One
 * bundle test writes the configuration back and compares the text.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "config/mapper/BaseConfig.h"
#include "config/model/BoostersRecommendationsConfig.h"
#include "config/model/BundleConfig.h"
#include "config/model/MusicConfig.h"
#include "config/model/RandomBoosterConfig.h"
#include "config/model/SoundConfig.h"
#include "tests/config/GameMapper.h"
#include "tests/foundation/LogCapture.h"

namespace {

using namespace Dozered::Core::Config;
using Dozered::Common::Enum::BoosterType;
using Dozered::Core::Common::MusicSceneType;
using QF::Core::ConfigSerializer::ConfigTypes;

configtest::GameMapper& BoosterSoundMapper() {
    // Built on first use and shared by all tests here; a type has to be listed to be read.
    static configtest::GameMapper mapper(
        ConfigTypes::Of<BoostersRecommendationsConfig, RandomBooster::RandomBoosterConfig, Common::SoundConfig,
                        MusicConfig, BundleConfig>());
    return mapper;
}

// Wraps the two word lists in a document with one start window rule for difficulties 1 to 3, so
// the cases differ only in their words.
std::string Rule(const std::string& required, const std::string& recommended) {
    return "<root><boosters_recommendations><start_window_recommendation><booster_recommendation "
           "required_boosters_availability=\"" +
           required + "\" recommended_boosters=\"" + recommended +
           "\" min_difficulty=\"1\" max_difficulty=\"3\"/></start_window_recommendation>"
           "</boosters_recommendations></root>";
}

TEST(BoostersRecommendationsConfig, RulesFromWords) {
    struct Case {
        std::string required;
        std::string recommended;
        std::map<BoosterType, bool> states;
        std::vector<BoosterType> boosters;
        int errors;
    };
    // A word in the required list maps its booster to true, and a leading exclamation mark maps it
    // to false. Recommended boosters keep their written order. A misspelt word is left out and
    // logged once, and the words around it survive. In the third case 4 reads as AdditionalTime
    // and 15 as TrashCan; the two errors are the empty word and the lower-case "trashcan".
    const Case cases[] = {
        {"KingsFeast !AdditionalTime", "TrashCan KingsFeast",
         {{BoosterType::KingsFeast, true}, {BoosterType::AdditionalTime, false}},
         {BoosterType::TrashCan, BoosterType::KingsFeast},
         0},
        {"KingsFeast", "TrashCan KingsFaest AdTime", {{BoosterType::KingsFeast, true}},
         {BoosterType::TrashCan, BoosterType::AdTime}, 1},
        // Two blanks make one empty word; names are case-sensitive; numbers read.
        {"KingsFeast  !4", "trashcan 15", {{BoosterType::KingsFeast, true}, {BoosterType::AdditionalTime, false}},
         {BoosterType::TrashCan}, 2},
        // An empty list is one empty word: one error, no requirement.
        {"", "TrashCan", {}, {BoosterType::TrashCan}, 1},
    };
    for (const Case& c : cases) {
        // A new capture for each case starts the count at zero, so errors of one case do not add
        // to the next.
        testlog::LogCapture log;
        BoostersRecommendationsConfig config;
        // The read succeeds even for lists with bad words; only the log tells of them.
        ASSERT_TRUE(BoosterSoundMapper().Read(config, Rule(c.required, c.recommended))) << c.required;
        // Must hold before the first rule is taken from the list by index.
        ASSERT_EQ(config.BoostersRecommendations.StartWindowRecommendation.size(), 1u);
        const BoosterRecommendation& rule = config.BoostersRecommendations.StartWindowRecommendation[0];
        EXPECT_EQ(rule.RequiredBoostersStates, c.states) << c.required;
        EXPECT_EQ(rule.RecommendedBoosters, c.boosters) << c.recommended;
        EXPECT_EQ(rule.MinDifficulty, 1);
        EXPECT_EQ(rule.MaxDifficulty, 3);
        EXPECT_EQ(log.Count("Can't parse enum value "), c.errors) << c.required << " / " << c.recommended;
    }
    testlog::LogCapture log;
    BoostersRecommendationsConfig config;
    BoosterSoundMapper().Read(config, Rule("KingsFeast", "KingsFaest"));
    EXPECT_TRUE(log.Contains("Can't parse enum value KingsFaest"));
}

TEST(BoostersRecommendationsConfig, RepeatedOrMissingListsMakeTheFileUnreadable) {
    // The first two name one booster twice in the required list, once with opposite states and
    // once with equal ones; both are refused. The third leaves the required attribute out
    // altogether, which throws, whereas an empty attribute in the test above costs only a logged
    // error.
    const std::string documents[] = {
        Rule("KingsFeast !KingsFeast", "TrashCan"),
        Rule("TrashCan TrashCan", "TrashCan"),
        "<root><boosters_recommendations><lose_level_booster_window_recommendation><booster_recommendation "
        "recommended_boosters=\"TrashCan\"/></lose_level_booster_window_recommendation></boosters_recommendations>"
        "</root>",
    };
    for (const std::string& xml : documents) {
        testlog::LogCapture log;
        BoostersRecommendationsConfig config;
        EXPECT_THROW(BoosterSoundMapper().Read(config, xml), std::invalid_argument) << xml;
    }
}

TEST(RandomBoosterConfig, FirstEntryOfTheLevelInItsProgress) {
    // Level 3 appears twice in the normal list and the first entry wins, so 2 is expected and not
    // 5. The prestige levels are a separate list with their own level 3, picked by the second
    // argument.
    const auto config = BoosterSoundMapper().ReadNew<RandomBooster::RandomBoosterConfig>(
        R"(<root><levels><level index="3" max_ad_boosters="2"/><level index="3" max_ad_boosters="5"/></levels>
           <prestige_levels><levels><level index="3" max_ad_boosters="1"/></levels></prestige_levels></root>)");
    ASSERT_NE(config.Find(3, false), nullptr);
    EXPECT_EQ(config.Find(3, false)->MaxAdBoosters, 2);
    EXPECT_EQ(config.Find(3, true)->MaxAdBoosters, 1);
    // A level that is not listed gives null, so callers have to check before they read the limit.
    EXPECT_EQ(config.Find(4, false), nullptr);
}

TEST(MusicConfig, TracksBecomeSoundsPerScene) {
    const auto config = BoosterSoundMapper().ReadNew<MusicConfig>(
        R"(<root><restaurant name="Common"><track asset_name="Theme_A" scene_type="Room" volume="0.5"/>
           <track asset_name="Theme_B" scene_type="Room"/><track asset_name="K" scene_type="Kitchen"/></restaurant>
           <restaurant name="Bakery"><track asset_name="Bread" scene_type="Start"/></restaurant>
           <archeology_event><track asset_name="Dig" scene_type="ArcheologyEvent"/></archeology_event></root>)");
    // The restaurant named "Common" ends up in an optional of its own, which has to be filled
    // before the tracks below are read.
    ASSERT_TRUE(config.CommonMusic.has_value());
    const auto& room = config.CommonMusic->TracksBySceneType.at(MusicSceneType::Room);
    ASSERT_EQ(room.size(), 2u);
    // A track has no id of its own. The group is the constant "Music", and the bundle name is a
    // fixed prefix plus the asset name in lower case: Theme_A becomes sound_music_theme_a, while
    // the asset name keeps its case.
    EXPECT_EQ(room[0].Id, "");
    EXPECT_EQ(room[0].Group, "Music");
    EXPECT_EQ(room[0].BundleName, "sound_music_theme_a");
    EXPECT_EQ(room[0].AssetName, "Theme_A");
    EXPECT_FLOAT_EQ(room[0].Volume, 0.5f);
    // The second track gives no volume and gets full volume.
    EXPECT_FLOAT_EQ(room[1].Volume, 1.0f);
    EXPECT_EQ(config.CommonMusic->TracksBySceneType.at(MusicSceneType::Kitchen).size(), 1u);
    // Tracks are grouped by scene within each restaurant, so Bakery has its own Start entry apart
    // from the common music.
    EXPECT_EQ(config.Restaurants.at("Bakery").TracksBySceneType.count(MusicSceneType::Start), 1u);
    // The event's tracks sit directly under their element, without a restaurant, but get the same
    // bundle prefix.
    EXPECT_EQ(config.ArcheologyEvent.TracksBySceneType.at(MusicSceneType::ArcheologyEvent)[0].BundleName,
              "sound_music_dig");

    // Without a restaurant of that name the optional stays empty, even though another restaurant
    // is present.
    const auto noCommon = BoosterSoundMapper().ReadNew<MusicConfig>(R"(<root><restaurant name="Bakery"/></root>)");
    EXPECT_FALSE(noCommon.CommonMusic.has_value());
}

TEST(SoundConfig, EntriesMayShareAnId) {
    const auto config = BoosterSoundMapper().ReadNew<Common::SoundConfig>(
        R"(<root><sound id="click" group="Common" bundle_name="b" asset_name="c1"/>
           <sound id="click" group="Common" bundle_name="b" asset_name="c2" volume="0.25"/></root>)");
    // The sounds form a list and not a map, so the second "click" neither replaces the first nor
    // is refused, and each keeps its own volume.
    ASSERT_EQ(config.Sounds.size(), 2u);
    EXPECT_FLOAT_EQ(config.Sounds[0].Volume, 1.0f);
    EXPECT_FLOAT_EQ(config.Sounds[1].Volume, 0.25f);
    EXPECT_EQ(config.Sounds[1].AssetName, "c2");
}

TEST(BundleConfig, BundlesByName) {
    const auto config = BoosterSoundMapper().ReadNew<BundleConfig>(
        R"(<root><bundle name="room_a" tag="rooms" in_build="true"><scene value="RoomA"/><scene value="RoomA2"/></bundle>
           <bundle name="misc"/></root>)");
    ASSERT_EQ(config.Bundles.size(), 2u);
    const BundleInfo& room = config.Bundles.at("room_a");
    EXPECT_EQ(room.Name, "room_a");
    // The tag text is wrapped in its own type; a bundle without the attribute gets a tag that
    // reports itself as not valid, as checked for "misc" below.
    EXPECT_EQ(room.Tag, Dozered::Bundles::BundleTag("rooms"));
    EXPECT_TRUE(room.InBuild);
    // One bundle may hold several scenes, kept in the order they are written.
    EXPECT_EQ(room.Scenes, (std::vector<std::string>{"RoomA", "RoomA2"}));
    EXPECT_FALSE(config.Bundles.at("misc").Tag.IsValid());
    EXPECT_FALSE(config.Bundles.at("misc").InBuild);
}

}  // namespace

namespace {

// The catalogue keeps document order, not name order: the scene's bundle is the
// first bundle written that names it, and the writer keeps that order.
TEST(BundleConfig, DocumentOrderDecidesTheBundleOfAScene) {
    // Written without blanks between elements and with tag before name, because the writer's
    // output is compared with this text character by character.
    const std::string xml =
        R"(<root><bundle tag="t" name="zeta"><scene value="Room"/></bundle><bundle tag="t" name="alpha"><scene value="Room"/><scene value="Kitchen"/></bundle></root>)";
    const auto config = BoosterSoundMapper().ReadNew<BundleConfig>(xml);
    std::vector<std::string> names;
    for (const auto& [name, bundle] : config.Bundles) names.push_back(name);
    // A container sorted by name would give alpha first and fail here.
    EXPECT_EQ(names, (std::vector<std::string>{"zeta", "alpha"}));
    ASSERT_NE(config.FindSceneBundle("Room"), nullptr);
    // Both bundles name Room, and zeta is written first. Kitchen is named only by alpha, and a
    // scene that no bundle names gives null.
    EXPECT_EQ(config.FindSceneBundle("Room")->Name, "zeta");
    EXPECT_EQ(config.FindSceneBundle("Kitchen")->Name, "alpha");
    EXPECT_EQ(config.FindSceneBundle("Start"), nullptr);
    EXPECT_EQ(BoosterSoundMapper().Write(config), xml);

    // A copy has to answer on its own, both by name and by scene, and must keep the document order
    // as well.
    BundleConfig copy = config;
    EXPECT_EQ(copy.Bundles.at("alpha").Scenes.size(), 2u);
    EXPECT_EQ(copy.FindSceneBundle("Room")->Name, "zeta");
}

}  // namespace
