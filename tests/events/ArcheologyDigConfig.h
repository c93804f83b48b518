#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "events/archeology/core/ArcheologyTypes.h"

namespace QF::Configs {
class IConfig;
}

namespace archeologytest {

namespace AC = QF::Archeology::Core;
using AC::ArcheologyEventFinishReason;
using Cell = AC::ArcheologyCellPosition;
using DateTime = std::chrono::system_clock::time_point;
using namespace std::chrono_literals;

inline const DateTime T0 = DateTime(std::chrono::hours(24 * 365 * 56));

// The archeology configuration read from its XML as the loader hands it out:
// the name it is looked up by and the configuration (ArcheologyFixture.cpp),
// for a test that only serves it to the game.
std::pair<std::string, std::shared_ptr<QF::Configs::IConfig>> ReadLoadedConfig(const std::string& xml);

// "dig": two stages on a 3x3 field. Stage 0 hides a vase on (0, 0) and (1, 0)
// with a bonus reward on (2, 2); stage 1 hides a coin on (1, 1).
inline const char* DigXml =
    R"(<root><main>
      <event id="dig" view_id="dig_view" enabled="true" start_time="2025-12-01" end_time="2026-12-31 23-00"
             initial_pickaxe_count="10">
        <stages>
          <stage><common reward_id="stage0" reward_visual="Silver" setup_id="Sand"/><size x="3" y="3"/>
            <items><item id="vase"><positions><position x="0" y="0"/><position x="1" y="0"/></positions></item></items>
            <additional_rewards><reward reward_id="bonus" x="2" y="2"/></additional_rewards></stage>
          <stage><common reward_id="stage1" setup_id="Rock"/><size x="3" y="3"/>
            <items><item id="coin"><positions><position x="1" y="1"/></positions></item></items></stage>
        </stages>
      </event></main>
      <rewards><reward id="stage0"><reward name="Soft" type="Currency" value="100"/></reward>
               <reward id="stage0"><reward name="Soft" type="Currency" value="999"/></reward>
               <reward id="bonus"><reward type="ArcheologyPickaxe" value="3"/></reward></rewards></root>)";

}  // namespace archeologytest
