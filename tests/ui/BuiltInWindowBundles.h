#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "content/bundles/assetbundles/BundleWrapper.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleBuilder.h"
#include "tests/content/LoadingTestSupport.h"

namespace windowtest {

namespace fs = std::filesystem;

// The built-in window bundles, packed from the program's resources and
// "downloaded" only when the test says so.
class BuiltInBundles : public loadingtest::FakeBundlesLoader {
public:
    explicit BuiltInBundles(fs::path folder) : _folder(std::move(folder)) {}
    // Packs the bundle into the folder and reports it downloaded.
    void Serve(const std::string& name) {
        const char* resources = std::getenv("HM_RESOURCES_DIR");
        ServeFolder(fs::path(resources ? resources : "resources") / "BuiltInBundles" / name, name);
    }
    // Packs the folder as the bundle of that name and reports it downloaded.
    void ServeFolder(const fs::path& source, const std::string& name) {
        std::string error;
        auto builder = engine::BundleBuilder::FromFolder(source, name, error);
        ASSERT_TRUE(builder) << error;
        ASSERT_TRUE(builder->Write(_folder / name, error)) << error;
        auto bundle = engine::AssetBundle::LoadFromFile(_folder / name, &error);
        ASSERT_TRUE(bundle) << error;
        _wrappers[name] = std::make_shared<QF::Bundles::AssetBundles::BundleWrapper>(nullptr, bundle, name);
        downloaded.insert(name);
    }
    engine::Promise<Wrapper> DownloadBundle(const std::string& name) override {
        const auto found = _wrappers.find(name);
        if (found == _wrappers.end())
            return engine::Promise<Wrapper>::Rejected(std::make_exception_ptr(std::runtime_error("no bundle " + name)));
        return engine::Promise<Wrapper>::Resolved(found->second);
    }

private:
    fs::path _folder;
    std::map<std::string, Wrapper> _wrappers;
};

}  // namespace windowtest
