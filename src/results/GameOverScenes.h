#pragma once
// Development scenes that show the game-over screen with made-up rankings, to look at its layout
// and animations without playing a match: "GameOver" (an online four-seat match with prizes) and
// "GameOverTeams" (a six-seat team battle).
namespace Kelvane::GamePlay {

void RegisterGameOverScenes();

} // namespace Kelvane::GamePlay
