/*
 * Turns save data into files and files back into save data, reporting both outcomes as result
 * objects. A save makes the JSON text first and then passes it to the staged write, where a single
 * save is a set of one. A load gives DocumentFile a parse callback that tests the checksum, then
 * the JSON, and then builds the StateData. The kind of a load result matters to later steps:
 * IsFromFutureResult recognizes only an Invalid one that carries a SaveFromFuture exception.
 */
#include "core/utils/JsonUtils.h"

#include <algorithm>
#include <filesystem>

#include "core/context/Configs.h"
#include "core/controller/VersionController.h"
#include "core/state/GameState.h"
#include "core/state/StateData.h"
#include "core/state/StateTypes.h"
#include "core/state/exceptions/StateExceptions.h"
#include "foundation/files/DocumentFile.h"
#include "foundation/files/EncodingUtils.h"
#include "foundation/files/FileUtils.h"
#include "foundation/files/IOExceptionFilter.h"
#include "foundation/files/XmlGuard.h"
#include "foundation/files/XmlUtils.h"
#include "foundation/logging/Log.h"
#include "foundation/json/JsonStateUtils.h"
#include "foundation/util/InvalidArgumentException.h"

namespace Dozered::Utils {

using QF::Utils::DocumentFile;
using QF::Utils::FileUtils;
using QF::Utils::IOExceptionFilter;
using QF::Utils::Exceptions::InvalidArgumentException;
using QF::Utils::Serializers::JsonSerializer;
using QF::Utils::Serializers::JsonSerializerAdapter;
using QF::Utils::Serializers::JsonSerializerSettings;
using QF::Utils::Serializers::JsonStateUtils;
using QF::Utils::Xml::XmlGuard;
using QF::Utils::Xml::XmlUtils;
using StateCheckResult = Core::State::StateCheckResult;
using Core::State::Exceptions::JsonStateException;

std::shared_ptr<const JsonSerializer> JsonUtils::CreateNewSerializer() {
    JsonSerializerSettings settings;
    settings.ignoreNullValues = true;
    settings.escapeHtml = true;
    settings.indentation = -1;
    settings.typeNames = true;
    return std::make_shared<const JsonSerializer>(settings, Core::State::StateTypes::Registry());
}

const std::shared_ptr<const JsonSerializerAdapter>& JsonUtils::SharedSerializer() {
    static const std::shared_ptr<const JsonSerializerAdapter> serializer =
        std::make_shared<const JsonSerializerAdapter>(CreateNewSerializer());
    return serializer;
}

JsonUtils::JsonSaveResult JsonUtils::SaveStateData(const Core::State::StateData* data, const std::string& name,
                                                   bool encrypt, bool withBackup) {
    return SaveStateDataToDirectory(data, name, encrypt, withBackup, XmlUtils::GetDefaultDataDirectory());
}

JsonUtils::JsonSaveResult JsonUtils::SaveStateDataToDirectory(const Core::State::StateData* data,
                                                              const std::string& name, bool encrypt, bool withBackup,
                                                              const std::string& rootPath) {
    std::string contents;
    try {
        // Checked inside the try, so null data comes back as a Failed result, just like an error
        // from CreateJson.
        if (!data) throw InvalidArgumentException::Null("data", name);
        contents = data->CreateJson();
    } catch (...) {
        // Nothing is written for a document that could not become text.
        return JsonSaveResult::Failed(IOExceptionFilter::Handle(name, contents, std::current_exception()));
    }
    return SaveStateTextToDirectory(contents, name, encrypt, withBackup, rootPath);
}

JsonUtils::JsonSaveResult JsonUtils::SaveStateTextToDirectory(const std::string& text, const std::string& name,
                                                              bool encrypt, bool withBackup,
                                                              const std::string& rootPath) {
    // The set write works through pointers to write and text, which both outlive the call, and
    // leaves the outcome in write.result.
    StateTextWrite write{&text, name, encrypt, withBackup, rootPath};
    SaveStateTextsToDirectory({&write});
    return write.result;
}

namespace {

// A document on its way through the steps of a set's write.
struct StagedText {
    // Not owned. The caller's entry must outlive the whole write, since its contents are read at
    // several stages and its result is set through this pointer.
    JsonUtils::StateTextWrite* write;
    std::string path;
    std::string temporary;
    // Only an encoded save reports its size when the disk is full: the size of its Base64 text.
    std::string encoded;
    bool failed = false;

