/*
 * Stands in for bundle loading in sound tests, answering from maps that the test fills and
 * counting what was asked of it. The loader hands out fake bundles whose clips are silent WAV data
 * made on request. Its promise form parks each request until the test calls Arrive or Fail, unless
 * arriveAtOnce is set, while its callback form answers within the call. Contents have to be filled
 * in before a bundle is handed out, because each bundle copies its clips when it is made.
 */
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/tracks/BundlesLoaderInitializer.h"
#include "tests/support/IdleBundlesLoader.h"
#include "engine/audio/WavFile.h"
#include "engine/bundles/Asset.h"

namespace soundtest {

// A bundle of sound assets, each a WAV of silence of its length.
class FakeBundle final : public QF::Bundles::IBundleWrapper {
public:
    FakeBundle(std::string name, std::map<std::string, float> clips) : _name(std::move(name)), _clips(std::move(clips)) {}
    const std::string& BundleName() const override { return _name; }
    const std::any& CustomHandle() const override { return _handle; }
    void SetCustomHandle(std::any handle) override { _handle = std::move(handle); }
    bool Contains(const std::string& name) const override { return _clips.count(name) != 0; }
    engine::LoadedAsset LoadAssetObject(const std::string& name) override {
        const auto found = _clips.find(name);
        if (found == _clips.end()) return {};
        // Samples are seconds times the rate of 8000, with any fraction cut off: 0.5 s gives 4000
        // samples. The same rate goes to the encoder, so the clip keeps its length.
        std::vector<int16_t> silence(static_cast<size_t>(found->second * 8000));
        return engine::LoadedAsset(std::make_shared<engine::AudioClip>(name, "wav", engine::audio::EncodeWav(silence, 8000)));
    }
    engine::Promise<engine::LoadedAsset> LoadAssetObjectAsync(const std::string& name) override {
        // Already resolved on return. An unknown name resolves too, with an empty asset, and is
        // not a rejection.
        return engine::Promise<engine::LoadedAsset>::Resolved(LoadAssetObject(name));
    }
    engine::Promise<std::vector<engine::LoadedAsset>> LoadAllAssetObjectsAsync() override {
        return engine::Promise<std::vector<engine::LoadedAsset>>::Resolved(std::vector<engine::LoadedAsset>());
    }

private:
    std::string _name;
    std::map<std::string, float> _clips;
    std::any _handle;
};

// The default track's loader as the sound code sees it: bundles arrive when
// the test says so, or fail with the test's error.
class FakeBundlesLoader final : public testkit::IdleBundlesLoader {
public:
    using WrapperPromise = engine::Promise<std::shared_ptr<QF::Bundles::IBundleWrapper>>;

    std::map<std::string, std::map<std::string, float>> contents;  // bundle -> clip -> seconds
    // Filled by the promise form and by Arrive, or directly by the test. The callback form and
    // UnloadBundle leave it unchanged.
    std::set<std::string> downloaded;
    std::map<std::string, std::string> errors;  // bundle -> error of the callback form
    std::map<std::string, int> downloadStarts;  // the promise form: a fetch
    std::map<std::string, int> opens;           // the callback form: an open
    std::map<std::string, int> unloads;
    // Downloads started by the promise form arrive at once.
    bool arriveAtOnce = false;

    WrapperPromise DownloadBundle(const std::string& name) override {
        ++downloadStarts[name];
        if (arriveAtOnce) {
            downloaded.insert(name);
            return WrapperPromise::Resolved(Bundle(name));
        }
        // A copy of the stored promise is returned, and Arrive settles the stored one, so this
        // relies on copies sharing their state. Two requests for one bundle park two promises.
        _pending[name].push_back(WrapperPromise());
        return _pending[name].back();
    }
    WrapperPromise DownloadBundle(const std::string& name, QF::Bundles::DownloadingBundleOpts) override {
        return DownloadBundle(name);
    }
    void DownloadBundle(const std::string& name, QF::Bundles::BundleDownloadCallback act) override {
        ++opens[name];
        // An entry in errors wins over contents, and the callback then gets a null bundle with the
        // error text.
        if (auto error = errors.find(name); error != errors.end()) act(nullptr, error->second, 0);
        else act(Bundle(name), "", 0);
    }
    // The fetches of that bundle succeed now.
    void Arrive(const std::string& name) {
        // Marked before the promises resolve, so code that runs on their completion already sees
        // the bundle as downloaded.
        downloaded.insert(name);
        // The list is moved out first, so a request made while the promises resolve goes into a
        // fresh list and not the one being walked.
        auto waiting = std::move(_pending[name]);
        for (auto& promise : waiting) promise.Resolve(Bundle(name));
    }
    // The bundle is not marked as downloaded, so a later request counts as a new start and can
    // still arrive.
    void Fail(const std::string& name, const std::string& error) {
        auto waiting = std::move(_pending[name]);
        for (auto& promise : waiting) promise.Reject(std::make_exception_ptr(std::runtime_error(error)));
    }

    void UnloadBundle(const std::string& name) override { ++unloads[name]; }
    bool IsBundleDownloaded(const std::string& name) override { return downloaded.count(name) != 0; }
    bool IsBundleCurrentDownloading(const std::string& name) override {
        auto found = _pending.find(name);
        // An entry may exist with an empty list, since Arrive and Fail leave one behind, so
        // finding the name is not enough.
        return found != _pending.end() && !found->second.empty();
    }

private:
    std::shared_ptr<QF::Bundles::IBundleWrapper> Bundle(const std::string& name) {
        // Indexing adds an empty entry for an unknown name, so such a bundle comes back without
        // clips instead of failing.
        return std::make_shared<FakeBundle>(name, contents[name]);
    }
    std::map<std::string, std::vector<WrapperPromise>> _pending;
};

}  // namespace soundtest
