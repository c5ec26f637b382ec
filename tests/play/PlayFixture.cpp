/*
 * Builds a whole match scene for a test and drives it on the virtual clock. The constructor makes
 * the harness and resets the static state of GameplayManager, then installs seams that record game
 * over, lobby and reload calls in the fixture. StartMatch launches the scene and relies on
 * RunUntil to wait for a usable match. Because the seams capture the fixture itself, the
 * destructor clears them before the object goes.
 */
#include "PlayFixture.h"

#include "platform/core/Time.h"
#include "play/MatchRunner.h"
#include "play/MatchScene.h"

namespace Kelvane::GamePlay::testing {

std::shared_ptr<SelectionData> Config(PlayerType type, int seats, GameMode mode, bool team,
                                      PawnColor colour) {
    auto s = std::make_shared<SelectionData>(seats, colour);
    s->playerType = type;
    s->gameMode = mode;
    s->isTeam = team;
    for (PawnColor c : kAllPawnColors)
        s->selectionPlayers.emplace_back(c, "");
    return s;
}

PlayFixture::PlayFixture(std::shared_ptr<SelectionData> c, bool visuals) : config(std::move(c)) {
    harness_ = std::make_unique<engine::harness::Harness>();
    GameplayManager::seams = {};
    GameplayManager::isAgainPlay = false;
    GameplayManager::statiSelectionData = nullptr;
    GameplayManager::seams.showGameOver = [this](const GameplayManager::GameOverData& d) {
        ++gameOverShown;
        lastGameOver = d;
    };
    GameplayManager::seams.openLobby = [this] { ++lobbyOpened; };
    MatchScene::SetVisuals(visuals);
    MatchScene::Register();
    // Read after Register and wrapped, so a reload is counted and then still carried out by the
    // function already in the seam.
    const auto reload = GameplayManager::seams.reloadMatchScene;
    GameplayManager::seams.reloadMatchScene = [this, reload] {
        ++reloads;
        reload();
    };
}

PlayFixture::~PlayFixture() {
    harness_.reset();
    GameplayManager::seams = {};
    GameplayManager::statiSelectionData = nullptr;
    MatchScene::SetVisuals(true);
}

bool PlayFixture::StartMatch() {
    // The id of a manager left from an earlier match, so that one, with its seats filled, cannot
    // satisfy the wait below before the new scene has replaced it.
    const engine::ObjectId before =
        GameplayManager::Instance ? GameplayManager::Instance->Id() : engine::ObjectId{};
    if (!MatchScene::Start(config)) return false;
    return RunUntil([before] {
        GameplayManager* m = GameplayManager::Instance;
        return m && m->Id() != before && !m->allPlayers.empty();
    });
}

bool PlayFixture::RunUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    const double end = engine::Time::timeAsDouble() + timeoutSeconds;
    while (!condition()) {
        if (engine::Time::timeAsDouble() > end) return false;
        MatchRunner::Advance(*harness_, 60.0);
    }
    return true;
}

void PlayFixture::RunFor(double seconds) {
    const double end = engine::Time::timeAsDouble() + seconds;
    while (engine::Time::timeAsDouble() < end)
        MatchRunner::Advance(*harness_, end - engine::Time::timeAsDouble());
}

} // namespace Kelvane::GamePlay::testing
