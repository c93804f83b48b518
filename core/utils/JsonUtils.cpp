#include "core/utils/JsonUtils.h"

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
    std::string path = name;
    // Only an encoded save reports its size when the disk is full: the size of its Base64 text.
    std::string encoded;
    try {
        path = XmlUtils::GetDocumentPath(rootPath, name);
        const std::string temporary = path + FileUtils::TempSuffix;
        if (text.empty()) throw InvalidArgumentException::Empty("contents", name);
        if (encrypt) {
            encoded = QF::Utils::Encoding::EncodingUtils::StringToBase64(text);
            XmlGuard::ValidateBase64String(encoded, name);
        }
        const std::string& contents = encrypt ? encoded : text;
        FileUtils::WriteAllTextInPlace(temporary, contents);
        XmlGuard::ValidateFileContent(temporary, contents);
        FileUtils::ReplaceOrMove(path, temporary, withBackup);
        XmlGuard::ValidateFileContent(path, contents);
        return JsonSaveResult::Saved();
    } catch (...) {
        return JsonSaveResult::Failed(IOExceptionFilter::Handle(path, encoded, std::current_exception()));
    }
}

JsonUtils::JsonLoadResult JsonUtils::LoadJsonStateFromSave(const std::string& name, bool tryToDecode,
                                                           bool isLocalState) {
    return LoadJsonDocumentFromDirectory(name, tryToDecode, XmlUtils::GetDefaultDataDirectory(), isLocalState, 0);
}

namespace {

DocumentFile<JsonUtils::JsonLoadResult>::Parse CheckedParse(uint32_t crc32, bool isLocalState) {
    return [crc32, isLocalState](const std::string& text, const std::string& context) {
        return JsonUtils::TryLoadWithCrc32Check(text, context, crc32, isLocalState);
    };
}

}  // namespace

JsonUtils::JsonLoadResult JsonUtils::LoadJsonDocumentFromDirectory(const std::string& name, bool tryToDecode,
                                                                   const std::string& rootPath, bool isLocalState,
                                                                   uint32_t crc32) {
    return DocumentFile<JsonLoadResult>::Load(XmlUtils::GetDocumentPath(rootPath, name), tryToDecode,
                                              CheckedParse(crc32, isLocalState), &IsFromFutureResult);
}

JsonUtils::JsonLoadResult JsonUtils::LoadJsonDocumentFromBackupSave(const std::string& name, bool tryToDecode,
                                                                    uint32_t crc32, const std::string& rootPath,
                                                                    bool isLocalState) {
    return DocumentFile<JsonLoadResult>::LoadBackup(XmlUtils::GetDocumentPath(rootPath, name), tryToDecode,
                                                    CheckedParse(crc32, isLocalState));
}

JsonUtils::JsonLoadResult JsonUtils::TryLoadWithCrc32Check(const std::string& content, const std::string& context,
                                                           uint32_t expectedCrc32, bool isLocalState) {
    if (auto mismatch = XmlUtils::CheckCrc32(content, context, expectedCrc32)) return JsonLoadResult::Failed(mismatch);
    return TextToStateData(content, isLocalState);
}

JsonUtils::JsonLoadResult JsonUtils::TextToStateData(const std::string& text, bool isLocalState) {
    if (text.empty() || !JsonStateUtils::IsValidJson(text)) return JsonLoadResult::Failed(nullptr);
    try {
        return JsonLoadResult::Loaded(Core::State::StateData::CreateFromJson(text, false, isLocalState));
    } catch (const JsonStateException& e) {
        if (e.LoadResult() == StateCheckResult::SaveFromFuture) {
            if (Core::State::GameState* state = Core::State::GameState::Instance())
                state->VersionController().SetForceDeprecatedFlag(true);
        }
        return JsonLoadResult::Invalid(std::current_exception());
    } catch (const QF::Utils::Serializers::JsonException&) {
        return JsonLoadResult::Invalid(std::current_exception());
    } catch (...) {
        return JsonLoadResult::Failed(std::current_exception());
    }
}

bool JsonUtils::IsFromFutureResult(const JsonLoadResult& result) {
    if (result.Type() != QF::Utils::JsonUtils::JsonLoadResultType::Invalid || !result.Exception()) return false;
    try {
        std::rethrow_exception(result.Exception());
    } catch (const JsonStateException& e) {
        return e.LoadResult() == StateCheckResult::SaveFromFuture;
    } catch (...) {
        return false;
    }
}

}  // namespace Dozered::Utils
