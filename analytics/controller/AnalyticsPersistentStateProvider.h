#pragma once

#include <memory>

#include "analytics/client/AnalyticsLog.h"
#include "analytics/client/DefaultPersistentStateProvider.h"
#include "analytics/client/IAnalyticsEvent.h"
#include "analytics/controller/AnalyticsController.h"

namespace Dozered::Analytics {

class GameAnalytics;

// "analytics_user_id_changed": the analytics identity of the save document
// replaced the one of the local file.
class AnalyticsUserIdChanged : public QF::Analytics::BasicAnalyticsEvent {
public:
    explicit AnalyticsUserIdChanged(const std::string& previousUserId);
};

// Keeps the client's stored state both in its file and in the save document;
// the copy in the save document wins, so the analytics identity travels with
// the saved game.
class AnalyticsPersistentStateProvider : public QF::Analytics::IPersistentStateProvider {
public:
    AnalyticsPersistentStateProvider(QF::Init::LogFormatCallback logFormat, QF::Init::LogExceptionCallback logException,
                                     std::shared_ptr<Core::Controller::State::AnalyticsControllerState> state,
                                     GameAnalytics& gameAnalytics);

    std::unique_ptr<QF::Analytics::CustomAnalyticsPersistentState> Load(const std::filesystem::path& path) override;
    bool Save(const std::filesystem::path& path, const QF::Analytics::CustomAnalyticsPersistentState& state) override;

private:
    QF::Analytics::AnalyticsLog _log;
    QF::Analytics::DefaultPersistentStateProvider _defaultProvider;
    std::shared_ptr<Core::Controller::State::AnalyticsControllerState> _state;
    GameAnalytics& _gameAnalytics;
};

}  // namespace Dozered::Analytics
