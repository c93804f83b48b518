/*
 * Decides which messages are logged and which sink receives them. The first use that needs the
 * state runs the set-up under a mutex: settings are loaded, storage overrides applied, then a
 * filter and a sink are published through atomic pointers. Later calls read those pointers without
 * a lock, and a change publishes a new object instead of altering the old one. Messages logged by
 * the set-up itself wait in a holder and are replayed once the state is Ready.
 */
#include "foundation/logging/LogUtility.h"

#include <algorithm>
#include <atomic>
#include <bitset>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "engine/io/Resources.h"
#include "foundation/logging/CompositeTraceHandler.h"
#include "foundation/logging/EmptyTraceHandler.h"
#include "foundation/logging/EngineTraceHandler.h"
#include "foundation/logging/FileTraceHandler.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogState.h"
#include "foundation/util/ExceptionText.h"
#include "foundation/util/ProjectContextResolver.h"
#include "foundation/util/WrapperException.h"

namespace QF::Utils::Logger {
namespace {

// One published state of the active sets; never changed once published.
struct Filter {
    // The lists keep the order that ActiveTags and ActiveTypes return; the mask, bitset and hash
    // set below hold the same members for quick tests.
    std::vector<int> tags;
    std::vector<LogType> types;
    uint32_t typeMask = 0;
    std::bitset<1024> smallTags;
    std::unordered_set<int> otherTags;

    Filter(std::vector<int> tagList, std::vector<LogType> typeList) : tags(std::move(tagList)), types(std::move(typeList)) {
        // Reads the members, since the parameters have been moved from. Error (0) and Exception
        // (4) give the mask 1 + 16 = 17.
        for (LogType type : types)
            if (static_cast<uint32_t>(type) < 32) typeMask |= 1u << static_cast<uint32_t>(type);
        for (int tag : tags) {
            // The cast turns a negative tag into a large number, so it goes to the hash set along
            // with tags from 1024 up.
            if (static_cast<unsigned>(tag) < smallTags.size()) smallTags.set(static_cast<size_t>(tag));
            else otherTags.insert(tag);
        }
    }
    bool HasTag(int tag) const {
        return static_cast<unsigned>(tag) < smallTags.size() ? smallTags.test(static_cast<size_t>(tag))
                                                              : otherTags.contains(tag);
    }
    bool HasType(LogType type) const {
        // The range test comes first because shifting a 32-bit value by 32 or more is undefined.
        return static_cast<uint32_t>(type) < 32 && ((typeMask >> static_cast<uint32_t>(type)) & 1u);
    }
};

// Keeps what the set-up logs on its own thread before a sink is chosen.
class PendingTraceHandler final : public ITraceHandler {
public:
    struct Item {
        int tag;
        LogType type;
        std::string message;
        std::exception_ptr exception;
        bool important;
    };
    void Init() override {}
    void Trace(int tag, LogType type, std::string_view message) override {
        // Copies the text, because the caller's view need not last until the replay.
        items.push_back({tag, type, std::string(message), nullptr, false});
    }
    void Trace(int tag, LogType type, LogContext, std::string_view message) override { Trace(tag, type, message); }
    void TraceException(std::exception_ptr exception, bool important) override {
        // The tag 0 and the empty message are fillers: the replay recognises an exception by its
        // pointer and uses neither.
        items.push_back({0, LogType::Exception, {}, std::move(exception), important});
    }
    std::string ToString() const override { return "Pending"; }