    const std::string& Contents() const { return write->encrypt ? encoded : *write->contents; }
    void Fail(std::exception_ptr error) {
        failed = true;
        write->result = JsonUtils::JsonSaveResult::Failed(IOExceptionFilter::Handle(path, encoded, std::move(error)));
    }
    // Keeps an exception inside its own document: it becomes that entry's Failed result, later
    // steps of the entry are skipped, and the loops move on to the next.
    template <typename Step>
    void Run(Step&& step) {
        if (failed) return;
        try {
            step();
        } catch (...) {
            Fail(std::current_exception());
        }
    }
};

}  // namespace

// Each entry and its contents pointer must be set. Outcomes go into the entries, at whichever
// stage a document ends.
void JsonUtils::SaveStateTextsToDirectory(const std::vector<StateTextWrite*>& writes) {
    std::vector<StagedText> staged;
    staged.reserve(writes.size());
    for (StateTextWrite* write : writes) {
        // The name serves as the path until the real one is known, so an error from
        // GetDocumentPath can still be reported under a name.
        StagedText& text = staged.emplace_back(StagedText{write, write->name, {}, {}, false});
        text.Run([&] {
            text.path = XmlUtils::GetDocumentPath(write->rootPath, write->name);
            text.temporary = text.path + FileUtils::TempSuffix;
            // Thrown before the temporary file is written, so the document on disk is not touched.
            if (write->contents->empty()) throw InvalidArgumentException::Empty("contents", write->name);
            if (write->encrypt) {
                // Encoded once and kept, so that the file write and both content checks use the
                // same text.
                text.encoded = QF::Utils::Encoding::EncodingUtils::StringToBase64(*write->contents);
                XmlGuard::ValidateBase64String(text.encoded, write->name);
            }
            // Only the temporary file is written here; the document itself is first touched by the
            // swap, after a content check and the flush.
            FileUtils::WriteAllTextInPlace(text.temporary, text.Contents(), false);
            XmlGuard::ValidateFileContent(text.temporary, text.Contents());
        });
    }
    // No swap puts a file in place whose data is still in flight.
    std::vector<std::string> temporaries;
    // Runs in step with temporaries, so an index means the same document in both lists and in
    // flushErrors. If B of A, B and C failed above, the lists hold A and C, and flushErrors[1]
    // belongs to C. The pointers lead into staged, which must not grow from here on.
    std::vector<StagedText*> flushed;
    for (StagedText& text : staged) {
        if (text.failed) continue;
        temporaries.push_back(text.temporary);
        flushed.push_back(&text);
    }
    const std::vector<std::exception_ptr> flushErrors = FileUtils::FlushEachToDevice(temporaries);
    for (size_t i = 0; i < flushed.size(); ++i)
        if (flushErrors[i]) flushed[i]->Fail(flushErrors[i]);
    std::vector<std::string> folders;
    for (StagedText& text : staged) {
        text.Run([&] {
            FileUtils::ReplaceOrMove(text.path, text.temporary, text.write->withBackup);
            // Saved is set only after the file in its final place passes this check; a failure
            // here is reported although the swap has already happened.
            XmlGuard::ValidateFileContent(text.path, text.Contents());
            text.write->result = JsonSaveResult::Saved();
        });
        if (text.failed) continue;
        std::string folder = std::filesystem::path(text.path).parent_path().string();
        // A path without a folder part lies in the working directory.
        if (folder.empty()) folder = ".";
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
    }
    // The swaps last only once their folder is flushed. Each new document is in
    // place and whole either way, so a failure here is only logged.
    for (const std::string& folder : folders) {
        try {
            FileUtils::FlushFolder(folder);
        } catch (...) {
            QF::Utils::Logger::Log::TraceException(std::current_exception(), true);
        }
    }
}

JsonUtils::JsonLoadResult JsonUtils::LoadJsonStateFromSave(const std::string& name, bool tryToDecode,
                                                           bool isLocalState) {
    return LoadJsonDocumentFromDirectory(name, tryToDecode, XmlUtils::GetDefaultDataDirectory(), isLocalState, 0);
}

namespace {

// Captures both values by copy, so the callback does not depend on this call's arguments staying
// alive.
DocumentFile<JsonUtils::JsonLoadResult>::Parse CheckedParse(uint32_t crc32, bool isLocalState) {
    return [crc32, isLocalState](const std::string& text, const std::string& context) {
        return JsonUtils::TryLoadWithCrc32Check(text, context, crc32, isLocalState);
    };
}

}  // namespace

JsonUtils::JsonLoadResult JsonUtils::LoadJsonDocumentFromDirectory(const std::string& name, bool tryToDecode,
                                                                   const std::string& rootPath, bool isLocalState,
                                                                   uint32_t crc32,
                                                                   QF::Utils::DocumentFileSupport::Refusals* refused) {
    // The predicate lets the loader tell a newer client's document from an unusable one, and so
    // decide whether the backup may take its place.
    return DocumentFile<JsonLoadResult>::Load(XmlUtils::GetDocumentPath(rootPath, name), tryToDecode,
                                              CheckedParse(crc32, isLocalState), &IsFromFutureResult, refused);
}

JsonUtils::JsonLoadResult JsonUtils::LoadJsonDocumentFromBackupSave(const std::string& name, bool tryToDecode,
                                                                    uint32_t crc32, const std::string& rootPath,
                                                                    bool isLocalState) {
    return DocumentFile<JsonLoadResult>::LoadBackup(XmlUtils::GetDocumentPath(rootPath, name), tryToDecode,
                                                    CheckedParse(crc32, isLocalState));
}

JsonUtils::JsonLoadResult JsonUtils::TryLoadWithCrc32Check(const std::string& content, const std::string& context,
                                                           uint32_t expectedCrc32, bool isLocalState) {
    // Tested before parsing, so a mismatch gives Failed even when the text is good JSON.
    if (auto mismatch = XmlUtils::CheckCrc32(content, context, expectedCrc32)) return JsonLoadResult::Failed(mismatch);
    return TextToStateData(content, isLocalState);
}

JsonUtils::JsonLoadResult JsonUtils::TextToStateData(const std::string& text, bool isLocalState) {
    if (text.empty() || !JsonStateUtils::IsValidJson(text)) return JsonLoadResult::Failed(nullptr);
    try {
        return JsonLoadResult::Loaded(Core::State::StateData::CreateFromJson(text, false, isLocalState));
    } catch (const JsonStateException& e) {
        // Reading a newer client's save also sets a flag on VersionController. When there is no
        // GameState instance the flag is skipped, and only the Invalid result tells of it.
        if (e.LoadResult() == StateCheckResult::SaveFromFuture) {
            if (Core::State::GameState* state = Core::State::GameState::Instance())
                state->Require<Core::Controller::VersionController>().SetForceDeprecatedFlag(true);
        }
        return JsonLoadResult::Invalid(std::current_exception());
    } catch (const QF::Utils::Serializers::JsonException&) {
        return JsonLoadResult::Invalid(std::current_exception());
    } catch (...) {
        // Other errors are Failed with their exception kept, unlike text that is no JSON, which
        // carries none.
        return JsonLoadResult::Failed(std::current_exception());
    }
}

bool JsonUtils::IsFromFutureResult(const JsonLoadResult& result) {
    // The null test is needed because rethrowing an empty exception_ptr is undefined behaviour.
    if (result.Type() != QF::Utils::JsonUtils::JsonLoadResultType::Invalid || !result.Exception()) return false;
    try {
        // An exception_ptr can't be inspected directly, so it is thrown again to read its type and
        // LoadResult.
        std::rethrow_exception(result.Exception());
    } catch (const JsonStateException& e) {
        return e.LoadResult() == StateCheckResult::SaveFromFuture;
    } catch (...) {
        return false;
    }
}

}  // namespace Dozered::Utils
