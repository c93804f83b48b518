#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/access/IConfigAlteration.h"
#include "config/access/IConfigsLoaderPort.h"
#include "config/mapper/TypeRef.h"
#include "config/packs/ConfigKind.h"
#include "engine/async/Task.h"

namespace QF::Configs {
template <typename T>
class ConfigsLoader;
}

namespace Dozered::Core::Common {
enum class ConfigPack : std::int32_t;
}

namespace Dozered::Core::Configs {

template <typename Loader>
class ConfigsLoaderPortOf;

// The game's one way to its configuration objects: a facade over the
// configuration-pack loader that lets the running A/B tests swap variants and
// rewrite values, and that records when the packs were last downloaded.
class VevovivOrididOdariv {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // Finds the running A/B tests; asked on every call, so a rebuilt game state's are used.
    using AlterationLookup = std::function<IConfigAlteration*()>;

    static constexpr std::string_view LastConfigSuccessDownloadTimestamp = "LastConfigSuccessDownloadTimestamp";

    explicit VevovivOrididOdariv(std::unique_ptr<IConfigsLoaderPort> loader);
    ~VevovivOrididOdariv();
    VevovivOrididOdariv(const VevovivOrididOdariv&) = delete;
    VevovivOrididOdariv& operator=(const VevovivOrididOdariv&) = delete;

    // The application context's facade, which it registers here when it builds
    // it (and tests may); nullptr before.
    static VevovivOrididOdariv* Current();
    static void SetCurrent(VevovivOrididOdariv* facade);

    // The newest object of T for the variant (none: the default variant), or nullptr.
    // (The type reaches the loader as its ConfigKind, so that a reader
    // compiles none of the loader.)
    template <typename T>
    std::shared_ptr<T> GetLatest(std::optional<std::string> variant = std::nullopt) {
        const QF::Configs::ConfigKind kind = QF::Configs::ConfigKind::Of<T>();
        if (_gamePort) Teach(kind);
        return std::dynamic_pointer_cast<T>(GetLatest(kind.Type, std::move(variant)));
    }
    std::shared_ptr<QF::Configs::IConfig> GetLatest(const QF::Core::ConfigSerializer::TypeRef& type,
                                                    std::optional<std::string> variant);

    std::optional<std::string> TryReplaceConfigVariant(const std::string& configName,
                                                       const std::optional<std::string>& variant) const;
    // Completes at once when no download may start now.
    engine::Task<void> DownloadNewestConfigs();
    void ForceFinishLoadProhibitionTimer();
    // Drops every cached object; the saved files stay.
    void UnloadAllConfigs();
    // Nothing removes the hook. A hook that throws is logged and the file is
    // read as it stands, so a bad rewrite never costs a valid saved file.
    void SetConfigPreprocessor(IConfigsLoaderPort::Preprocessor hook);

    // Game time of the last successful download; the earliest time when never.
    TimePoint LastDownloadTimeStamp();
    void SetLastDownloadTimeStamp(TimePoint value);

    // Tests and the application: where the running A/B tests are found; none
    // gives the lookup every facade starts with.
    void SetAlterationLookup(AlterationLookup lookup);
    // The lookup every facade starts with: the running game state's A/B tests,
    // set by them, as this layer knows nothing of the game state.
    static void SetRunningAlterationLookup(AlterationLookup lookup);
    static bool HasRunningAlterationLookup();

    // Invariant text "MM/dd/yyyy HH:mm:ss" of a UTC time, and back; nullopt when it does not parse.
    static std::string ToInvariantText(TimePoint time);
    static std::optional<TimePoint> ParseInvariantText(std::string_view text);

private:
    using GamePort = ConfigsLoaderPortOf<QF::Configs::ConfigsLoader<Core::Common::ConfigPack>>;

    IConfigAlteration* Alteration() const;
    // The game's loader learns each type read.
    void Teach(const QF::Configs::ConfigKind& kind);

    std::unique_ptr<IConfigsLoaderPort> _loader;
    // The same port when it is the game's loader.
    GamePort* _gamePort = nullptr;
    AlterationLookup _alterationLookup;
    TimePoint _lastDownloadTimeStamp = TimePoint::min();
    bool _isLoaded = false;
};

}  // namespace Dozered::Core::Configs
