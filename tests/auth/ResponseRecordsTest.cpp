/*
 * Checks how JSON answers become response records and how those records print as text. The parsing
 * tests pass a literal body through Read and inspect the nested result: missing members leave
 * defaults or unset values, while members of the wrong type throw. Note serves as a small payload
 * for the templated records, supplying the from_json and ToString that they call. No engine or
 * server is involved.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "auth/braincloud/BrainCloudAuthService.h"
#include "auth/braincloud/dto/DataResponse.h"
#include "auth/braincloud/dto/GetEntitiesData.h"
#include "auth/braincloud/dto/GetIdentitiesData.h"
#include "auth/braincloud/dto/GetSingletonData.h"
#include "auth/braincloud/dto/MergeIdentityData.h"
#include "auth/braincloud/dto/RemoteStateVersion.h"
#include "auth/braincloud/dto/ServerTime.h"
#include "auth/braincloud/dto/UpdateSingletonData.h"
#include "foundation/json/JsonSerializerAdapter.h"

namespace {

using namespace QF::Auth::BrainCloud;
using namespace QF::Auth::BrainCloud::Dto;

// Responses are read as the client reads them: with the game's serializer, "__type" read as "$type".
template <typename T>
T Read(const std::string& body) {
    // Built on the first call for each T and kept for later calls with that type.
    static const QF::Utils::Serializers::JsonSerializerAdapter serializer(
        std::make_shared<QF::Utils::Serializers::JsonSerializer>());
    return serializer.ToObject<T>(body, true);
}

struct Note {
    std::string text;
    std::string ToString() const { return text; }
};

// Being a template, it accepts whichever JSON type the serializer parses into, and the library
// finds it through Note's namespace. A missing "text" throws, because at() does not fall back to a
// default.
template <typename Json>
void from_json(const Json& j, Note& n) {
    n.text = j.at("text").template get<std::string>();
}

TEST(ResponseRecords, MissingMembersKeepTheirDefaults) {
    const auto empty = Read<DataResponse<UpdateSingletonData>>("{}");
    EXPECT_FALSE(empty.data);
    EXPECT_EQ(empty.status, 0);
    // An explicit null counts the same as a missing member: data stays unset while status is still
    // read.
    const auto nullData = Read<DataResponse<UpdateSingletonData>>(R"({"data":null,"status":200})");
    EXPECT_FALSE(nullData.data);
    EXPECT_EQ(nullData.status, 200);
    const auto update = Read<DataResponse<UpdateSingletonData>>(R"({"data":{"version":7},"status":200})");
    ASSERT_TRUE(update.data);
    EXPECT_EQ(update.data->version, 7);
}

TEST(ResponseRecords, MalformedBodiesRaise) {
    // In order: not JSON at all, an array where an object is needed, text for a number at the top
    // level, and the same one level down. The last body also lacks a status, but that alone is
    // allowed, so the throw comes from "version".
    for (const char* body : {"not json", "[1,2]", R"({"status":"ok"})", R"({"data":{"version":"x"}})"}) {
        EXPECT_ANY_THROW(Read<DataResponse<UpdateSingletonData>>(body)) << body;
    }
}

TEST(ResponseRecords, IdentitiesKeepTheOrderOfTheAnswer) {
    const auto parsed = Read<DataResponse<GetIdentitiesData>>(
        R"({"data":{"identities":{"Universal":"u","Facebook":"f","Zzz":"z"}},"status":200})");
    ASSERT_TRUE(parsed.data && parsed.data->identities);
    // The order is deliberately not alphabetical: sorting the keys would put Facebook first and
    // fail. "Zzz" shows that parsing keeps unknown provider names.
    const std::vector<std::pair<std::string, std::string>> expected{{"Universal", "u"}, {"Facebook", "f"}, {"Zzz", "z"}};
    EXPECT_EQ(*parsed.data->identities, expected);
}

TEST(ResponseRecords, TypeKeysAreReadAsDollarType) {
    const auto singleton =
        Read<DataResponse<GetSingletonData<Note>>>(R"({"data":{"entityId":"e","version":3,"data":{"text":"__type"}}})");
    // Only the quoted key form is renamed, so a value that is exactly the name is renamed too.
    ASSERT_TRUE(singleton.data && singleton.data->data);
    EXPECT_EQ(singleton.data->data->text, "$type");
}

TEST(ResponseRecords, MergeAnswerCarriesTheProfileId) {
    EXPECT_EQ(Read<DataResponse<MergeIdentityData>>(R"({"data":{"profileId":"p"}})").data->profileId, "p");
    // The empty object still yields a data record, so it can be dereferenced; only profileId is
    // unset.
    EXPECT_FALSE(Read<DataResponse<MergeIdentityData>>(R"({"data":{}})").data->profileId);
}

TEST(ResponseRecords, TextForms) {
    GetSingletonData<Note> singleton{"e1", 4, std::make_shared<Note>(Note{"hello"})};
    EXPECT_EQ(singleton.ToString(), "entityId: e1, version: 4, data: hello");
    DataResponse<UpdateSingletonData> update{UpdateSingletonData{9}, 200};
    EXPECT_EQ(update.ToString(), "data: { version: 9 }, status: 200");
    EXPECT_EQ(ServerTime{3600000}.ToString(), "server_time: 3600000");

    GetEntitiesData<Note> none;
    EXPECT_EQ(none.ToString(), "entities: null");
    GetEntitiesData<Note> two;
    // The list starts out unset, which prints as "null", so it has to be created before anything
    // is added.
    two.entities.emplace();
    two.entities->push_back({"a", "Compensation", 1, std::make_shared<Note>(Note{"x"})});
    // A null payload prints as nothing after "data: " instead of being dereferenced.
    two.entities->push_back({"b", "Compensation", 2, nullptr});
    EXPECT_EQ(two.ToString(),
              "entities: entityId: a, entityType: Compensation, version: 1, data: x, "
              "entityId: b, entityType: Compensation, version: 2, data: ");
}

TEST(ResponseRecords, RemoteStateVersionReadsOnlyTheClientVersion) {
    // The body holds two versions: 2 belongs to the entity, 119001037 to the client that wrote
    // "client_ver". The "states" member has to be skipped without an error.
    const auto parsed = Read<DataResponse<GetSingletonData<RemoteStateVersion>>>(
        R"({"data":{"entityId":"e","version":2,"data":{"client_ver":119001037,"states":{"x":{}}}},"status":200})");
    ASSERT_TRUE(parsed.data && parsed.data->data);
    EXPECT_EQ(parsed.data->data->ClientVersion, 119001037);
    EXPECT_EQ(parsed.data->version, 2);
}

}  // namespace
