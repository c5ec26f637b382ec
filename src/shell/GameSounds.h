#pragma once
// Every sound of the game, synthesised in code at start-up (no sound files ship with the game).
//
// Effects: "click", "dice_rattle", "pawn_step", "pawn_out", "capture", "pawn_home", "turn_chime",
// "miss", "coin_burst", "coin_collect", "wheel_tick", "popup", "game_over"; and "music", a calm
// looping bed of soft chords and a gentle melody that loops without a seam.

namespace Kelvane::Common {

// Hands the game's recipes to the engine's sound bank; call once at start-up, before a bank is built.
void RegisterGameSounds();

} // namespace Kelvane::Common
