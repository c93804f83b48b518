#pragma once

#include <cstddef>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "core/controller/BaseState.h"
#include "foundation/json/JsonTextWriter.h"

namespace Dozered::Core::State {

// Record types that write their members straight into a save document's text,
// with no tree of them first (a large record's tree costs more than its text).
// Such a type declares, beside its to_json,
//     void WriteJsonText(QF::Utils::Serializers::JsonTextWriter&, const T&);
// writing, member by member, what its to_json gives (BaseMembers first), and
// registers it here where it registers its record type. Every other record is
// written through its tree. Registration and saves run on the main thread.
class RecordText {
public:
    using Writer = QF::Utils::Serializers::JsonTextWriter;
    using Write = void (*)(Writer& writer, const void* record);

    template <class T>
    static void Register() {
        static_assert(std::is_base_of_v<Controller::State::BaseState, T>);
        Table()[std::type_index(typeid(T))] = [](Writer& writer, const void* record) {
            WriteJsonText(writer, *static_cast<const T*>(record));
        };
    }

    // The writer of a record of this run-time type; none when it has no text of its own.
    static Write Find(const std::type_info& type) {
        const auto& table = Table();
        const auto found = table.find(std::type_index(type));
        return found == table.end() ? nullptr : found->second;
    }

    // The members every record has (its BaseState's), written as its to_json
    // writes them: "cfg_ver" alone.
    static void BaseMembers(Writer& writer, const Controller::State::BaseState& record) {
        writer.Member("cfg_ver", record.CfgVer());
    }

    // Name and value pairs written as the object a tree makes of them: a name
    // met again keeps its first place and takes its last value.
    template <class Pairs>
    static void PairsObject(Writer& writer, std::string_view key, const Pairs& pairs) {
        writer.BeginObject(key);
        const size_t count = pairs.size();
        if (count <= SmallPairs) {
            for (size_t i = 0; i < count; ++i) {
                bool earlier = false;
                for (size_t j = 0; j < i && !earlier; ++j) earlier = pairs[j].first == pairs[i].first;
                if (earlier) continue;
                size_t last = i;
                for (size_t j = i + 1; j < count; ++j)
                    if (pairs[j].first == pairs[i].first) last = j;
                writer.Member(pairs[i].first, pairs[last].second);
            }
        } else {
            std::unordered_map<std::string_view, size_t> lastOf;
            lastOf.reserve(count);
            for (size_t i = 0; i < count; ++i) lastOf[pairs[i].first] = i;
            for (size_t i = 0; i < count; ++i) {
                const auto found = lastOf.find(pairs[i].first);
                if (found->second == SIZE_MAX) continue;
                writer.Member(pairs[i].first, pairs[found->second].second);
                found->second = SIZE_MAX;
            }
        }
        writer.EndObject();
    }

private:
    static constexpr size_t SmallPairs = 32;

    static std::unordered_map<std::type_index, Write>& Table() {
        static std::unordered_map<std::type_index, Write> table;
        return table;
    }
};

}  // namespace Dozered::Core::State
