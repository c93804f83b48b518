#pragma once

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

    // The members every record has (its BaseState's), written as its to_json writes them.
    static void BaseMembers(Writer& writer, const Controller::State::BaseState& record) {
        QF::Utils::Serializers::Json base;
        to_json(base, record);
        for (const auto& [key, value] : base.items()) writer.Member(key, value);
    }

private:
    static std::unordered_map<std::type_index, Write>& Table() {
        static std::unordered_map<std::type_index, Write> table;
        return table;
    }
};

}  // namespace Dozered::Core::State
