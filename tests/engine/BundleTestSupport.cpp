/*
 * Supplies the bundle tests with component and asset types, a sample bundle and an HTTP server
 * that can misbehave on request. The types and their readers are registered during static
 * initialization, so prefab and data documents can name them by the time a test runs. A test
 * typically writes a bundle to disk, reads its bytes back and puts them on the server, then picks
 * a mode for the replies. The server's handler runs on other threads than the test, so files and
 * hit counts are shared under one mutex, while the mode and the release flag are atomic.
 */
#include "tests/engine/BundleTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/io/FileSystem.h"

namespace bundletest {

HM_REGISTER_COMPONENT(Spinner, "Spinner");
HM_REGISTER_COMPONENT(Marker, "Marker");

namespace {
// The value is not used; initializing it is what runs the registrations.
const bool g_readers = [] {
    auto& readers = engine::AssetReaders::Instance();
    readers.RegisterFields<Spinner>("Spinner", [](Spinner& s, const nlohmann::json& f, engine::AssetReadContext& context) {
        // Missing fields fall back to 0 and an empty label, and a missing icon leaves the pointer
        // null. An icon that is named is looked up through the context.
        s.speed = f.value("speed", 0.0f);
        s.label = f.value("label", std::string());
        if (f.contains("icon")) s.icon = context.Require<engine::Sprite>(f["icon"].get<std::string>());
    });
    readers.RegisterData<IconSet>("IconSet", [](IconSet& set, const nlohmann::json& f, engine::AssetReadContext& context) {
        // Unlike the fields above, "icons" is required: at() throws when the key is absent.
        for (const auto& name : f.at("icons")) set.icons.push_back(context.Require<engine::Sprite>(name.get<std::string>()));
    });
    return true;
}();
}  // namespace

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> ReadFile(const std::filesystem::path& file) {
    // A file that cannot be read gives an empty vector, the same result as an empty file.
    auto bytes = engine::FileSystem::ReadAllBytes(file);
    return bytes ? *bytes : std::vector<uint8_t>{};
}

// The eight bytes of the PNG signature and one tag byte, so that images with different tags differ
// in content.
std::vector<uint8_t> FakePng(char tag) { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', static_cast<uint8_t>(tag)}; }

engine::BundleBuilder KitchenBundle(const std::string& name) {
    // The prefab's "icon" and the IconSet both refer to the sprite by the name "wheel_icon", so
    // renaming the sprite means changing all three places. "Nobody" is a type for which no reader
    // is registered here.
    engine::BundleBuilder builder(name);
    builder.AddSprite("wheel_icon", "png", FakePng('w'))
        .AddPrefab("Wheel", R"({
            "position": [1, 2], "scale": [2, 2, 1], "rotation": 90,
            "components": [{"type": "Spinner", "fields": {"speed": 2.5, "label": "fast", "icon": "wheel_icon"}}],
            "children": [{"name": "Hub", "active": false, "position": [0, 1, 3],
                          "components": [{"type": "Marker", "enabled": false}]}]
        })")
        .AddText("readme", "Hello, kitchen")
        .AddAudio("sizzle", "ogg", Bytes("OggS fake"))
        .AddData("icons", R"({"$type": "IconSet", "icons": ["wheel_icon"]})")
        .AddData("untyped", R"({"$type": "Nobody", "value": 7})");
    return builder;
}

engine::BuiltBundle WriteBundle(const engine::BundleBuilder& builder, const std::filesystem::path& file) {
    std::string error;
    auto built = builder.Write(file, error);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a failure the caller goes on with a default BuiltBundle.
    EXPECT_TRUE(built) << error;
    return built ? *built : engine::BuiltBundle{};
}

BundleServer::BundleServer() {
    _server.Server().Get(R"(/b/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.matches[1];
        std::vector<uint8_t> bytes;
        {
            // The lock covers only the count and the copy of the bytes. Replies that sleep run
            // without it, so a test can still call Hits or Put while a request is stalled.
            std::lock_guard lock(_mutex);
            // Counted before the outcome is known, so requests that end in a 404, an error or a
            // redirect count too.
            ++_hits[name];
            if (_mode == Mode::RedirectLoop) {
                response.set_redirect(request.path);
                return;
            }
            auto it = _files.find(name);
            if (it == _files.end()) {
                response.status = 404;
                return;
            }
            bytes = it->second;
        }
        switch (_mode.load()) {
            case Mode::Serve:
                response.set_content(std::string(bytes.begin(), bytes.end()), "application/octet-stream");
                break;
            case Mode::Fail500:
                response.status = 500;
                break;
            case Mode::Stall:
                // Holds the connection silent until the test lets go.
                for (int i = 0; i < 2000 && !_released; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                response.status = 503;
                break;
            case Mode::Truncate:
                response.set_content_provider(bytes.size(), "application/octet-stream",
                                              [bytes](size_t offset, size_t, httplib::DataSink& sink) {
                                                  // The full size is announced as the content length,
                                                  // but the second call ends the transfer. Of 1000
                                                  // bytes the client gets 500 and can tell that the
                                                  // body is incomplete.
                                                  if (offset > 0) return false;  // cut after the first half
                                                  sink.write(reinterpret_cast<const char*>(bytes.data()), bytes.size() / 2);
                                                  return true;
                                              });
                break;
            case Mode::Slow:
                response.set_content_provider(bytes.size(), "application/octet-stream",
                                              [bytes](size_t offset, size_t, httplib::DataSink& sink) {
                                                  // 1000 bytes go out as seven parts of 126 and a last
                                                  // one of 118, with 20 ms before each. The + 1 keeps
                                                  // the part above zero for bodies under 8 bytes.
                                                  const size_t part = std::min<size_t>(bytes.size() - offset, bytes.size() / 8 + 1);
                                                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                                  sink.write(reinterpret_cast<const char*>(bytes.data() + offset), part);
                                                  return true;
                                              });
                break;
            case Mode::Trickle:
                response.set_content_provider(bytes.size(), "application/octet-stream",
                                              [this, bytes](size_t offset, size_t, httplib::DataSink& sink) {
                                                  if (_released) return false;
                                                  const size_t part = std::min<size_t>(bytes.size() - offset, 512);
                                                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                                  sink.write(reinterpret_cast<const char*>(bytes.data() + offset), part);
                                                  return true;
                                              });
                break;
            case Mode::Endless:
                // Should a client never stop it, a gigabyte ends it.
                response.set_chunked_content_provider("application/octet-stream", [this, bytes](size_t offset, httplib::DataSink& sink) {
                    static const std::string blanks(64 * 1024, ' ');
                    if (_released || offset >= (size_t{1} << 30)) return false;
                    // The real bytes go out first; from then on the offset is past 0 and blanks
                    // follow. Chunked transfer announces no length, so the client cannot know the
                    // size beforehand.
                    if (offset == 0) return sink.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
                    return sink.write(blanks.data(), blanks.size());
                });
                break;
            case Mode::RedirectLoop: break;
        }
    });
    // One request per connection: a kept-alive connection would hold up Stop.
    _server.Server().set_keep_alive_max_count(1);
    _server.Start();
}

BundleServer::~BundleServer() {
    // Set before Stop, so that handlers in a Stall, Trickle or Endless reply finish soon instead
    // of running on while the server shuts down. The flag is not cleared again: after a release, a
    // stalled reply returns its 503 at once.
    _released = true;
    _server.Stop();
}

void BundleServer::Put(const std::string& name, std::vector<uint8_t> bytes) {
    // Replaces an earlier file of that name. A reply under way keeps the copy it took.
    std::lock_guard lock(_mutex);
    _files[name] = std::move(bytes);
}

int BundleServer::Hits(const std::string& name) {
    std::lock_guard lock(_mutex);
    // Looking up a name not yet requested adds an entry of 0, which leaves TotalHits unchanged.
    return _hits[name];
}

int BundleServer::TotalHits() {
    std::lock_guard lock(_mutex);
    int total = 0;
    for (const auto& [name, hits] : _hits) total += hits;
    return total;
}

}  // namespace bundletest
