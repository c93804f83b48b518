#pragma once

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/bundles/Asset.h"
#include "engine/bundles/BundleBuilder.h"
#include "engine/core/Component.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace bundletest {

// A component that prefab documents fill through its fields reader
// (registered as "Spinner", fields "speed", "label" and "icon", a sprite of the bundle).
class Spinner : public engine::Component {
public:
    float speed = 0;
    std::string label;
    std::shared_ptr<engine::Sprite> icon;
    int awakeCalls = 0;

protected:
    void Awake() override { ++awakeCalls; }
};

// A component without a fields reader (registered as "Marker").
class Marker : public engine::Component {};

// A data asset type with a reader (registered as "IconSet": {"$type": "IconSet", "icons": [sprite names]}).
class IconSet : public engine::Asset {
public:
    explicit IconSet(std::string name) : Asset(std::move(name)) {}
    std::vector<std::shared_ptr<engine::Sprite>> icons;
};

// An engine test whose work also runs on worker threads: frames are stepped
// with a short real pause between them, so that the workers get their turn.
class BundleFixture : public testkit::EngineFixture {
protected:
    bool RunUntilDone(const std::function<bool()>& predicate, double maxSeconds = 20) {
        return RunUntilWithin(predicate, maxSeconds);
    }
};

std::vector<uint8_t> Bytes(const std::string& text);
std::vector<uint8_t> ReadFile(const std::filesystem::path& file);
// A few bytes that start like a PNG file; the bundles keep images encoded.
std::vector<uint8_t> FakePng(char tag);

// A bundle of one prefab ("Wheel", with a child and a Spinner), a sprite, a text,
// a sound and a data asset.
engine::BundleBuilder KitchenBundle(const std::string& name = "kitchen");
engine::BuiltBundle WriteBundle(const engine::BundleBuilder& builder, const std::filesystem::path& file);

// An HTTP server of bundle files under "/b/<name>" that counts requests and can
// be told to fail, to stall until released, to cut the body short, to send
// it slowly in parts, to trickle it in parts of 512 bytes, to send it and then
// blanks without end (chunked, until the client goes), or to redirect each
// request to itself.
class BundleServer {
public:
    enum class Mode { Serve, Fail500, Stall, Truncate, Slow, Trickle, Endless, RedirectLoop };

    BundleServer();
    ~BundleServer();

    void Put(const std::string& name, std::vector<uint8_t> bytes);
    void SetMode(Mode mode) { _mode = mode; }
    int Hits(const std::string& name);
    std::string Url(const std::string& name) const { return Base() + "/" + name; }
    // Where the files are, as a base address that names join with "/".
    std::string Base() const { return _server.BaseUrl() + "/b"; }
    int TotalHits();
    void Release() { _released = true; }

private:
    testkit::LocalHttpServer _server;
    std::mutex _mutex;
    std::map<std::string, std::vector<uint8_t>> _files;
    std::map<std::string, int> _hits;
    std::atomic<Mode> _mode{Mode::Serve};
    std::atomic<bool> _released{false};
};

}  // namespace bundletest
