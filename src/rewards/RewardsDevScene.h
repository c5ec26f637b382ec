#pragma once
// Development scenes with the reward popups over a lobby-like backdrop, a coin balance and a button
// for each popup, on a fresh or the given data folder:
//   ludo --scene Rewards              the backdrop and the buttons
//   ludo --scene RewardsDailyBonus    the same with the daily bonus open
//   ludo --scene RewardsSpinWheel     ... with the spin wheel open
//   ludo --scene RewardsFreeCoins     ... with the free coins open
namespace Kelvane {

void RegisterRewardsDevScenes();

} // namespace Kelvane
