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
    // Inflated bytes of one entry of an asset bundle (an image, a sound, a document).
    static constexpr uint64_t MaxBundleEntryBytes = 256ull << 20;
    // Bytes reserved up front for a download body from its Content-Length
    // (the body may still grow past it as it arrives).
    static constexpr uint64_t MaxDownloadReserveBytes = 64ull << 20;
    // One answer of the payment service (a payment's status is a few hundred bytes).
    static constexpr size_t MaxPaymentAnswerBytes = 64 * 1024;
    // Payments waiting in the save; the game keeps one per purchase name.
    static constexpr size_t MaxStoredPayments = 256;
};

}  // namespace engine
