// The live events' saved records, as a save load reads them (FuzzReaders.cpp lists every reader).
#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/BoundedJson.h"
#include "engine/io/InputLimits.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/archeology/core/ArcheologyState.h"
#include "events/controller/CrossPromoController.h"
#include "events/controller/PrestigeLeaderboardController.h"
#include "events/controller/TournamentController.h"
#include "events/controller/WinStreakEventController.h"
#include "events/crosspromo/CrossPromoState.h"
#include "events/staged/CascadeEventState.h"
#include "events/tournament/Bot.h"
#include "tests/fuzz/FuzzReaderGroups.h"

namespace hm::fuzz {

// Adds to the caller's map one entry per live-event format, each a pair of functions: the first
// makes seed texts, the second takes one text of arbitrary bytes and reads it. Seeds come from a
// state written by its own writer, first fresh and then with fields filled in, or for the promo
// list from text written by hand. The reading halves return nothing: a caught exception is an
// ordinary refusal, while one that escapes or a crash is what a run reveals. They build their
// states anew on each call, so no input affects the next. The keys must stay as they are: Readers
// looks them up with at() to mark them as JSON, which throws on a missing name, and
// ReplayRegressions matches them to folder names.
void AddEventReaders(std::map<std::string, Reader>& readers) {
    // The staged-event engine's saved document, kept as text inside the save.
    readers["cascade_state"] = {
        [] {
            using QF::CascadeEvent::Internal::State::CascadeEventActiveEventState;
            using QF::CascadeEvent::Internal::State::CascadeEventState;
            CascadeEventState state;
            // Both nested states are set so that the second seed can carry their fields.
            // StructuredVariants only replaces values under keys a seed already has, so a field
            // missing from the seeds gets no such variant.
            state.ActiveEventState = std::make_shared<CascadeEventActiveEventState>();
            state.BackupEventState = std::make_shared<CascadeEventActiveEventState>();
            return std::vector<Bytes>{CascadeEventState().ToJson(), state.ToJson()};
        },
        [](const Bytes& text) {
            using QF::CascadeEvent::Internal::State::CascadeEventState;
            // Receives a failure the loader reports instead of throwing. It is dropped here, as
            // refusing a text is a fine outcome, but there is no try block, so an exception thrown
            // by the call itself leaves the reader.
            std::exception_ptr error;
            CascadeEventState::TryLoadStateFromString(text, error);
        }};

    // The archeology event's saved text, read by the core and inside its host's saved record.
    readers["archeology_state"] = {
        [] {
            using namespace QF::Archeology::Core;
            ArcheologyState state;
            state.ActiveEventState = std::make_shared<ArcheologyActiveEventState>();
            state.ActiveEventState->Id = "dig";
            // Two unequal items per list let order matter. Where the writer makes an array of
            // them, StructuredVariants also adds 2000 copies of the first item, so 1, 2 becomes
            // 2002 numbers.
            state.ActiveEventState->SpentPickaxeCountPerStage = {1, 2};
            state.ActiveEventState->OpenCellPositions = {{0, 1}, {2, 3}};
            state.FinishedEventStates.emplace_back("old", "view", ArcheologyEventFinishReason::Time, 3, std::vector<int32_t>{3});
            return std::vector<Bytes>{ArcheologyState().ToJson(), state.ToJson()};
        },
        [](const Bytes& text) {
            std::exception_ptr error;
            QF::Archeology::Core::ArcheologyState::TryLoadStateFromString(text, error);
            // The same text goes in as a plain string value, not as nested JSON, so it need not
            // parse for the record to be built. This runs whether or not the core accepted the
            // text above.
            nlohmann::ordered_json record = {{"cfg_ver", 0}, {"ArcheologySystemStateRaw", text}};
            Dozered::Core::Controller::State::ArcheologyEventControllerState state;
            try {
                from_json(record, state);
            } catch (const std::exception&) {
                // Refused: the save loader keeps its last good copy.
            }
        }};

    // The combo tournament's saved record: its bot board is read, and its bots
    // are built and scored as the first refresh after a load does.
    readers["tournament_state"] = {
        [] {
            using namespace QF::TournamentBots;
            Dozered::Core::Controller::State::TournamentControllerState state;
            // Written before any field is set, so the first seed is the record of a fresh state.
            nlohmann::ordered_json empty;
            to_json(empty, state);
            // A reference into the state's own board, so the changes below show up when the state
            // is written again. It relies on a fresh state already having a board, and that board
            // having a BotsState.
            auto& board = *state.TournamentState;
            board.CurrentGroup = "easy";
            board.LastPlaces = {4, 12};
            board.LastPlayingTime = std::chrono::sys_days(std::chrono::year(2026) / 3 / 2);
            auto behaviour = std::make_shared<BotsBehaviourState>();
            behaviour->BotLevelTimeMin = 60;
            behaviour->BotLevelTimeMax = 300;
            behaviour->EventStartTime = board.LastPlayingTime;
            // The event lasts 24 * 7 = 168 hours from the board's last playing time.
            behaviour->EventEndTime = board.LastPlayingTime + std::chrono::hours(24 * 7);
            behaviour->MaxPointsPerLevel = {10, 20};
            behaviour->EventClosingRulesThreshold = 60;
            // Without this the reading half would stop at its check for the behaviour, and the
            // seed's bots would never be built or scored.
            board.BotsState->BotsBehaviourState = behaviour;
            // Two bots that differ only in their random seed.
            for (int32_t seed : {1, 2}) {
                auto bot = std::make_shared<BotState>();
                bot->InitLevelIndex = 1;
                bot->MinSkill = 0.5f;
                bot->MaxSkill = 1.0f;
                bot->DailyMinLevels = 3;
                bot->DailyMaxLevels = 9;
                // The same id as the schedule set that the reading half builds; change both
                // together.
                bot->ScheduleId = "day";
                bot->RandomSeed = seed;
                bot->Name = LeaderboardEntityName{{"Bots.FirstName_1", "Bots.SecondName_2"}, "{0} {1}", std::nullopt};
                board.BotsState->Bots.push_back(bot);
            }
            nlohmann::ordered_json full;
            to_json(full, state);
            return std::vector<Bytes>{empty.dump(), full.dump()};
        },
        [](const Bytes& text) {
            using namespace QF::TournamentBots;
            std::string error;
            const auto json = engine::BoundedJson<nlohmann::ordered_json>::TryParse(text, error);
            // Text that does not parse, and JSON whose top level is a list, number or string, ends
            // here, so from_json only sees objects.
            if (!json || !json->is_object()) return;
            Dozered::Core::Controller::State::TournamentControllerState state;
            try {
                from_json(*json, state);
            } catch (const std::exception&) {
                return;  // refused: the save loader keeps its last good copy
            }
            const auto& bots = state.TournamentState->BotsState;
            // Each bot is built with the behaviour and scored at its end time, so a record without
            // one has nothing further to run.
            if (!bots->BotsBehaviourState) return;
            // The schedule is fixed here and does not come from the input: one set with one
            // pattern, whose single interval ends at 24 hours. Only the bots and their behaviour
            // vary with the text.
            Configs::BotScheduleSet set;
            set.Id = "day";
            Configs::BotScheduleItem pattern;
            Configs::BotScheduleInterval interval;
            interval.EndTime = std::chrono::hours(24);
            interval.Value = 1;
            pattern.ScheduleIntervals = {interval};
            set.Schedules = {pattern};
            for (const auto& record : bots->Bots) {
                Bot bot(record, bots->BotsBehaviourState, {set}, 0);
                // The end time comes from the input and can lie anywhere the reader accepts.
                // Building and scoring stand outside the try block on purpose of the contract:
                // only from_json may refuse a record, and an exception from here on escapes.
                bot.GetScoreCount(bots->BotsBehaviourState->EventEndTime, 3);
                if (record->Name) record->Name->GetFullName({}, 12);
            }
        }};

    // The saved "win_streak_event" record, read as a save load reads it.
    readers["win_streak_record"] = {
        [] {
            using Dozered::Core::Controller::State::WinStreakEventControllerState;
            WinStreakEventControllerState state;
            nlohmann::ordered_json empty, running;
            to_json(empty, state);
            state.Id = "ws";
            state.CurrentWinStreak = 3;
            state.PreviousWinStreak = 2;
            // 500000 hours are 1,800,000,000 seconds after the clock's 1970 epoch, or 20833 days
            // and 8 hours.
            state.EndTime = std::chrono::system_clock::time_point(std::chrono::hours(500000));
            state.BreakStreakOnLoad = true;
            to_json(running, state);
            return std::vector<Bytes>{empty.dump(), running.dump()};
        },
        [](const Bytes& text) {
            std::string error;
            const auto json = engine::BoundedJson<nlohmann::ordered_json>::TryParse(text, error);
            if (!json || !json->is_object()) return;
            try {
                Dozered::Core::Controller::State::WinStreakEventControllerState record;
                from_json(*json, record);
                // Writing the record back puts every value the reader let through before the
                // writer too, such as times at the edge of their range. The result is not compared
                // with the input, and a throw from the writer counts as a refusal as well.
                nlohmann::ordered_json again;
                to_json(again, record);
            } catch (const std::exception&) {
                // Refused: the save loader keeps its last good copy.
            }
        }};

    // The saved "prestige_leaderboard" record with its board and older fields,
    // read and its one-time move run as a load does.
    readers["prestige_leaderboard_record"] = {
        [] {
            using Dozered::Core::Controller::Progress::PrestigeLeaderboardState;
            PrestigeLeaderboardState state;
            nlohmann::ordered_json empty, running;
            to_json(empty, state);
            state.CurrentEventId = "prestige_week";
            state.LastShownStartEventId = "prestige_week";
            state.StartEventTime = std::chrono::sys_days(std::chrono::year(2026) / 12 / 28);
            state.CurrentPlayerCups = 12;
            state.CurrentGroup = "easy";
            state.LastPlaces = {3, 7};
            // The board gets another group and other places than the record's own "easy" and 3, 7,
            // so the move meets data on both sides and the two can be told apart.
            state.TournamentState->CurrentGroup = "medium";
            state.TournamentState->LastPlaces = {1};
            to_json(running, state);
            return std::vector<Bytes>{empty.dump(), running.dump()};
        },
        [](const Bytes& text) {
            std::string error;
            const auto json = engine::BoundedJson<nlohmann::ordered_json>::TryParse(text, error);
            if (!json || !json->is_object()) return;
            try {
                Dozered::Core::Controller::Progress::PrestigeLeaderboardState record;
                from_json(*json, record);
                // Must come after from_json, which supplies what it moves, and before to_json, so
                // that the writer sees the state as the move leaves it.
                record.TryTournamentStateMigrate();
                nlohmann::ordered_json again;
                to_json(again, record);
            } catch (const std::exception&) {
                // Refused: the save loader keeps its last good copy.
            }
        }};

    // The cross-promotion rotation's saved state text, read as its load does,
    // with its two times and the host's record around it.
    readers["cross_promo_state"] = {
        [] {
            QF::CrossPromoSystem::CrossPromoSystemState state;
            // Taken as text before the fields are filled, since the same state object yields the
            // second seed.
            const std::string empty = state.ToJson();
            state.CurrentPromoId = "bakery_lane";
            state.SetCurrentPromoTimeEnd(std::chrono::sys_days(std::chrono::year(2027) / 1 / 4) + std::chrono::hours(9));
            // The earliest time the clock can hold, putting this seed at the very edge of the
            // range; one tick less would overflow.
            state.SetNextPromoTimeStart(std::chrono::system_clock::time_point::min());
            state.LastPromoId = "tea_garden";
            // One item is enough for a list written as an array to grow to 2001 in the seed
            // variants, while an empty array has no first item to copy and stays empty.
            state.InstalledApps = {"noodle_cart"};
            state.RewardedPromoHistory = {"harbour_grill"};
            state.PendingRewardPromoIds = {"sweet_orchard"};
            state.SkippedPromoHistory = {"hearthmere"};
            return std::vector<Bytes>{empty, state.ToJson()};
        },
        [](const Bytes& text) {
            try {
                const auto state = QF::CrossPromoSystem::CrossPromoSystemState::FromJson(text);
                // The two times are asked for separately because reading the text alone does not
                // call these accessors here. A throw in any step skips the ones after it, but not
                // the host's record further down.
                state.CurrentPromoTimeEnd();
                state.NextPromoTimeStart();
                // The id is no time span; it serves as free text from the input for the span
                // parser.
                QF::CrossPromoSystem::ParseSpan(state.CurrentPromoId.value_or(""));
                state.ToJson();
            } catch (const std::exception&) {
                // Refused: the rotation keeps its fresh state.
            }
            // Reached even when the direct read refused the text, so the host's record is tried
            // with broken text too.
            nlohmann::ordered_json record = {{"cfg_ver", 1}, {"CrossPromoSystemState", text}};
            Dozered::Core::Controller::CrossPromoControllerState state;
            try {
                from_json(record, state);
            } catch (const std::exception&) {
            }
        }};
    // The cross-promotion's JSON promo list (downloaded, built in or kept in the
    // rotation's saved text), read as the default source reads it.
    readers["cross_promo_config"] = {
        [] {
            // The first promo is complete: its Reward is JSON inside a JSON string, and its spans
            // in d.hh:mm:ss form are 3 days and 1 hour. The null entry and the one with a number
            // for PromoType and no other field cover lists that are only partly well formed.
            const std::string list =
                R"({"Promos":[{"PromoId":"bakery_lane","PromoProject":"bakery_lane","AppsFlyerUrl":"https://quillfern.example/b",)"
                R"("Reward":"{\"coins\":25}","MinLevel":1,"Duration":"3.00:00:00","TimeoutToNextPromo":"01:00:00",)"
                R"("Platforms":["steam","amazon"],"PromoType":"Click"},null,{"PromoType":0}]})";
            // A list that never ends (the list, then blanks) as far as its bound and one byte beyond.
            const std::string blanks(engine::InputLimits::MaxCrossPromoConfigBytes - list.size(), ' ');
            // The third text is exactly the bound long, since the blanks fill what the list
            // leaves, and the fourth is one byte longer. The list must stay within the bound: the
            // sizes are unsigned, so a negative difference would wrap to a huge length. Variants
            // made by StructuredVariants lose the blanks when dumped, so these two texts are what
            // tests the length.
            return std::vector<Bytes>{"{}", list, list + blanks, list + blanks + " "};
        },
        [](const Bytes& text) {
            try {
                const auto config = QF::CrossPromoSystem::PromoConfig::FromJson(text);
                for (const auto& promo : config.Promos)
                    if (promo) {
                        // Both spans are still text in the config and are parsed only here. A
                        // throw from either ends the walk, leaving later promos unparsed for this
                        // input.
                        QF::CrossPromoSystem::ParseSpan(promo->Duration);
                        QF::CrossPromoSystem::ParseSpan(promo->TimeoutToNextPromo);
                    }
            } catch (const std::exception&) {
                // Refused: the list in use stays.
            }
        }};
}

}  // namespace hm::fuzz
