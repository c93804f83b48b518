#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "config/model/LiveEventConfigs.h"
#include "events/archeology/core/ArcheologyExceptions.h"
#include "events/archeology/core/ArcheologySystem.h"
#include "foundation/util/ExceptionText.h"
#include "tests/events/ArcheologyDigConfig.h"

namespace archeologytest {

// The archeology configuration read from its XML, as the game reads it
// (ArcheologyFixture.cpp: the mapper's codecs are made there once).
std::shared_ptr<Dozered::Core::Config::Archeology::ArcheologyEventConfig> ReadConfig(const std::string& xml);

// Counts of reported faults by type.
struct Faults {
    std::vector<std::exception_ptr> all;
    template <class E>
    int Count() const {
        int n = 0;
        for (const auto& e : all) {
            try {
                std::rethrow_exception(e);
            } catch (const E&) {
                ++n;
            } catch (...) {
            }
        }
        return n;
    }
    std::string Last() const { return all.empty() ? std::string() : QF::Utils::ExceptionText::Message(all.back()); }
    // The argument the last fault names when it is an argument fault, else empty.
    std::string LastArgument() const {
        if (all.empty()) return {};
        try {
            std::rethrow_exception(all.back());
        } catch (const QF::Archeology::Core::Exceptions::ArgumentNullException& e) {
            return e.Argument;
        } catch (const QF::Archeology::Core::Exceptions::ArgumentOutOfRangeException& e) {
            return e.Argument;
        } catch (...) {
        }
        return {};
    }
    size_t Size() const { return all.size(); }
};

}  // namespace archeologytest
