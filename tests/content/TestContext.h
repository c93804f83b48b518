#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "foundation/files/InMemoryStorage.h"

namespace contenttest {

// Gives the framework a project context whose device storage is a fresh
// in-memory store for each test.
class WithDeviceStorage : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QF::Storage::IDeviceStorage& Storage() { return *_storage; }

private:
    std::shared_ptr<QF::Storage::InMemoryStorage> _storage;
};

}  // namespace contenttest
