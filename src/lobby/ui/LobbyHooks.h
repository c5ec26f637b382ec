#pragma once
// What the lobby's buttons open that other screens provide. Each screen (or the game's start-up)
// sets its hook while it exists; an unset hook does nothing, except the advert, which then
// answers at once that none was shown, so nothing ever waits on it.
#include <functional>
#include <string>

namespace Kelvane::Lobby {

struct LobbyHooks {
    // An interstitial advert for a placement ("GameStart", "Inventory", ...); onDone(shown).
    static inline std::function<void(const std::string& placement, std::function<void(bool)> onDone)>
        ShowInterstitialAd;
    // The settings menu, in its lobby form.
    static inline std::function<void()> OpenSettings;
    // The free-coins popup, the daily bonus and the spin wheel.
    static inline std::function<void()> OpenFreeCoins;
    static inline std::function<void()> OpenDailyBonus;
    static inline std::function<void()> OpenSpinWheel;
    // The inventory screen, and the profile screen of the local player.
    static inline std::function<void()> OpenInventory;
    static inline std::function<void()> OpenProfile;
    // The rating popup, and the store's rating page (after a rating was given).
    static inline std::function<void()> OpenRateUs;
    static inline std::function<void()> OpenStoreRating;
    // Whether the online mode can start (the connection test shows its own toast when not).
    static inline std::function<bool()> IsOnline;

    static void Interstitial(const std::string& placement, std::function<void(bool)> onDone = {}) {
        if (ShowInterstitialAd)
            ShowInterstitialAd(
                placement, onDone ? std::move(onDone) : [](bool) {});
        else if (onDone)
            onDone(false);
    }
    static void Run(const std::function<void()>& hook) {
        if (hook) hook();
    }
};

} // namespace Kelvane::Lobby
