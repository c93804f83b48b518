#include "engine/bundles/BundleBuilder.h"

#include <zip.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/bundles/BundleName.h"
#include "engine/bundles/detail/BundleFormat.h"
#include "engine/io/FileSystem.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Fixed entry times keep the archive bytes, and so the hash, reproducible.
constexpr time_t EntryTime = 315532800;  // 1980-01-01, the earliest time a ZIP entry can hold

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

BundleBuilder::BundleBuilder(std::string bundleName) : _name(std::move(bundleName)) {}

BundleBuilder& BundleBuilder::Add(Entry entry) {
    _entries.push_back(std::move(entry));
    return *this;
}

BundleBuilder& BundleBuilder::AddPrefab(std::string name, std::string json) {
    return Add({std::move(name), "prefab", "", ".prefab.json", Bytes(json)});
}

BundleBuilder& BundleBuilder::AddData(std::string name, std::string json) {
    return Add({std::move(name), "data", "", ".asset.json", Bytes(json)});
}

BundleBuilder& BundleBuilder::AddText(std::string name, std::string text) {
    return Add({std::move(name), "text", "", ".txt", Bytes(text)});
}

BundleBuilder& BundleBuilder::AddSprite(std::string name, std::string format, std::vector<uint8_t> bytes) {
    const std::string extension = "." + format;
    return Add({std::move(name), "sprite", std::move(format), extension, std::move(bytes)});
}

BundleBuilder& BundleBuilder::AddAudio(std::string name, std::string format, std::vector<uint8_t> bytes) {
    const std::string extension = "." + format;
    return Add({std::move(name), "audio", std::move(format), extension, std::move(bytes)});
}

BundleBuilder& BundleBuilder::AddBuildManifest(const AssetBundleManifest::Entries& bundles) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, dependencies] : bundles) list.push_back({{"name", name}, {"dependencies", dependencies}});
    return Add({AssetBundleManifest::AssetName, "manifest", "", ".json", Bytes(nlohmann::json{{"bundles", list}}.dump(1))});
}

BundleBuilder& BundleBuilder::AddFile(const fs::path& fileName, std::vector<uint8_t> bytes) {
    const std::string file = fileName.filename().string();
    std::string lower = detail::LowerAscii(file);
    const auto stem = [&](size_t suffix) { return file.substr(0, file.size() - suffix); };
    if (EndsWith(lower, ".prefab.json")) return Add({stem(12), "prefab", "", ".prefab.json", std::move(bytes)});
    if (EndsWith(lower, ".asset.json")) return Add({stem(11), "data", "", ".asset.json", std::move(bytes)});
    if (EndsWith(lower, ".png")) return AddSprite(stem(4), "png", std::move(bytes));
    if (EndsWith(lower, ".jpg")) return AddSprite(stem(4), "jpeg", std::move(bytes));
    if (EndsWith(lower, ".jpeg")) return AddSprite(stem(5), "jpeg", std::move(bytes));
    for (const char* audio : {"wav", "ogg", "mp3"})
        if (EndsWith(lower, std::string(".") + audio)) return AddAudio(stem(4), audio, std::move(bytes));
    const auto dot = file.find_last_of('.');
    return Add({dot == std::string::npos || dot == 0 ? file : file.substr(0, dot), "text", "",
                dot == std::string::npos ? ".bytes" : file.substr(dot), std::move(bytes)});
}

std::optional<BundleBuilder> BundleBuilder::FromFolder(const fs::path& folder, std::string bundleName, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = "'" + folder.string() + "' is not a folder";
        return std::nullopt;
    }
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.empty() && name[0] == '.') {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && !(it.depth() == 0 && name == "bundle.json")) files.push_back(it->path());
    }
    if (ec) {
        error = "can't list '" + folder.string() + "': " + ec.message();
        return std::nullopt;
    }
    // Sorted, so that the bundle does not depend on the order the folder lists its files in.
    std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) {
        return fs::relative(a, folder).generic_string() < fs::relative(b, folder).generic_string();
    });
    BundleBuilder builder(std::move(bundleName));
    for (const auto& file : files) {
        auto bytes = FileSystem::ReadAllBytes(file);
        if (!bytes) {
            error = "can't read '" + file.string() + "'";
            return std::nullopt;
        }
        builder.AddFile(file, std::move(*bytes));
    }
    return builder;
}

