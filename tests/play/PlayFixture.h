#pragma once
// A match scene in a headless harness: the board scene of a configuration, built without pictures,
// run until the seats exist (or any condition), with the seams of other rooms recorded.
//
//   PlayFixture f(Config(PlayerType::COMPUTER, 4));
//   ASSERT_TRUE(f.StartMatch());
//   GameplayManager& m = f.Manager();
#include "match/SelectionData.h"
#include "platform/testing/Harness.h"
#include "play/GameplayManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvane::GamePlay::testing {

std::shared_ptr<SelectionData> Config(PlayerType type, int seats, GameMode mode = GameMode::CLASSIC,
                                      bool team = false, PawnColor colour = PawnColor::RED);

class PlayFixture {
public:
    explicit PlayFixture(std::shared_ptr<SelectionData> config, bool visuals = false);
    ~PlayFixture();

    engine::harness::Harness& harness() { return *harness_; }
    GameplayManager& Manager() { return *GameplayManager::Instance; }
    // Loads the board scene and runs until the seats exist and the first turn is due.
    bool StartMatch();
    // Runs the virtual clock (jumping as the match runner does) until the condition or timeout.
    bool RunUntil(const std::function<bool()>& condition, double timeoutSeconds = 600);
    void RunFor(double seconds);

    std::shared_ptr<SelectionData> config;
    int gameOverShown = 0;
    GameplayManager::GameOverData lastGameOver;
    int lobbyOpened = 0, reloads = 0;

private:
    std::unique_ptr<engine::harness::Harness> harness_;
};

} // namespace Kelvane::GamePlay::testing
