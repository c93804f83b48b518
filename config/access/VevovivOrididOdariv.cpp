/*
 * Stands between the game and a configuration-pack loader. GetLatest lets the running A/B tests
 * replace the variant, unloads cached objects whose values they override, and then reads through
 * the loader. DownloadNewestConfigs runs a download cycle and, when it succeeded, stores the time
 * in the preferences, where LastDownloadTimeStamp looks on first use. The A/B tests are reached
 * through a lookup called anew for each question, so they may come and go while the facade lives.
 * The current facade and the running lookup are process-wide and have no lock.
 */
#include "config/access/VevovivOrididOdariv.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "config/access/GameClock.h"
#include "config/access/GameConfigsLoader.h"
#include "engine/core/Engine.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "foundation/util/DateTime.h"
#include "foundation/util/TimeUtils.h"
#include "foundation/util/AsyncTaskUtils.h"

namespace Dozered::Core::Configs {
namespace {

using QF::Utils::Logger::Log;

VevovivOrididOdariv* g_current = nullptr;

// Function-local, so that a lookup set during static initialisation finds it.
VevovivOrididOdariv::AlterationLookup& RunningLookup() {
    static VevovivOrididOdariv::AlterationLookup lookup;
    return lookup;
}

// The running game state's A/B tests, once they answer the facade's questions.
IConfigAlteration* RunningAbTests() {
    const auto& lookup = RunningLookup();
    return lookup ? lookup() : nullptr;
}

// Takes up to maxDigits digits off the front of text. Digits are consumed even when there are too
// few, and surplus ones stay: "123" with at most 2 gives 12 and leaves "3" for the next step to
// refuse.
bool ReadNumber(std::string_view& text, int minDigits, int maxDigits, int& value) {
    int digits = 0;
    value = 0;
    while (digits < maxDigits && !text.empty() && text.front() >= '0' && text.front() <= '9') {
        value = value * 10 + (text.front() - '0');
        text.remove_prefix(1);
        ++digits;
    }
    return digits >= minDigits;
}

bool Expect(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

VevovivOrididOdariv::VevovivOrididOdariv(std::unique_ptr<IConfigsLoaderPort> loader)
    : _loader(std::move(loader)), _alterationLookup(&RunningAbTests) {
    if (!_loader) throw std::invalid_argument("VevovivOrididOdariv: no configuration loader");
    // Null when the loader is another kind of port; Teach then does nothing.
    _gamePort = dynamic_cast<GameConfigsLoaderPort*>(_loader.get());
}

// Nothing may reach a facade that is gone through Current().
VevovivOrididOdariv::~VevovivOrididOdariv() {
    if (g_current == this) g_current = nullptr;
}

VevovivOrididOdariv* VevovivOrididOdariv::Current() { return g_current; }
void VevovivOrididOdariv::SetCurrent(VevovivOrididOdariv* facade) { g_current = facade; }

void VevovivOrididOdariv::SetRunningAlterationLookup(AlterationLookup lookup) { RunningLookup() = std::move(lookup); }
bool VevovivOrididOdariv::HasRunningAlterationLookup() { return static_cast<bool>(RunningLookup()); }

void VevovivOrididOdariv::SetAlterationLookup(AlterationLookup lookup) {
    // An empty lookup brings back the default, so Alteration can call _alterationLookup without a
    // check.
    _alterationLookup = lookup ? std::move(lookup) : AlterationLookup(&RunningAbTests);
}

IConfigAlteration* VevovivOrididOdariv::Alteration() const { return _alterationLookup(); }

void VevovivOrididOdariv::Teach(const QF::Configs::ConfigKind& kind) {
    if (_gamePort) _gamePort->AddIfMissing(kind);
}

std::optional<std::string> VevovivOrididOdariv::TryReplaceConfigVariant(
    const std::string& configName, const std::optional<std::string>& variant) const {
    IConfigAlteration* alteration = Alteration();
    if (!alteration) return variant;
    return alteration->TryReplaceConfigVariant(configName, variant);
}

std::shared_ptr<QF::Configs::IConfig> VevovivOrididOdariv::GetLatest(const QF::Core::ConfigSerializer::TypeRef& type,
                                                                     std::optional<std::string> variant) {
    const std::string& name = type.ShortName();
    variant = TryReplaceConfigVariant(name, variant);
    // The loader takes plain text, so a missing variant becomes ""; the override check still sees
    // it as missing.
    const std::string fileVariant = variant.value_or("");
    // Overrides apply while the XML is read, so an object they touch is read anew.
    if (IConfigAlteration* alteration = Alteration(); alteration && alteration->CheckNeedUnload(name, variant))
        _loader->Unload(type, fileVariant);
    return _loader->GetLatest(type, fileVariant);
}

engine::Task<void> VevovivOrididOdariv::DownloadNewestConfigs() {
    if (!_loader->CanStartDownloadNewConfigs()) co_return;
    // A failed download ends this task as failed.
    auto [success, error] = co_await ::Dozered::Utils::AsyncTaskUtils::ConvertToTask(_loader->DownloadNewestConfigs());
    if (!success) std::rethrow_exception(error);
    // The cycle can also end without an exception and still have failed, so the loader is asked
    // before the time is stored.
    if (_loader->IsLatestDownloadSuccess()) SetLastDownloadTimeStamp(GameClock::Now());
}

void VevovivOrididOdariv::ForceFinishLoadProhibitionTimer() { _loader->ResetLastLoadTime(); }

void VevovivOrididOdariv::UnloadAllConfigs() {
    _loader->ClearEmbeddedConfigs();
    _loader->ClearSavedConfigs();
}

void VevovivOrididOdariv::SetConfigPreprocessor(IConfigsLoaderPort::Preprocessor hook) {
    // An empty hook is passed on as empty; wrapped in the lambda below it would count as set and
    // log a failure at each call.
    if (!hook) {
        _loader->SetConfigPreprocessor(nullptr);
        return;
    }
    _loader->SetConfigPreprocessor(
        [hook = std::move(hook)](QF::Xml::XmlNode root, const std::string& configName, const std::string& variant) {
            // Exceptions end here, so a failing rewrite doesn't stop the read. What the hook
            // changed in root before throwing stays, as it edits in place.
            try {
                return hook(root, configName, variant);
            } catch (...) {
                Log::TraceError(QF::Utils::Logger::LogTag::Utils,
                                "VevovivOrididOdariv.SetConfigPreprocessor: rewriting '" + configName + "' variant '" +
                                    variant + "' failed; the file is read without the rest of the rewrite");
                Log::TraceException(std::current_exception(), true);
                return false;
            }
        });
}

VevovivOrididOdariv::TimePoint VevovivOrididOdariv::LastDownloadTimeStamp() {
    if (!_isLoaded) {
        _isLoaded = true;
        _lastDownloadTimeStamp = TimePoint::min();
        if (engine::Engine* engine = engine::Engine::TryCurrent()) {
            const std::string text = engine->Prefs().GetString(std::string(LastConfigSuccessDownloadTimestamp));
            // TimePoint::min() stands for "no known download"; text that doesn't parse gives it
            // too.
            _lastDownloadTimeStamp = ParseInvariantText(text).value_or(TimePoint::min());
        }
    }
    return _lastDownloadTimeStamp;
}

void VevovivOrididOdariv::SetLastDownloadTimeStamp(TimePoint value) {
    _lastDownloadTimeStamp = value;
    // Keeps a later LastDownloadTimeStamp from replacing this value with the stored text, which
    // has only whole seconds.
    _isLoaded = true;
    if (engine::Engine* engine = engine::Engine::TryCurrent()) {
        engine->Prefs().SetString(std::string(LastConfigSuccessDownloadTimestamp), ToInvariantText(value));
        engine->Prefs().Save();
    }
}

std::string VevovivOrididOdariv::ToInvariantText(TimePoint time) {
    // ParseInvariantText reads this text back, so the two formats must change together.
    return QF::Utils::DateTime::FromUtc(time).ToString("G");
}

std::optional<VevovivOrididOdariv::TimePoint> VevovivOrididOdariv::ParseInvariantText(std::string_view text) {
    // The general pattern "MM/dd/yyyy HH:mm:ss"; one-digit fields and a missing
    // time of day or seconds are accepted as well.
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Month comes first: "3/7/2024" is 7 March. The year needs exactly four digits.
    if (!ReadNumber(text, 1, 2, month) || !Expect(text, '/') || !ReadNumber(text, 1, 2, day) || !Expect(text, '/') ||
        !ReadNumber(text, 4, 4, year))
        return std::nullopt;
    if (!text.empty()) {
        // Minutes and seconds need two digits: "9:05" and "9:05:07" pass, "9:5" doesn't.
        if (!Expect(text, ' ') || !ReadNumber(text, 1, 2, hour) || !Expect(text, ':') ||
            !ReadNumber(text, 2, 2, minute))
            return std::nullopt;
        if (!text.empty() && (!Expect(text, ':') || !ReadNumber(text, 2, 2, second))) return std::nullopt;
        if (!text.empty()) return std::nullopt;
    }
    // The month must be checked before it indexes DaysInMonth below.
    if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    // February has 29 here; the test below takes the 29th away outside leap years, so 02/29/2000
    // passes and 02/29/1900 doesn't.
    static constexpr int DaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > DaysInMonth[month - 1] || (month == 2 && day == 29 && !leap)) return std::nullopt;
    // The year has no range check of its own; one that FromCalendar throws on gives nullopt as
    // well.
    try {
        return QF::Utils::TimeUtils::FromCalendar(year, month, day, hour, minute, second);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace Dozered::Core::Configs