    std::vector<Item> items;
};

enum State { Uninitialised, Initialising, Ready };

std::atomic<int> g_state{Uninitialised};
// Holds the default id, which matches no running thread, except while a set-up runs.
std::atomic<std::thread::id> g_initThread{};
std::mutex g_initMutex;
PendingTraceHandler g_pending;

// Raw pointers for lock-free reading; the lists below own the objects.
std::atomic<const Filter*> g_filter{nullptr};
std::atomic<ITraceHandler*> g_handler{nullptr};

// Owners of every published filter and sink: a logging thread may still be
// using the previous one, so they live until a reset.
std::mutex g_ownersMutex;
// Each publish adds an entry and only Reset removes them, so these lists grow with every change of
// filter or sink.
std::vector<std::unique_ptr<const Filter>> g_filters;
std::vector<std::shared_ptr<ITraceHandler>> g_handlers;

// Set-up and main-thread state.
std::mutex g_settingsMutex;
// The settings as loaded, without the storage overrides, kept so that switching file logging off
// can rebuild their sinks.
LogSettings g_settings;
std::shared_ptr<LogTagUtility> g_tagUtility;

// The program never runs inside the engine's editor.
constexpr bool IsEditor = false;

// The release store pairs with the acquire load in CurrentFilter, so a reader that sees the
// pointer also sees a completely built filter.
void PublishFilter(std::vector<int> tags, std::vector<LogType> types) {
    auto filter = std::make_unique<const Filter>(std::move(tags), std::move(types));
    std::lock_guard lock(g_ownersMutex);
    g_filter.store(filter.get(), std::memory_order_release);
    g_filters.push_back(std::move(filter));
}

// A null handler leaves no active sink; Handler() then returns the pending holder.
void PublishHandler(std::shared_ptr<ITraceHandler> handler) {
    std::lock_guard lock(g_ownersMutex);
    g_handler.store(handler.get(), std::memory_order_release);
    if (handler) g_handlers.push_back(std::move(handler));
}

const Filter* CurrentFilter() { return g_filter.load(std::memory_order_acquire); }

std::shared_ptr<ITraceHandler> SinkFromSettings(const LogSettings& settings) {
    return LogUtility::GetHandlerFrom(IsEditor ? settings.EditorHandlers : settings.BuildHandlers);
}

void ApplySettings(const LogSettings& settings) {
    {
        // The lock must end before the calls below: GetAllTags and the sink factories go through
        // TagUtility, which takes the same non-recursive mutex.
        std::lock_guard lock(g_settingsMutex);
        g_settings = settings;
    }
    std::vector<LogType> types = settings.AnyType ? LogUtility::GetAllTypes() : settings.Types;
    std::vector<int> tags = settings.AnyTag ? LogUtility::GetAllTags() : settings.Tags;
    // An override replaces the set from the settings, even where AnyTag or AnyType had expanded it
    // to everything.
    tags = LogState::LoadTags(tags);
    types = LogState::LoadTypes(types);
    // The file sink, when switched on, is the only sink.
    auto handler = LogState::LoadFileLoggingEnabled() ? LogUtility::GetHandlerByType(HandlerType::FileHandler)
                                                      : SinkFromSettings(settings);
    // Publishing comes last, after every step that loads or builds. If building the sink throws,
    // neither filter nor sink has been published and the fallback can supply both.
    PublishFilter(std::move(tags), std::move(types));
    PublishHandler(std::move(handler));
}

void Init(const LogSettings& settings) {
    if (g_handler.load()) return;
    ApplySettings(settings);
    // The sink is already published here, so if its Init throws it stays the active one.
    g_handler.load()->Init();
}

// The last resort when no settings could be applied: the default filter and
// the engine console, so that logging never has nowhere to go.
void InstallFallback() {
    // Fills in only what is absent, so a filter or sink that was published before the failure is
    // kept.
    if (!CurrentFilter()) {
        const LogSettings defaults = LogSettings::CreateDefaultSettings();
        PublishFilter(LogUtility::GetAllTags(), defaults.Types);
    }
    if (!g_handler.load())
        PublishHandler(std::make_shared<EngineTraceHandler>(LogUtility::TagUtility(),
                                                            Context::ProjectContextResolver::Logger()));
}

// Tries the loaded settings, then the defaults, then the bare console. The first exception is held
// until a sink exists and is then logged.
void TryInit() {
    if (g_handler.load()) return;
    try {
        Init(LogUtility::LoadSettings());
    } catch (...) {
        const std::exception_ptr first = std::current_exception();
        try {
            // Does nothing if the first attempt failed only in the sink's own Init, because a sink
            // is then already in place; the exception is logged through that sink.
            Init(LogSettings::CreateDefaultSettings());
            if (g_handler.load()) Log::TraceException(first, true);
        } catch (...) {
            const std::exception_ptr second = std::current_exception();
            InstallFallback();
            Log::TraceException(first, true);
            // The retry usually fails for the same reason; say it once.
            if (ExceptionText::Message(second) != ExceptionText::Message(first)) Log::TraceException(second, true);
        }
    }
}

// Must run after the state is Ready and the set-up mutex is free: IsTraceRequired calls
// EnsureInit, which would otherwise lock that mutex a second time on this thread.
void ReplayPending() {
    std::vector<PendingTraceHandler::Item> items;
    // Taking the list out first means each item is replayed once and nothing can alter the list
    // during the loop.
    items.swap(g_pending.items);
    ITraceHandler* handler = g_handler.load(std::memory_order_acquire);
    if (!handler) return;
    for (auto& item : items) {
        // Exceptions are passed on unfiltered; other items meet the filter that was not there when
        // they were logged.
        if (item.exception) handler->TraceException(item.exception, item.important);
        else if (LogUtility::IsTraceRequired(item.type, item.tag)) handler->Trace(item.tag, item.type, item.message);
    }
}

void EnsureInit() {
    if (g_state.load(std::memory_order_acquire) == Ready) return;
    // The set-up's own logging comes back here on its thread: let it through to the holder.
    if (g_initThread.load() == std::this_thread::get_id()) return;
    {
        std::lock_guard lock(g_initMutex);
        // A thread that waited for another's set-up finds it finished here and leaves the replay
        // to that thread.
        if (g_state.load() == Ready) return;
        g_initThread.store(std::this_thread::get_id());
        g_state.store(Initialising);
        try {
            TryInit();
        } catch (...) {
            // Even then the program logs somewhere.
            InstallFallback();
        }
        g_initThread.store(std::thread::id());
        g_state.store(Ready, std::memory_order_release);
    }
    ReplayPending();
}

}  // namespace

bool LogUtility::IsTraceRequired(LogType type, int tag) {
    // Covers Error (0), Assert (1) and Warning (2) without starting the set-up. Exception is 4, so
    // it goes through the filter like Log.
    if (static_cast<uint32_t>(type) < 3u) return true;
    EnsureInit();
    const Filter* filter = CurrentFilter();
    // During the set-up everything is held; the filter is applied on replay.
    if (!filter) return true;
    return filter->HasType(type) && filter->HasTag(tag);
}

// Returns a copy, so changing the result does not touch the filter. It is empty while the set-up
// has not yet published one.
std::vector<int> LogUtility::ActiveTags() {
    EnsureInit();
    const Filter* filter = CurrentFilter();
    return filter ? filter->tags : std::vector<int>{};
}

std::vector<LogType> LogUtility::ActiveTypes() {
    EnsureInit();
    const Filter* filter = CurrentFilter();
    return filter ? filter->types : std::vector<LogType>{};
}

// Runs `edit` on a copy, drops repeats while keeping the first of each (7, 100, 7 becomes 7, 100)
// and publishes the result with the current types. Reading and publishing are separate steps, so
// two threads editing at once could lose one change; keep edits on one thread.
void LogUtility::EditActiveTags(const std::function<void(std::vector<int>&)>& edit) {
    std::vector<int> tags = ActiveTags();
    edit(tags);
    std::vector<int> unique;
    for (int tag : tags)
        if (std::find(unique.begin(), unique.end(), tag) == unique.end()) unique.push_back(tag);
    PublishFilter(std::move(unique), ActiveTypes());
}

void LogUtility::EditActiveTypes(const std::function<void(std::vector<LogType>&)>& edit) {
    std::vector<LogType> types = ActiveTypes();
    edit(types);
    std::vector<LogType> unique;
    for (LogType type : types)
        if (std::find(unique.begin(), unique.end(), type) == unique.end()) unique.push_back(type);
    PublishFilter(ActiveTags(), std::move(unique));
}

void LogUtility::SetActiveTags(const std::vector<int>& tags) {
    EditActiveTags([&](std::vector<int>& active) { active = tags; });
    // Reads the set back so that the stored text has the repeats removed too.
    LogState::SaveTags(ActiveTags());
}

void LogUtility::SetActiveTypes(const std::vector<LogType>& types) {
    EditActiveTypes([&](std::vector<LogType>& active) { active = types; });
    LogState::SaveTypes(ActiveTypes());
}

// Answers false while no filter exists, whereas IsTraceRequired lets everything through at that
// point.
bool LogUtility::IsTagRequired(int tag) {
    EnsureInit();
    const Filter* filter = CurrentFilter();
    return filter && filter->HasTag(tag);
}

bool LogUtility::IsTypeRequired(LogType type) {
    EnsureInit();
    const Filter* filter = CurrentFilter();
    return filter && filter->HasType(type);
}

bool LogUtility::OverrideFileLoggingEnabled() {
    EnsureInit();
    // Reports the stored switch, not the sink in use; the two can differ after ReplaceHandler.
    return LogState::LoadFileLoggingEnabled();
}

void LogUtility::SetOverrideFileLoggingEnabled(bool enabled) {
    // The set-up must have run first: it fills g_settings, and an empty record would lead to a
    // sink that drops everything when file logging is switched off.
    EnsureInit();
    LogState::SaveFileLoggingEnabled(enabled);
    std::shared_ptr<ITraceHandler> handler;
    if (enabled) {
        // Applies the stored overrides again on top of the active sets. Switching off leaves the
        // filter as it is and changes only the sink.
        PublishFilter(LogState::LoadTags(ActiveTags()), LogState::LoadTypes(ActiveTypes()));
        handler = GetHandlerByType(HandlerType::FileHandler);
    } else {
        LogSettings settings;
        {
            std::lock_guard lock(g_settingsMutex);
            // Copied so that the lock is released before SinkFromSettings, which needs the same
            // mutex through TagUtility.
            settings = g_settings;
        }
        handler = SinkFromSettings(settings);
    }
    // The previous sink stays owned: a file sink's keeper goes on flushing it.
    PublishHandler(handler);
    handler->Init();
}

// Creates the registry on first request. It locks g_settingsMutex, so no caller may hold that
// mutex.
std::shared_ptr<LogTagUtility> LogUtility::TagUtility() {
    std::lock_guard lock(g_settingsMutex);
    if (!g_tagUtility) g_tagUtility = std::make_shared<LogTagUtility>();
    return g_tagUtility;
}

// The reference stays valid after the sink is replaced, because the owner list keeps it, but not
// after Reset.
ITraceHandler& LogUtility::Handler() {
    EnsureInit();
    ITraceHandler* handler = g_handler.load(std::memory_order_acquire);
    return handler ? *handler : g_pending;
}

std::shared_ptr<ITraceHandler> LogUtility::ActiveHandler() {
    EnsureInit();
    std::lock_guard lock(g_ownersMutex);
    // The published pointer is raw, so its shared owner is looked up in the list. The result is
    // null when no sink is published.
    ITraceHandler* handler = g_handler.load();
    for (const auto& owned : g_handlers)
        if (owned.get() == handler) return owned;
    return nullptr;
}

std::shared_ptr<ITraceHandler> LogUtility::ReplaceHandler(std::shared_ptr<ITraceHandler> handler) {
    auto previous = ActiveHandler();
    PublishHandler(std::move(handler));
    return previous;
}

std::vector<int> LogUtility::GetAllTags() { return TagUtility()->IntKeys(); }

// A hand-written list in value order: a new LogType has to be added here to count when AnyType is
// set.
std::vector<LogType> LogUtility::GetAllTypes() {
    return {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception};
}

// A missing resource gives the defaults silently; one that cannot be read as settings also logs a
// warning. During the set-up that warning goes to the holder and appears on replay.
LogSettings LogUtility::LoadSettings() {
    auto text = engine::Resources::LoadText("LogSettings");
    if (!text) return LogSettings::CreateDefaultSettings();
    if (auto settings = LogSettings::FromJson(*text)) return *settings;
    Log::TraceWarning(LogTag::Utils, "LogUtility.LoadSettings: the resource LogSettings is no log settings record; "
                                     "the default settings apply.");
    return LogSettings::CreateDefaultSettings();
}

// Never returns null, which Init relies on when it calls the published sink. No types give a sink
// object that stands for none, one type gives its sink directly, and several are wrapped together
// in list order.
std::shared_ptr<ITraceHandler> LogUtility::GetHandlerFrom(const std::vector<HandlerType>& types) {
    if (types.empty()) return std::make_shared<EmptyTraceHandler>();
    if (types.size() == 1) return GetHandlerByType(types.front());
    std::vector<std::shared_ptr<ITraceHandler>> handlers;
    for (HandlerType type : types) handlers.push_back(GetHandlerByType(type));
    return std::make_shared<CompositeTraceHandler>(std::move(handlers));
}

std::shared_ptr<ITraceHandler> LogUtility::GetHandlerByType(HandlerType type) {
    // The version is required for every type, although only the file sink uses it. During the
    // set-up the exception leads TryInit to its console fallback.
    const auto version = Context::ProjectContextResolver::Version();
    if (!version)
        throw Exceptions::WrapperException("LogUtility: the project context has no client version; "
                                           "the log sinks can't be built.");
    switch (type) {
        case HandlerType::EngineHandler:
            return std::make_shared<EngineTraceHandler>(TagUtility(), Context::ProjectContextResolver::Logger());
        case HandlerType::FileHandler:
            return std::make_shared<FileTraceHandler>(TagUtility(), version->ClientVerString());
        default: return std::make_shared<EmptyTraceHandler>();
    }
}

// Waits for a set-up running on another thread and must not be called from within one. No other
// thread may be logging, since filters and sinks still in use would be destroyed. The device
// storage is untouched, so the next set-up applies the same overrides.
void LogUtility::Reset() {
    std::lock_guard init(g_initMutex);
    g_state.store(Uninitialised);
    g_pending.items.clear();
    {
        std::lock_guard lock(g_ownersMutex);
        // The pointers are cleared before their owners, so that none is left pointing at a
        // destroyed object.
        g_filter.store(nullptr);
        g_handler.store(nullptr);
        g_filters.clear();
        g_handlers.clear();
    }
    std::lock_guard lock(g_settingsMutex);
    g_settings = LogSettings();
    g_tagUtility.reset();
}

}  // namespace QF::Utils::Logger
