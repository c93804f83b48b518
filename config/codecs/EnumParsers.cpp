/*
 * Builds the lists of parsers and serializers for the enums that configs may contain. The enum
 * types are grouped in EnumList aliases, and each group appends one object per type to the list it
 * is handed. GetParsers and GetSerializers call the groups in a fixed order, so that order alone
 * decides where an entry stands. The two lists differ in order and in length: 54 parsers against
 * 52 serializers. No state is kept between calls.
 */
#include "config/codecs/EnumParsers.h"

#include "config/codecs/AccuracyGamePosition.h"
#include "config/codecs/AccuracyGameVisualType.h"
#include "config/codecs/AdBreakType.h"
#include "config/codecs/AppStore.h"
#include "config/codecs/ArcheologyEventRewardVisualType.h"
#include "config/codecs/BoosterType.h"
#include "config/codecs/BundlesSource.h"
#include "config/codecs/BundlesTypeCodecs.h"
#include "config/codecs/ConfigPack.h"
#include "config/codecs/ConfigsPackProcessStatus.h"
#include "config/codecs/CurrencyType.h"
#include "config/codecs/DozeredState.h"
#include "config/codecs/EndAnimType.h"
#include "config/codecs/EpisodeStatus.h"
#include "config/codecs/ForceUpdateReason.h"
#include "config/codecs/FrameworkEnumNames.h"
#include "config/codecs/HeaderType.h"
#include "config/codecs/HoleAnchor.h"
#include "config/codecs/InterstitialEndOfLevelPlacement.h"
#include "config/codecs/LabelType.h"
#include "config/codecs/LevelHandlerTypeFactory.h"
#include "config/codecs/LevelLimitType.h"
#include "config/codecs/LevelTarget.h"
#include "config/codecs/LevelType.h"
#include "config/codecs/MessageSystemTags.h"
#include "config/codecs/PackSize.h"
#include "config/codecs/PlacementType.h"
#include "config/codecs/PopupTrigger.h"
#include "config/codecs/PromoType.h"
#include "config/codecs/ProviderAnimationType.h"
#include "config/codecs/PurchaseFailReason.h"
#include "config/codecs/PurchaseType.h"
#include "config/codecs/RateDialogueTriggerType.h"
#include "config/codecs/RateDialogueType.h"
#include "config/codecs/RewardItemType.h"
#include "config/codecs/SaleShowTrigger.h"
#include "config/codecs/SceneTypeFactory.h"
#include "config/codecs/StartAnimType.h"
#include "config/codecs/TimerType.h"
#include "config/codecs/UpgradeDialogEventType.h"
#include "config/codecs/UpgradesGroup.h"
#include "config/codecs/VisitorEmotionType.h"
#include "config/codecs/WindowContentType.h"
#include "config/codecs/WindowState.h"
#include "config/mapper/EnumTypeParser.h"
#include "config/mapper/ObjectMode.h"
#include "values/CdnMode.h"
#include "values/ClientBuildType.h"
#include "values/ManagerScope.h"
#include "foundation/logging/HandlerType.h"

