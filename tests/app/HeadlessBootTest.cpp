#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// One run of the program, headless, on the data folder; its log goes to `log`.
int RunProgram(const fs::path& dataDir, const fs::path& log) {
    const std::string command = std::string("'") + HM_PROGRAM + "' --headless --frames 150 --resources '" + HM_RESOURCES +
                                "' --data-dir '" + dataDir.string() + "' --log-file '" + log.string() +
                                "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class HeadlessBootTest : public ::testing::Test {
protected:
    testkit::TempDir folder;
    fs::path Data() const { return folder.Path() / "data"; }
};

TEST_F(HeadlessBootTest, TheSecondRunLoadsTheSaveOfTheFirst) {
    const fs::path firstLog = folder.Path() / "first.log";
    ASSERT_EQ(RunProgram(Data(), firstLog), 0);
    const std::string first = ReadText(firstLog);
    for (const char* step : {"Boot: loading EntryPoint", "Boot: scene EntryPoint starts", "Boot: a new player: no saved game",
                             "Boot: registering managers", "Boot: first entry: privacy, attribution and sign-in set-up",
                             "Boot: signing in", "Boot: leaving the entry scene", "END SESSION"})
        EXPECT_NE(first.find(step), std::string::npos) << step;

    // Both documents are written when the first run quits.
    ASSERT_TRUE(fs::exists(Data() / "save.json"));
    ASSERT_TRUE(fs::exists(Data() / "localSave.json"));
    const std::string firstSave = ReadText(Data() / "save.json");
    const auto document = nlohmann::ordered_json::parse(firstSave);
    EXPECT_EQ(document.at("client_ver"), 119001037);
    EXPECT_TRUE(document.at("states").contains("sessions"));
    EXPECT_TRUE(nlohmann::ordered_json::parse(ReadText(Data() / "localSave.json")).contains("states"));

    const fs::path secondLog = folder.Path() / "second.log";
    ASSERT_EQ(RunProgram(Data(), secondLog), 0);
    const std::string second = ReadText(secondLog);
    EXPECT_NE(second.find("Boot: the saved game is loaded"), std::string::npos);
    EXPECT_EQ(second.find("Boot: a new player"), std::string::npos);
    // The second run read the first run's document and kept it as the backup of its own.
    EXPECT_EQ(ReadText(Data() / "save.json.bac"), firstSave);
    for (const auto& entry : fs::directory_iterator(Data()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
}

}  // namespace
