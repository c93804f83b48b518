#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/DocumentFile.h"
#include "foundation/json/JsonLoadResult.h"
#include "foundation/json/JsonSerializerAdapter.h"

namespace Dozered::Core::State {
class StateData;
}

namespace Dozered::Utils {

// The save documents as files: the game's JSON serializer, the safe write
// (a ".tmp" file swapped in, the previous text kept as ".bac") and the checked
// read with its fall-back to the backup.
class JsonUtils {
public:
    using JsonLoadResult = QF::Utils::JsonUtils::JsonLoadResult;
    using JsonSaveResult = QF::Utils::JsonUtils::JsonSaveResult;

    // One line, nulls left out, HTML-safe strings, "$type" where a value's
    // run-time type is not the declared one, over the game's record types.
    static std::shared_ptr<const QF::Utils::Serializers::JsonSerializer> CreateNewSerializer();
    // The serializer every save, load and cloud copy goes through (the
    // application context's JSON serializer).
    static const QF::Utils::Serializers::JsonSerializerAdapter& Serializer() { return *SharedSerializer(); }
    static const std::shared_ptr<const QF::Utils::Serializers::JsonSerializerAdapter>& SharedSerializer();

    static JsonSaveResult SaveStateData(const Core::State::StateData* data, const std::string& name, bool encrypt,
                                        bool withBackup);
    static JsonSaveResult SaveStateDataToDirectory(const Core::State::StateData* data, const std::string& name,
                                                   bool encrypt, bool withBackup, const std::string& rootPath);
    // The file part of the write, for a document text made before (possibly on
    // another thread). An empty text is refused: it would replace a document
    // by one that can never be read.
    static JsonSaveResult SaveStateTextToDirectory(const std::string& contents, const std::string& name, bool encrypt,
                                                   bool withBackup, const std::string& rootPath);

    // One document of a set written together.
    struct StateTextWrite {
        const std::string* contents = nullptr;
        std::string name;
        bool encrypt = false;
        bool withBackup = true;
        std::string rootPath;
        JsonSaveResult result = JsonSaveResult::Failed(nullptr);
    };
    // Writes each document as SaveStateTextToDirectory does, the set with as few
    // device barriers as keep every file whole: all temporary files are written,
    // then flushed together, then swapped in, then their folder is flushed once.
    // One document's failure does not stop the others.
    static void SaveStateTextsToDirectory(const std::vector<StateTextWrite*>& writes);

    static JsonLoadResult LoadJsonStateFromSave(const std::string& name, bool tryToDecode, bool isLocalState);
    // The document, or its backup when the document can't be used (a backup
    // that loads is copied over the document). A document of a newer client is
    // returned as it is: its backup must not replace it. `refused`, when
    // given, receives each file that did not load with why.
    static JsonLoadResult LoadJsonDocumentFromDirectory(const std::string& name, bool tryToDecode,
                                                        const std::string& rootPath, bool isLocalState,
                                                        uint32_t crc32,
                                                        QF::Utils::DocumentFileSupport::Refusals* refused = nullptr);
    static JsonLoadResult LoadJsonDocumentFromBackupSave(const std::string& name, bool tryToDecode, uint32_t crc32,
                                                         const std::string& rootPath, bool isLocalState);
    static JsonLoadResult TryLoadWithCrc32Check(const std::string& content, const std::string& context,
                                                uint32_t expectedCrc32, bool isLocalState);
    // Failed (no exception) for text that is no JSON; Invalid for JSON that is
    // no usable document; Loaded with the checked and migrated document.
    static JsonLoadResult TextToStateData(const std::string& text, bool isLocalState);

    // An Invalid result whose exception says the document comes from a newer client.
    static bool IsFromFutureResult(const JsonLoadResult& result);
};

}  // namespace Dozered::Utils
