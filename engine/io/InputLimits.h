#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The bounds every reader of downloaded or stored input keeps: a document or
// archive beyond one of them is refused as damaged, never read on. Each is set
// far above what the game's own files need (they nest about a dozen levels, hold
// a few hundred entries and files of a few megabytes), so only hostile or broken
// input meets them.
struct InputLimits {
    // Nesting of arrays and objects in a JSON document (saves, bundle documents,
    // preferences, settings).
    static constexpr int MaxJsonDepth = 256;
    // Bytes of one JSON document of outside or stored input (a save of a
    // long-played game is a few megabytes), checked before it is read.
    static constexpr size_t MaxJsonDocumentBytes = 64u << 20;
    // Bytes of one safe document file on the disk (a save or a saved
    // configuration, plain or as Base64), checked before the file is read; the
    // document inside keeps its own bound.
    static constexpr uint64_t MaxDocumentFileBytes = 128ull << 20;
    // Members of all objects and elements of all arrays of one JSON document,
    // counted while it is read (a save holds some tens of thousands).
    static constexpr size_t MaxJsonMembers = 1'000'000;
    // Bytes of one string or key of a JSON document, checked as each is read
    // (the longest the game writes are histories kept as text, a megabyte at most).
    static constexpr size_t MaxJsonStringBytes = 16u << 20;
    // Nesting of elements in an XML document. libxml2's own bound without its
    // "huge" option is the same.
    static constexpr int MaxXmlDepth = 256;
    // Attributes on one XML element.
    static constexpr int MaxXmlAttributes = 1024;
    // Entries in one ZIP archive (a configuration pack or an asset bundle).
    static constexpr int64_t MaxArchiveEntries = 10'000;
    // Inflated bytes of one entry of a configuration pack (an XML file).
    static constexpr uint64_t MaxPackEntryBytes = 64ull << 20;
    // Inflated bytes of a whole configuration pack.
    static constexpr uint64_t MaxPackBytes = 256ull << 20;
    // Bytes of a downloaded configuration pack archive (the game's are some
    // hundred kilobytes); a longer answer ends as it arrives.
    static constexpr uint64_t MaxPackArchiveBytes = 64ull << 20;
    // Inflated bytes of one entry of an asset bundle (an image, a sound, a document).
    static constexpr uint64_t MaxBundleEntryBytes = 256ull << 20;
    // Entries of one list of a kitchen document (a transition's foods, a dish
    // layer's ignored foods or upper layers).
    static constexpr int MaxKitchenListEntries = 256;
    // Dish layers stacked along any path up from a dish's bottom layer; a loop
    // of layers meets it too.
    static constexpr int MaxDishLayerDepth = 64;
    // The magnitude of a sorting order a kitchen document gives a view (a view's
    // order is added to its place's, and both stay far from the int's ends).
    static constexpr int MaxKitchenSortingOrder = 1 << 20;
    // Bytes of one bundle file that is checked against its content hash.
    static constexpr uint64_t MaxBundleFileBytes = 1ull << 30;
    // Bytes of a downloaded bundles-info document (a list of a few hundred bundles).
    static constexpr size_t MaxBundlesInfoBytes = 16u << 20;
    // Bytes reserved up front for a download body from its Content-Length
    // (the body may still grow past it as it arrives).
    static constexpr uint64_t MaxDownloadReserveBytes = 64ull << 20;

    // Label text, which arrives from configuration and translation tables:
    // what lies beyond these is cut or shown as plain text, never followed further.
    // UTF-8 bytes of one label's text; the rest is dropped.
    static constexpr size_t MaxLabelTextBytes = 16 * 1024;
    // Open style tags at once; deeper ones show as plain text.
    static constexpr int MaxLabelTagDepth = 32;
    // Characters between '<' and '>' of a tag; longer ones are plain text.
    static constexpr size_t MaxLabelTagLength = 128;
    // Font pixel sizes a label may ask for (tags and auto-size included).
    static constexpr int MinFontPixels = 4;
    static constexpr int MaxFontPixels = 256;
    // Lines of one label; the rest is dropped.
    static constexpr int MaxLabelLines = 1024;

    // A translation table read from a file (built in or downloaded): an entry
    // over a length bound is skipped, a table over the count or the total
    // bound is refused whole, so the table in use stays.
    static constexpr size_t MaxTranslationEntries = 20'000;
    static constexpr size_t MaxTranslationIdBytes = 256;
    static constexpr size_t MaxTranslationTextBytes = 4'096;
    static constexpr size_t MaxTranslationTableBytes = 4 * 1024 * 1024;

