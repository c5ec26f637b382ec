#pragma once
// The player roster: the one service through which the game reads and changes the local player.
// It builds every seat's identity, relays coin changes to the player document and announces them,
// builds the profile view, and relays the profile screen's and the inventory model's events to
// the player store. It holds no player data of its own: every read goes to the store's current
// record and every change is saved there at once.
#include "economy/CurrencyData.h"
#include "economy/InventorySaveData.h"
#include "lobby/EntityFeeData.h"
#include "lobby/PlayerInfo.h"
#include "lobby/PlayerNameData.h"
#include "match/GameplayInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "profile/IPlayerProfileMenu.h"
#include "profile/Player.h"
#include "profile/ProfileViewInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelvane {

class PlayerDataManager : public engine::Service<PlayerDataManager> {
public:
    using InventoryType = InventorySystem::InventoryType;
    using PurchaseType = InventorySystem::PurchaseType;
    using AvatarType = InventorySystem::AvatarType;

    // Hooks the app shell binds. A rewarded advert for a placement, answering whether it was
    // watched to the end; unbound, the item requests go to the shell's advert front
    // (Ads::AdsSystem::Instance), and without one the answer is false (nothing is granted). The inventory
    // analytics event (type, id, state, count); unbound, it is dropped.
    using RewardedAdRequest =
        std::function<void(const std::string& placement, std::function<void(bool)> onDone)>;
    using InventoryLogEventHook = std::function<void(InventoryType, const std::string&, PurchaseType, int)>;
    static inline RewardedAdRequest ShowRewardedAd;
    static inline InventoryLogEventHook AnalyticsInventoryLogEvent;
    static constexpr const char* kInventoryPurchasePlacement = "InventoryPurchase";

    PlayerNameData playerNameData;                 // the name lists (read from the content file when created)
    InventorySystem::InventorySaveData remoteData; // price overrides; empty unless filled

    engine::Event<> OnProfileUpdate;                     // the player's visible data changed
    engine::Event<const CurrencyData&> OnCurrencyUpdate; // the player record's balances, after saving

    // Seats.
    std::vector<PlayerInfo> GetPlayerInfos(int playerCount, PlayerType playerType) const;
    PlayerInfo GetRealPlayerInfo() const;
    PlayerInfo GetPlayerInfo(int index) const;
    std::string GetRandomAvatarId(AvatarType avatarType) const;

    // Coins: the only way the game changes a balance. Without a current player nothing happens
    // (logged). A balance is held at Profile::Player::kMaxCoins.
    int GetCurrency(CurrencyType type) const;
    void AddCurrency(CurrencyType type, int amount);
    void SubCurrency(CurrencyType type, int amount);
    // Buys a priced item: when the balance covers `price`, takes it, runs `grant` (which owns the
    // item in the shared saved inventory) and saves the player document once with both, then
    // announces the new balance. False, with the balance as it was, when it is short or the save
    // failed. The inventory controller reaches this through InventoryController::ChargeForItem.
    bool PayForItem(CurrencyType type, int price, const std::function<void()>& grant);
    EntityFeeData GetEntityFeeData() const;

    // Profile.
    std::shared_ptr<Profile::Player> GetPlayer(const std::string& playerId) const; // the id is not consulted
    Profile::ProfileViewInfo GetProfileViewInfo(const std::shared_ptr<Profile::Player>& player) const;
    Profile::ProfileViewInfo GetProfileViewInfo(const std::string& playerId) const;
    void PlayerProfileView(const std::string& playerId, bool isShow);
    // Records a match report in the statistics and saves the player.
    void GameInfoUpdate(const GameplayInfo& gameplayInfo);

    // Relays.
    void OnItemSelected(InventoryType type, const std::string& itemId);
    void OnNamePlayerChanged(const std::string& name);
    void OnInventoryChanged(std::shared_ptr<InventorySystem::InventorySaveData> data);
    void OnInventoryItemPurchase(PurchaseType purchaseType, std::function<void(bool)> onSuccess);
    void OnInventoryLogEvent(InventoryType inventoryType, const std::string& itemId,
                             PurchaseType purchaseType, int count);
    // Loads the player's saved inventory into the inventory model (the lobby calls this at each
    // start): the saved inventory, or the catalogue's defaults when it is empty, brought up to
    // date with the catalogue, with the price overrides applied, stored and saved.
    void LoadInventory();

    // Subscribes the relays to a profile screen (ended when either side is destroyed).
    void BindProfileMenu(Profile::IPlayerProfileMenu& menu);
    // Subscribes the relays to the inventory model; done on Start, and again by LoadInventory
    // when the model came later.
    void BindInventory();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::SubscriptionBag profileMenuLinks_;
    engine::SubscriptionBag inventoryLinks_;
    engine::ObjectId boundInventory_;
};

} // namespace Kelvane
