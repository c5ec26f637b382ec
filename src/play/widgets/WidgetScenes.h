#pragma once
// Development scenes to look at the in-match widgets and the emoji without playing a match:
// "MatchWidgets" (battle clock, get-a-six button, opponent search, an emoji of every kind) and
// "DiceSixOffer" (the get-a-six popup).
namespace Kelvane::GamePlay {

void RegisterWidgetScenes();

} // namespace Kelvane::GamePlay