std::optional<BuiltBundle> BundleBuilder::Write(const fs::path& file, std::string& error) const {
    if (!IsSafeBundleName(_name)) {
        error = "'" + _name + "' is not a valid bundle name";
        return std::nullopt;
    }
    detail::BundleContents contents{_name, {}};
    std::set<std::string> names;
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (e.name.empty() || !names.insert(detail::LowerAscii(e.name)).second) {
            error = "the asset name '" + e.name + "' is empty or used twice in bundle '" + _name + "'";
            return std::nullopt;
        }
        // Entry names are numbered: asset names need not be valid file names.
        contents.assets.push_back({e.name, *detail::KindFromName(e.kind), "assets/" + std::to_string(i) + e.extension, e.format});
    }
    const std::string manifest = detail::WriteManifest(contents);

    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    const fs::path temporary = file.string() + ".writing";
    fs::remove(temporary, ec);
    int code = 0;
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!archive) {
        error = "can't create '" + temporary.string() + "'";
        return std::nullopt;
    }
    const auto add = [&](const std::string& entryName, const void* data, size_t size, bool compress) {
        zip_source_t* source = zip_source_buffer(archive, data, size, 0);
        if (!source) return false;
        const zip_int64_t index = zip_file_add(archive, entryName.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), EntryTime, 0);
        if (!compress) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        return true;
    };
    bool ok = add(detail::ManifestEntry, manifest.data(), manifest.size(), true);
    for (size_t i = 0; ok && i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        // Images and sounds are compressed already.
        ok = add(contents.assets[i].entry, e.bytes.data(), e.bytes.size(), e.kind != "sprite" && e.kind != "audio");
    }
    if (!ok) {
        error = std::string("can't add to the bundle: ") + zip_strerror(archive);
        zip_discard(archive);
        fs::remove(temporary, ec);
        return std::nullopt;
    }
    if (zip_close(archive) != 0) {
        error = std::string("can't write the bundle: ") + zip_strerror(archive);
        zip_discard(archive);
        fs::remove(temporary, ec);
        return std::nullopt;
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        error = "can't write '" + file.string() + "': " + ec.message();
        fs::remove(temporary, ec);
        return std::nullopt;
    }
    auto built = Describe(file);
    if (built)
        built->name = _name;
    else
        error = "can't read back '" + file.string() + "'";
    return built;
}

std::optional<BuiltBundle> BundleBuilder::Describe(const fs::path& file) {
    auto bytes = FileSystem::ReadAllBytes(file);
    if (!bytes) return std::nullopt;
    BuiltBundle built;
    built.file = file;
    built.size = bytes->size();
    built.hash = Hash128::Compute(bytes->data(), bytes->size());
    built.name = file.filename().string();
    return built;
}

std::optional<std::vector<BuiltBundle>> BundleBuilder::BuildFolder(const fs::path& sourceRoot, const fs::path& outputDir,
                                                                   const std::string& manifestName, std::string& error) {
    std::error_code ec;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(sourceRoot, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory() && it->path().filename().string()[0] != '.') folders.push_back(it->path());
    if (ec) {
        error = "can't list '" + sourceRoot.string() + "': " + ec.message();
        return std::nullopt;
    }
    std::sort(folders.begin(), folders.end());

    AssetBundleManifest::Entries manifest;
    for (const auto& folder : folders) {
        std::vector<std::string> dependencies;
        if (const auto text = FileSystem::ReadAllText(folder / "bundle.json")) {
            const auto settings = nlohmann::json::parse(*text, nullptr, false);
            const auto list = settings.is_object() ? settings.find("dependencies") : settings.end();
            if (settings.is_discarded() || !settings.is_object() ||
                (list != settings.end() && (!list->is_array() || !std::all_of(list->begin(), list->end(), [](const auto& d) { return d.is_string(); })))) {
                error = "'" + (folder / "bundle.json").string() + "' is not a valid bundle settings file";
                return std::nullopt;
            }
            if (list != settings.end())
                for (const auto& d : *list) dependencies.push_back(d.get<std::string>());
        }
        manifest.emplace_back(folder.filename().string(), std::move(dependencies));
    }
    std::set<std::string> known;
    for (const auto& [name, dependencies] : manifest) known.insert(name);
    for (const auto& [name, dependencies] : manifest)
        for (const auto& d : dependencies)
            if (!known.contains(d)) {
                error = "bundle '" + name + "' depends on '" + d + "', which is not part of the build";
                return std::nullopt;
            }
    if (known.contains(manifestName)) {
        error = "the manifest bundle '" + manifestName + "' has the name of a bundle of the build";
        return std::nullopt;
    }

    std::vector<BuiltBundle> built;
    for (const auto& folder : folders) {
        auto builder = FromFolder(folder, folder.filename().string(), error);
        if (!builder) return std::nullopt;
        auto bundle = builder->Write(outputDir / folder.filename(), error);
        if (!bundle) return std::nullopt;
        built.push_back(std::move(*bundle));
    }
    BundleBuilder manifestBundle(manifestName);
    manifestBundle.AddBuildManifest(manifest);
    auto bundle = manifestBundle.Write(outputDir / manifestName, error);
    if (!bundle) return std::nullopt;
    built.push_back(std::move(*bundle));
    return built;
}

}  // namespace engine
