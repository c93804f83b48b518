#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace QF::Utils::Logger::Extended {

// Key/value context for crash reports, immutable. The independent values may
// be read on any thread; the main-thread values are factories that may only
// run on the main thread.
class ExtendedInfo {
public:
    using StrDict = std::map<std::string, std::string>;
    using FuncDict = std::map<std::string, std::function<std::string()>>;

    ExtendedInfo(std::shared_ptr<const StrDict> independentKeyValues, std::shared_ptr<const FuncDict> mainThreadKeyValues);

    static const std::shared_ptr<const StrDict>& EmptyStrDict();
    static const std::shared_ptr<const FuncDict>& EmptyFuncDict();
    static const ExtendedInfo& Empty();

    const StrDict& IndependentKeyValues() const { return *_independent; }
    const FuncDict& MainThreadKeyValues() const { return *_mainThread; }

    // A copy with every main-thread factory run and its result added to the
    // independent values. A factory that throws, or a key already present, is
    // written to the engine console as an error and skipped. Main thread only.
    static ExtendedInfo ApplyMainThreadKeys(const ExtendedInfo& info);

private:
    std::shared_ptr<const StrDict> _independent;
    std::shared_ptr<const FuncDict> _mainThread;
};

}  // namespace QF::Utils::Logger::Extended
