#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "config/access/VevovivOrididOdariv.h"
#include "config/codecs/ConfigPack.h"
#include "config/mapper/TypeRef.h"
#include "config/packs/ConfigsLoader.h"

namespace builtin {

using Loader = QF::Configs::ConfigsLoader<Dozered::Core::Common::ConfigPack>;
using Dozered::Core::Configs::VevovivOrididOdariv;

// One type's built-in object for a variant: from the loader, and from the
// facade the game reads every configuration through.
struct EmbeddedRead {
    std::function<std::shared_ptr<QF::Configs::IConfig>(Loader&, const std::string& variant)> fromLoader;
    std::function<std::shared_ptr<QF::Configs::IConfig>(VevovivOrididOdariv&, const std::string& variant)> fromFacade;
};
using EmbeddedReads = std::map<std::string, EmbeddedRead>;

template <typename C>
std::pair<std::string, EmbeddedRead> Read() {
    return {QF::Core::ConfigSerializer::TypeRef::Of<C>().ShortName(),
            {[](Loader& loader, const std::string& variant) -> std::shared_ptr<QF::Configs::IConfig> {
                 return loader.GetEmbedded<C>(variant);
             },
             [](VevovivOrididOdariv& facade, const std::string& variant) -> std::shared_ptr<QF::Configs::IConfig> {
                 return facade.GetLatest<C>(variant.empty() ? std::nullopt : std::optional<std::string>(variant));
             }}};
}

// The typed reads of every root configuration, by short type name. Each pack's
// reads compile in a source of their own, as every read instantiates the whole
// walk over its type.
void AddMainReads(EmbeddedReads& reads);
void AddEventReads(EmbeddedReads& reads);
void AddBalanceReads(EmbeddedReads& reads);
const EmbeddedReads& Reads();

}  // namespace builtin