namespace Dozered {
namespace {

using QF::Core::ConfigSerializer::EnumTypeParser;
using QF::Core::ConfigSerializer::EnumTypeSerializer;
using QF::Core::ConfigSerializer::SimpleTypeParser;
using QF::Core::ConfigSerializer::SimpleTypeSerializer;

// Holds types only and is never instantiated as an object. Adding an enum to an alias covers
// reading and writing at once, where both functions use that alias.
template <typename... E>
struct EnumList {
    // The fold over the comma operator runs from left to right, so entries are appended in the
    // order in which the alias lists its types.
    static void AddParsers(std::vector<std::shared_ptr<SimpleTypeParser>>& list) {
        (list.push_back(std::make_shared<EnumTypeParser<E>>()), ...);
    }
    // Same order rule as AddParsers, but the objects are serializers, so one alias serves both
    // lists.
    static void AddSerializers(std::vector<std::shared_ptr<SimpleTypeSerializer>>& list) {
        (list.push_back(std::make_shared<EnumTypeSerializer<E>>()), ...);
    }
};

// Entries 1 to 17.
using Head =
    EnumList<Manager::Common::PopupTrigger, Manager::Common::UpgradesGroup, Kitchen::Views::ProviderAnimationType,
             Kitchen::Visitor::VisitorEmotionType, Kitchen::PlaceFry::DozeredState, Kitchen::Models::TimerType,
             Context::CdnMode, Context::ConfigsMode, Common::LevelHandlerType, Common::LevelLimitType,
             Common::LevelTarget, Common::LevelType, Common::AppStore, Common::ClientBuildType,
             Common::ForceUpdateReason, Common::UI::WindowManagement::WindowContentType, Common::Enum::BoosterType>;
// Entries 18 to 46.
using Middle = EnumList<
    Common::Enum::CurrencyType, Common::Enum::UpgradeDialogEventType, Core::Manager::ManagerScope,
    Core::Controller::EpisodeStatus, Core::Controller::PurchaseFailReason, Core::Config::PurchaseType,
    Core::Config::LabelType, Core::Config::HeaderType, Core::Config::PlacementType, Core::Config::PackSize,
    Core::Config::RewardItemType, Core::Common::SceneType, Core::Common::ConfigPack, QF::Utils::Xml::XmlLoadResultType,
    QF::Utils::Logger::HandlerType, QF::Utils::JsonUtils::JsonLoadResultType, QF::Configs::ConfigsPackProcessStatus,
    QF::Core::ConfigSerializer::CustomValueMode, QF::Core::ConfigSerializer::SerializationMode,
    QF::Core::ConfigSerializer::PropertyType, QF::Core::ConfigSerializer::Data::ObjectMode, QF::Bundles::BundlesType,
    QF::Bundles::BundlesSource, Context::MessageSystemTags, Common::HoleScreen::HoleAnchor, Common::UI::EndAnimType,
    Common::UI::StartAnimType, Common::UI::WindowState, Core::Config::SaleShowTrigger>;
// Entries 47 and 48, which only read.
using RateDialogue = EnumList<Core::Config::RateDialogueTriggerType, ::RateDialogueType>;
using Promo = EnumList<QF::CrossPromoSystem::Config::PromoType>;
using Accuracy = EnumList<Common::AccuracyGamePosition>;
// Entries 51 to 54.
using Tail = EnumList<BrindlecourtConfigs::Config::Common::Enums::AccuracyGameVisualType,
                      QF::Archeology::Core::Configs::ArcheologyEventRewardVisualType,
                      Common::Enum::InterstitialEndOfLevelPlacement, Common::Enum::AdBreakType>;

}  // namespace

// Appends the groups in the order of the entry numbers given at the aliases: 17 from Head, 29 from
// Middle, then 2, 1, 1 and 4, which makes 54. Every call creates new parser objects, so two
// returned lists share none.
std::vector<std::shared_ptr<SimpleTypeParser>> EnumParsers::GetParsers() {
    std::vector<std::shared_ptr<SimpleTypeParser>> list;
    // Room for 256 pointers, well above the 54 added, so the list does not reallocate while it is
    // filled.
    list.reserve(256);
    Head::AddParsers(list);
    Middle::AddParsers(list);
    RateDialogue::AddParsers(list);
    Promo::AddParsers(list);
    Accuracy::AddParsers(list);
    Tail::AddParsers(list);
    return list;
}

// The entry numbers at the aliases do not hold here. RateDialogue is left out, as its two enums
// are only read, and Accuracy moves forward, which gives 17 + 1 + 29 + 1 + 4 = 52 entries.
std::vector<std::shared_ptr<SimpleTypeSerializer>> EnumParsers::GetSerializers() {
    std::vector<std::shared_ptr<SimpleTypeSerializer>> list;
    list.reserve(256);
    Head::AddSerializers(list);
    // Puts AccuracyGamePosition at entry 18 instead of 50, and so moves the Middle group to
    // entries 19 to 47.
    Accuracy::AddSerializers(list);
    Middle::AddSerializers(list);
    // PromoType lands at entry 48 and the Tail group at 49 to 52, so an index taken from the
    // parser list does not find the matching serializer.
    Promo::AddSerializers(list);
    Tail::AddSerializers(list);
    return list;
}

}  // namespace Dozered
