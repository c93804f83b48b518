#include "foundation/logging/ExtendedInfo.h"

#include <stdexcept>

#include "foundation/logging/EngineConsole.h"
#include "foundation/util/ExceptionText.h"

namespace QF::Utils::Logger::Extended {

ExtendedInfo::ExtendedInfo(std::shared_ptr<const StrDict> independentKeyValues,
                           std::shared_ptr<const FuncDict> mainThreadKeyValues)
    : _independent(independentKeyValues ? std::move(independentKeyValues) : EmptyStrDict()),
      _mainThread(mainThreadKeyValues ? std::move(mainThreadKeyValues) : EmptyFuncDict()) {}

const std::shared_ptr<const ExtendedInfo::StrDict>& ExtendedInfo::EmptyStrDict() {
    static const std::shared_ptr<const StrDict> empty = std::make_shared<const StrDict>();
    return empty;
}

const std::shared_ptr<const ExtendedInfo::FuncDict>& ExtendedInfo::EmptyFuncDict() {
    static const std::shared_ptr<const FuncDict> empty = std::make_shared<const FuncDict>();
    return empty;
}

const ExtendedInfo& ExtendedInfo::Empty() {
    static const ExtendedInfo empty(EmptyStrDict(), EmptyFuncDict());
    return empty;
}

ExtendedInfo ExtendedInfo::ApplyMainThreadKeys(const ExtendedInfo& info) {
    auto values = std::make_shared<StrDict>(info.IndependentKeyValues());
    for (const auto& [key, factory] : info.MainThreadKeyValues()) {
        try {
            if (values->contains(key))
                throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
            (*values)[key] = factory();
        } catch (...) {
            EngineConsole::LogError(ExceptionText::FullText(std::current_exception()));
        }
    }
    return ExtendedInfo(std::move(values), EmptyFuncDict());
}

}  // namespace QF::Utils::Logger::Extended
