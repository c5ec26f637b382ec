#pragma once
// How every reward pays: the coins go to the balance through the player roster at once, then fly
// from the reward's picture to the coin widget, and the widget counts up to the new balance when the
// last coin lands.
//
// The screen that shows the balance names its widget and its coin fly; a screen with a coin award of
// its own (the lobby's) installs it with SetAward, and every reward popup then pays through it.
#include "economy/CurrencyType.h"
#include "platform/core/Object.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace Kelvane {

class CoinSpawnSystem;
class CurrencyUI;

class RewardCoinAward {
public:
    using Award = std::function<void(CurrencyType currencyType, int amount, engine::GameObject* target)>;

    // Pays `amount` coins with the coins flying from `target` (the reward's picture; may be null).
    static void AddCurrency(CurrencyType currencyType, int amount, engine::GameObject* target);

    // Replaces the standard award below (an empty function restores it).
    static void SetAward(Award award);
    // Where the standard award lands and what it flies with; either may be missing (the coins are
    // then paid with no flight, and the widget, if any, counts up at once).
    static void SetCoinWidget(CurrencyUI* widget);
    static void SetCoinFly(CoinSpawnSystem* coinFly);

    // The standard award: roster, coin fly, count-up over 0.3 s.
    static void StandardAward(CurrencyType currencyType, int amount, engine::GameObject* target);
};

} // namespace Kelvane