    // One answer of the geo-IP service (a JSON object of a few short fields).
    static constexpr size_t MaxGeoIpAnswerBytes = 64 * 1024;
    // One answer of the payment service (a payment's status is a few hundred bytes).
    static constexpr size_t MaxPaymentAnswerBytes = 64 * 1024;
    // Payments waiting in the save; the game keeps one per purchase name.
    static constexpr size_t MaxStoredPayments = 256;

    // The ads record of the save: placements per map (the game configures a
    // dozen), the bytes of one placement name, and the in-house ad system's
    // history kept inside it as text.
    static constexpr size_t MaxAdRecordPlacements = 1024;
    static constexpr size_t MaxAdPlacementNameBytes = 256;
    static constexpr size_t MaxAdSystemStateBytes = 1024 * 1024;

    // The simulated offerwall's account in the device storage: its text and
    // the deliveries it may hold waiting (a developer schedules a few).
    static constexpr size_t MaxOfferwallStateBytes = 64 * 1024;
    static constexpr size_t MaxOfferwallDeliveries = 256;

    // Bytes of the service settings file the program is given (its keys, ids
    // and endpoints take a few kilobytes).
    static constexpr size_t MaxServiceSettingsBytes = 1u << 20;

    // Controller records of one save document read from the cloud copy (the
    // game keeps about sixty).
    static constexpr int MaxSaveDocumentRecords = 1024;
    // Compensation entities granted in one update, and rewards of one of them;
    // the rest wait for a later update.
    static constexpr size_t MaxCompensationEntities = 256;
    static constexpr size_t MaxCompensationRewards = 64;
    // A tutorial's step settings (a few steps of one or two holes each).
    static constexpr size_t MaxTutorialSettingsBytes = 256 * 1024;
    static constexpr size_t MaxTutorialSteps = 64;
    static constexpr size_t MaxTutorialHolesPerStep = 8;
    // A staged event's saved document (two small progress records) and the
    // event id inside it.
    static constexpr size_t MaxStagedEventStateBytes = 64 * 1024;
    static constexpr size_t MaxStagedEventIdBytes = 256;
    // The archeology event's saved text: the running event (its open cells and
    // pickaxes spent per stage) and every event finished so far, each id within
    // the id bound. A stage index beyond the stage bound is refused too, since
    // the per-stage list grows up to it.
    static constexpr size_t MaxArcheologyStateBytes = 1024 * 1024;
    static constexpr size_t MaxArcheologyIdBytes = 256;
    static constexpr size_t MaxArcheologyFinishedEvents = 4096;
    static constexpr size_t MaxArcheologyStages = 1024;
    static constexpr size_t MaxArcheologyOpenCells = 4096;
    // The in-house ad network: its built-in app configuration (an entry of a
    // few short texts per platform key), its state in the preferences (a user
    // id, a flag and a counter), and the answers of the public-IP echo and
    // IP-to-country lookups (an address; one short record of a few fields).
    // Larger input is refused and the last good value kept.
    static constexpr size_t MaxAdNetworkRuntimeConfigBytes = 256 * 1024;
    static constexpr size_t MaxAdNetworkApps = 256;
    static constexpr size_t MaxAdNetworkStateBytes = 16 * 1024;
    static constexpr size_t MaxAdNetworkLookupAnswerBytes = 4 * 1024;
    // The local network interfaces read for the public-IP lookup's environment, and
    // the addresses kept of them (a device has a handful).
    static constexpr size_t MaxNetworkInterfaces = 256;
    static constexpr size_t MaxNetworkInterfaceAddresses = 1024;
    // The remote enable switch from the ad CDN: a flag and a number.
    static constexpr size_t MaxAdNetworkRemoteConfigBytes = 4 * 1024;
    // The native-ad server's answer (one ad: a few short texts and a handful
    // of addresses) and the entries of one of its lists (one is used); a
    // creative picture, a cached picture read back and a creative video.
    static constexpr size_t MaxNativeAdAnswerBytes = 256 * 1024;
    static constexpr size_t MaxNativeAdListEntries = 64;
    static constexpr size_t MaxAdCreativeImageBytes = 16u << 20;
    static constexpr uint64_t MaxAdCreativeVideoBytes = 256ull << 20;
    // The ad exchange's bid response (a few bids, each with its VAST markup
    // of a few kilobytes), how deep it nests (the records nest four levels)
    // and the entries of one of its lists; the VAST document of one bid; the
    // advertised apps' metadata on the ad CDN (a record per app and per
    // creative, a few texts each) and its apps and creatives.
    static constexpr size_t MaxBidResponseBytes = 1024 * 1024;
    static constexpr int MaxBidResponseDepth = 32;
    static constexpr size_t MaxBidResponseListEntries = 64;
    static constexpr size_t MaxVastDocumentBytes = 512 * 1024;
    static constexpr size_t MaxAppMetadataBytes = 4 * 1024 * 1024;
    static constexpr size_t MaxAppMetadataEntries = 16 * 1024;
    // A consent value the consent platform keeps in the preferences (the
    // purpose consents hold a digit per purpose, about a dozen; the
    // additional-consent list a few hundred provider ids).
    static constexpr size_t MaxTcfValueBytes = 16 * 1024;
    // The player's name and avatar id in the save (a typed name is at most 25
    // UTF-16 units, a hundred bytes; a generated name key and an avatar id a
    // few dozen): a longer one refuses the record.
    static constexpr size_t MaxPlayerInfoTextBytes = 1024;
    // Items listed by one stage art record of an archeology art bundle.
    static constexpr size_t MaxArcheologyArtItems = 256;
    // The bot leaderboards' saved states and bots settings: bots of one board
    // (the game makes 49), entries of one list (the points table, day patterns,
    // logged places, name parts), the bytes of one text (names, ids, formats),
    // the plays of one bot's day, the days of one bot's event (events last
    // days or weeks) and the plays of its whole event. A saved state beyond them is refused; settings beyond them
    // are cut to them, so that a schedule never grows without bound.
    static constexpr size_t MaxTournamentBots = 1024;
    static constexpr size_t MaxTournamentListEntries = 1024;
    static constexpr size_t MaxTournamentTextBytes = 1024;
    static constexpr int32_t MaxBotDailyPlays = 1000;
    // Play moments of one bot's whole event (a week of busy days holds a few hundred).
    static constexpr size_t MaxBotSchedulePlays = 5000;
    static constexpr size_t MaxBotEventDays = 400;
    // The win-streak event's saved record: the event id and the streak, which
    // never passes the stage count of an event.
    static constexpr size_t MaxWinStreakEventIdBytes = 256;
    static constexpr int32_t MaxWinStreakStages = 1024;
    // The cross-promotion system's saved text and the ids and lists inside it.
    static constexpr size_t MaxCrossPromoStateBytes = 256 * 1024;
    static constexpr size_t MaxCrossPromoIdBytes = 256;
    static constexpr size_t MaxCrossPromoListEntries = 1024;
    // The cross-promotion's JSON promo list (downloaded, built in or kept in the
    // saved text, which it must fit in): its bytes, its promos, the platforms of
    // one promo and the bytes of a link or reward text.
    static constexpr size_t MaxCrossPromoConfigBytes = 128 * 1024;
    static constexpr size_t MaxCrossPromoConfigPromos = 256;
    static constexpr size_t MaxCrossPromoPlatforms = 32;
    static constexpr size_t MaxCrossPromoTextBytes = 4 * 1024;
    // The in-house ad system's ad configuration (built in, downloaded or kept
    // on the device; a few dozen creatives of a few short texts each), its
    // device state (that configuration in Base64 and an ETag) and the lists of
    // its ad history (a day's or a week's watches; the caps keep them short).
    // A larger document is refused and the configuration or record in use kept.
    static constexpr size_t MaxAdConfigBytes = 1024 * 1024;
    static constexpr size_t MaxAdConfigCreatives = 1024;
    static constexpr size_t MaxAdConfigTextBytes = 4 * 1024;
    static constexpr size_t MaxAdSystemDeviceStateBytes = 2 * MaxAdConfigBytes;
    static constexpr size_t MaxAdHistoryEntries = 100'000;
    // Bytes of one downloaded creative (an image, an icon or a short video);
    // a larger transfer is aborted and its file removed.
    static constexpr uint64_t MaxAdCreativeBytes = 256ull << 20;
    // A video file an ad plays: its bytes, its picture (a 4K frame is the
    // largest any ad ships) and its frames (ten minutes at 60 per second).
    static constexpr uint64_t MaxVideoFileBytes = 512ull << 20;
    static constexpr int MaxVideoWidth = 3840;
    static constexpr int MaxVideoHeight = 3840;
    static constexpr int64_t MaxVideoFrames = 36'000;
    // Pixels of one side of a picture from outside (a bundle's sprite, an ad
    // creative, a downloaded image), read from its header before it is decoded,
    // so that a small file that claims a huge picture never takes the memory.
    static constexpr int MaxImageSide = 8192;
    // Bytes of one image of a CDN resource pack (promotion art of a few hundred
    // kilobytes), as it downloads and before a saved one is read back.
    static constexpr uint64_t MaxResourcePackImageBytes = 16ull << 20;
    // The ad window's locale tables: one small JSON object of texts each.
    static constexpr size_t MaxAdLocaleTableBytes = 256 * 1024;
};

}  // namespace engine
