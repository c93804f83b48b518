#include "game/context/GameLoadingCollaborators.h"

#include "config/access/VevovivOrididOdariv.h"
#include "content/loading/LoadingService.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "core/state/GameStateLogger.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowManager.h"

namespace Dozered::Context {
namespace {
Common::UI::WindowManager* Windows() {
    auto* context = HearthmereContext::TryInstance();
    return context ? context->WindowManager().get() : nullptr;
}
}  // namespace

void GameLoadingCollaborators::PrepareForSceneLoading() {
    if (auto* windows = Windows()) windows->PrepareForSceneLoading();
}

void GameLoadingCollaborators::SetScreenBlock(bool on) {
    if (auto* windows = Windows()) windows->SetScreenBlock(on);
}

void GameLoadingCollaborators::ShowNoDiskSpaceErrorWindow(Action onHide) {
    if (auto* windows = Windows()) windows->ShowWindow("NoDiskSpaceErrorWindow", std::move(onHide));
}

void GameLoadingCollaborators::ShowNoInternetConnectionErrorWindow(Action onHide) {
    Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindow(std::move(onHide));
}

void GameLoadingCollaborators::TryShowLoadingErrorWindow(const std::string& text) {
    // Hiding it takes the player back to the start scene.
    Common::UI::CommonWindowsHelper::ShowErrorWindow(Common::UI::ErrorWindowType::LoadingError, text, false, [] {
        if (auto* context = HearthmereContext::TryInstance(); context && context->LoadingService())
            context->LoadingService()->GoToStart();
    });
}

void GameLoadingCollaborators::SaveIfNeeded() {
    if (auto* state = Core::State::GameState::Instance()) state->SaveIfNeeded();
}

void GameLoadingCollaborators::ApplyDelayedSaveResult() { Core::State::GameStateLogger::ApplyDelayedSaveResult(); }

bool GameLoadingCollaborators::SavedWithoutUpload() {
    auto* state = Core::State::GameState::Instance();
    return state && state->SavedWithoutUpload();
}

void GameLoadingCollaborators::TryRefreshControllerConfigs() {
    if (auto* state = Core::State::GameState::Instance()) state->TryRefreshConfigs();
}

engine::Task<> GameLoadingCollaborators::DownloadNewestConfigs() {
    auto* context = HearthmereContext::TryInstance();
    auto configs = context ? context->ConfigsLoader() : nullptr;
    if (!configs) co_return;
    co_await configs->DownloadNewestConfigs();
}

}  // namespace Dozered::Context
