/*
 * Sits between the player repository, the inventory model and the profile menu, and passes changes
 * from one to the others. Most methods fetch the current player afresh, change that shared record,
 * have the repository save it and then raise OnCurrencyUpdate or OnProfileUpdate, so listeners
 * read the new state. The inventory and menu events arrive through two subscription bags, filled
 * by BindInventory and BindProfileMenu. LoadInventory needs the repository's player to be set
 * before it is called.
 */
#include "lobby/PlayerDataManager.h"

#include "economy/FieldReader.h"
#include "economy/InventoryController.h"
#include "economy/InventoryManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "profile/PlayerRepository.h"
#include "shell/AdsSystem.h"

#include <algorithm>
#include <cstdint>

namespace Kelvane {

namespace {

using InventorySystem::InventoryManager;
using Kelvane::PlayerProfile::PlayerRepository;

// Null covers both a missing repository and a repository without a player, so callers need one
// test. A non-null result also proves that PlayerRepository::Instance exists, which later lines
// rely on when they use it unchecked.
std::shared_ptr<Profile::Player> CurrentPlayer() {
    PlayerRepository* repository = PlayerRepository::Instance;
    return repository ? repository->player : nullptr;
}

// Saves the balance just changed. When the save fails the balance shown stays the one in memory,
// the player is told that progress is not saved, and the store keeps trying until it is.
void SaveBalance(CurrencyType type) {
    PlayerRepository* repository = PlayerRepository::Instance;
    if (repository && repository->UpdatePlayerData()) return;
    const int amount = repository && repository->player ? repository->player->currency.GetAmount(type) : 0;
    engine::Log::Warn("roster: the {} balance of {} is not saved yet; saving is retried",
                      CurrencyTypeName(type), amount);
}

// Callers add or subtract in 64 bits and narrow only here, after the clamp, so a sum beyond the
// int range can't wrap round to the other sign. The lower limit is minus kMaxCoins, not zero: a
// balance may be negative.
int HeldBalance(std::int64_t amount) {
    return static_cast<int>(
        std::clamp<std::int64_t>(amount, -Profile::Player::kMaxCoins, Profile::Player::kMaxCoins));
}

} // namespace

void PlayerDataManager::Awake() {
    playerNameData.LoadFile();
}

void PlayerDataManager::Start() {
    BindInventory();
    // Binds only a menu that already exists; one that appears later needs its own call to
    // BindProfileMenu.
    if (Profile::IPlayerProfileMenu* menu = Profile::IPlayerProfileMenu::Instance) BindProfileMenu(*menu);
}

void PlayerDataManager::OnDestroy() {
    profileMenuLinks_.Clear();
    inventoryLinks_.Clear();
    // ChargeForItem is static and outlives this object. It is reset only by the instance in
    // charge, so destroying a second roster leaves the live one's hook in place.
    if (Instance == this) InventorySystem::InventoryController::ChargeForItem = nullptr;
}

void PlayerDataManager::BindProfileMenu(Profile::IPlayerProfileMenu& menu) {
    // Dropping the old links first means that binding again replaces the subscriptions; otherwise
    // one selection would be handled twice.
    profileMenuLinks_.Clear();
    profileMenuLinks_ += menu.OnItemSelected.Subscribe(
        [this](InventoryType type, std::string itemId) { OnItemSelected(type, itemId); });
    profileMenuLinks_ +=
        menu.OnNameChanged.Subscribe([this](std::string name) { OnNamePlayerChanged(name); });
}

void PlayerDataManager::BindInventory() {
    InventoryManager* inventory = InventoryManager::Instance;
    // The remembered id makes repeated calls harmless: the same model is not subscribed twice,
    // while a new model with another id replaces the old links.
    if (!inventory || inventory->Id() == boundInventory_) return;
    inventoryLinks_.Clear();
    boundInventory_ = inventory->Id();
    // The hook holds a Ref instead of `this`, because it can be called after the roster is gone.
    // It then answers false and nothing is charged.
    engine::Ref<PlayerDataManager> self(this);
    InventorySystem::InventoryController::ChargeForItem = [self](CurrencyType type, int price,
                                                                 const std::function<void()>& grant) {
        PlayerDataManager* roster = self.Get();
        return roster && roster->PayForItem(type, price, grant);
    };
    inventoryLinks_ += inventory->OnInventoryChanged.Subscribe(
        [this](std::shared_ptr<InventorySystem::InventorySaveData> data) {
            OnInventoryChanged(std::move(data));
        });
    inventoryLinks_ +=
        inventory->OnItemPurchase.Subscribe([this](PurchaseType type, std::function<void(bool)> onSuccess) {
            OnInventoryItemPurchase(type, std::move(onSuccess));
        });
    inventoryLinks_ += inventory->OnLogEvent.Subscribe(
        [this](InventoryType type, std::string itemId, PurchaseType purchaseType, int count) {
            OnInventoryLogEvent(type, itemId, purchaseType, count);
        });
}

// ---------------------------------------------------------------------------------------------
// Seats

std::vector<PlayerInfo> PlayerDataManager::GetPlayerInfos(int playerCount, PlayerType playerType) const {
    std::vector<PlayerInfo> infos{GetRealPlayerInfo()};
    const int others = std::max(0, playerCount - 1);
    if (playerType == PlayerType::ONLINE) {
        // At least one opponent is male.
        const int females = others > 0 ? engine::Random::Range(0, others) : 0;
        const int males = others - females;
        auto addOpponents = [&](bool isMale, int count, AvatarType avatarType) {
            for (const std::string& name : playerNameData.GetNames(isMale, count)) {
                // The avatar found for index -1 is replaced on the next line by one that matches
                // the name's gender; the other item ids are kept. Each avatar is drawn
                // independently, so two opponents can have the same one.
                PlayerInfo info = GetPlayerInfo(-1);
                info.avatarId = GetRandomAvatarId(avatarType);
                info.playerName = name;
                infos.push_back(std::move(info));
            }
        };
        addOpponents(true, males, AvatarType::Male);
        addOpponents(false, females, AvatarType::Female);
    } else if (playerType == PlayerType::PVP || playerType == PlayerType::COMPUTER) {
        // These seats take the items at index 0 and keep an empty name. For any other player type
        // the result holds just the human's seat.
        for (int i = 0; i < others; ++i)
            infos.push_back(GetPlayerInfo(0));
    }
    return infos;
}

// The player id is filled in even without a current player; the name and item ids then stay empty.
// A type with no equipped record also gives an empty id.
PlayerInfo PlayerDataManager::GetRealPlayerInfo() const {
    PlayerInfo info;
    info.playerId = PlayerRepository::PlayerId();
    std::shared_ptr<Profile::Player> player = CurrentPlayer();
    if (!player) return info;
    info.playerName = player->name;
    if (const auto& inventory = player->playerInventory) {
        auto worn = [&](InventoryType type) {
            const InventorySystem::ItemInfo* record =
                inventory->GetCurrentInventoryItem(type, PurchaseType::EQUIPPED);
            return record ? record->itemId : std::string();
        };
        info.avatarId = worn(InventoryType::AVATAR);
        info.frameId = worn(InventoryType::FRAME);
        info.pawnId = worn(InventoryType::PAWN);
        info.diceId = worn(InventoryType::DICE);
        info.boardId = worn(InventoryType::BOARD);
    }
    return info;
}

PlayerInfo PlayerDataManager::GetPlayerInfo(int index) const {
    PlayerInfo info;
    info.playerId = PlayerInfo::kBotPlayerId;
    if (InventoryManager* inventory = InventoryManager::Instance) {
        info.avatarId = inventory->GetItemId(InventoryType::AVATAR, index);
        info.frameId = inventory->GetItemId(InventoryType::FRAME, index);
        info.pawnId = inventory->GetItemId(InventoryType::PAWN, index);
        info.diceId = inventory->GetItemId(InventoryType::DICE, index);
        info.boardId = inventory->GetItemId(InventoryType::BOARD, index);
    }
    return info;
}

// Collects the ids of the avatars of the wanted type and picks one by index. Catalogue entries
// that aren't AvatarItemData are passed over by the cast. The result is empty when there is no
// inventory or no match, so Range is never asked for an empty span.
std::string PlayerDataManager::GetRandomAvatarId(AvatarType avatarType) const {
    InventoryManager* inventory = InventoryManager::Instance;
    if (!inventory) return {};
    std::vector<std::string> ids;
    for (const auto& item : inventory->GetItemDataList(InventoryType::AVATAR))
        if (auto* avatar = dynamic_cast<const InventorySystem::AvatarItemData*>(item.get());
            avatar && avatar->avatarType == avatarType)
            ids.push_back(avatar->itemId());
    if (ids.empty()) return {};
    return ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}

// ---------------------------------------------------------------------------------------------
// Coins

int PlayerDataManager::GetCurrency(CurrencyType type) const {
    std::shared_ptr<Profile::Player> player = CurrentPlayer();
    return player ? player->currency.GetAmount(type) : 0;
}

void PlayerDataManager::AddCurrency(CurrencyType type, int amount) {
    std::shared_ptr<Profile::Player> player = CurrentPlayer();
    if (!player) {
        engine::Log::Warn("roster: {} {} not added: there is no current player", amount,
                          CurrencyTypeName(type));
        return;
    }
    // The cast comes before the addition so that the sum itself is done in 64 bits. Casting the
    // result would be too late.
    player->currency.SetAmount(
        type, HeldBalance(static_cast<std::int64_t>(player->currency.GetAmount(type)) + amount));
    SaveBalance(type);
    OnCurrencyUpdate.Invoke(player->currency);
}

void PlayerDataManager::SubCurrency(CurrencyType type, int amount) {
    std::shared_ptr<Profile::Player> player = CurrentPlayer();
    if (!player) {
        engine::Log::Warn("roster: {} {} not taken: there is no current player", amount,
                          CurrencyTypeName(type));
        return;
    }
    // An existing line may go below zero: 300 less 500 is stored as -200. PayForItem is the path
    // that checks the balance first. A currency without a line is left to SubAmount, so no debt is
    // recorded for it.
    if (player->currency.GetCurrencyInfo(type))
        player->currency.SetAmount(
            type, HeldBalance(static_cast<std::int64_t>(player->currency.GetAmount(type)) - amount));
    else
        player->currency.SubAmount(type, amount); // no line yet: a line with 0
    SaveBalance(type);
    OnCurrencyUpdate.Invoke(player->currency);
}

// The order matters: check, copy, charge, grant, save. `grant` must change the saved inventory
// before UpdatePlayerData runs, or the write would hold the lower balance without the item. With
// 1200 coins and a price of 500, 700 is saved; if the save fails, the copy brings back 1200 and no
// event is raised.
bool PlayerDataManager::PayForItem(CurrencyType type, int price, const std::function<void()>& grant) {
    std::shared_ptr<Profile::Player> player = CurrentPlayer();
    if (!player) {
        engine::Log::Warn("roster: nothing bought: there is no current player");
        return false;
    }
    // A negative price counts as free; subtracting it would otherwise raise the balance.
    price = std::max(price, 0);
    const int balance = player->currency.GetAmount(type);
    if (balance < price) return false;
    // A full copy, not a reference, so that it still holds the old amounts after SetAmount.
    const CurrencyData before = player->currency;
    player->currency.SetAmount(type, balance - price);
    if (grant) grant();
    // One write carries the lower balance and the item together.
    if (!PlayerRepository::Instance->UpdatePlayerData()) {
        engine::Log::Warn("roster: the purchase could not be saved; the {} {} were not taken", price,
                          CurrencyTypeName(type));
        player->currency = before;
        return false;
    }
    OnCurrencyUpdate.Invoke(player->currency);
    OnProfileUpdate.Invoke();
    return true;
}

EntityFeeData PlayerDataManager::GetEntityFeeData() const {
    EntityFeeData data;
    data.entityFees.assign(std::begin(EntityFeeData::kFeeSteps), std::end(EntityFeeData::kFeeSteps));
    // Without a current player this is 0, so IsEnoughCoins is false for each of the steps.
    data.currentAmount = GetCurrency(CurrencyType::COIN);
    return data;
}

// ---------------------------------------------------------------------------------------------
// Profile

std::shared_ptr<Profile::Player> PlayerDataManager::GetPlayer(const std::string&) const {
    return CurrentPlayer();
}

// Combines two sources: name and balances come from the player record, while the pictures come
// from the items selected in the inventory model. A missing model or selection leaves its picture
// unset.
Profile::ProfileViewInfo
PlayerDataManager::GetProfileViewInfo(const std::shared_ptr<Profile::Player>& player) const {
    Profile::ProfileViewInfo view;
    if (!player) return view;
    view.playerName = player->name;
    if (InventoryManager* inventory = InventoryManager::Instance) {
        if (auto avatar = inventory->GetSelectedItem(InventoryType::AVATAR))
            view.playerPhoto = avatar->preview;
        if (auto frame = inventory->GetSelectedItem(InventoryType::FRAME)) view.photoFrame = frame->preview;
    }
    view.currencyInfos = player->currency.currencyInfos;
    return view;
}

Profile::ProfileViewInfo PlayerDataManager::GetProfileViewInfo(const std::string& playerId) const {
    return GetProfileViewInfo(GetPlayer(playerId));
}

void PlayerDataManager::PlayerProfileView(const std::string& playerId, bool isShow) {
    Profile::IPlayerProfileMenu* menu = Profile::IPlayerProfileMenu::Instance;
    std::shared_ptr<Profile::Player> player = GetPlayer(playerId);
    if (!menu || !player) return;
    // Setup runs even when isShow is false, which lets the relays refresh the menu's contents
    // without opening it.
    menu->Setup(GetProfileViewInfo(player), player->gameplayInfo.Data());
    if (isShow) menu->Show();
}

void PlayerDataManager::GameInfoUpdate(const GameplayInfo& gameplayInfo) {
    std::shared_ptr<Profile::Player> player = CurrentPlayer();
    if (!player) {
        engine::Log::Warn("roster: match report not counted: there is no current player");
        return;
    }
    // The record is saved only when the statistics accept the report; a rejected one causes no
    // write.
    if (player->gameplayInfo.GameInfoUpdate(gameplayInfo))
        PlayerRepository::Instance->UpdatePlayerData(player);
}

// ---------------------------------------------------------------------------------------------
// Relays

void PlayerDataManager::OnItemSelected(InventoryType type, const std::string& itemId) {
    // The item is changed first, so that the profile view built next already shows the new
    // selection.
    if (InventoryManager* inventory = InventoryManager::Instance) inventory->ItemUpgrade(type, itemId);
    PlayerProfileView("", false);
    OnProfileUpdate.Invoke();
}

void PlayerDataManager::OnNamePlayerChanged(const std::string& typed) {
    std::shared_ptr<Profile::Player> player = CurrentPlayer();
    if (typed.empty() || !player) return;
    const std::string name = RepairUtf8(typed);
    if (name != typed) engine::Log::Warn("roster: the new name held invalid UTF-8; stored as \"{}\"", name);
    // The comparison uses the repaired text, because that is what is stored. Input that differs
    // from the current name only by its invalid bytes causes no save and no event.
    if (name == player->name) return;
    player->name = name;
    PlayerRepository::Instance->UpdatePlayerData(player);
    PlayerProfileView("", false);
    OnProfileUpdate.Invoke();
}

void PlayerDataManager::OnInventoryChanged(std::shared_ptr<InventorySystem::InventorySaveData> data) {
    PlayerRepository* repository = PlayerRepository::Instance;
    if (!repository) return;
    repository->InventoryUpdate(std::move(data));
    OnProfileUpdate.Invoke();
}

void PlayerDataManager::OnInventoryItemPurchase(PurchaseType purchaseType,
                                                std::function<void(bool)> onSuccess) {
    // Only adverts need an answer from outside. Other purchase types are approved at once here,
    // since payment for priced items goes through ChargeForItem.
    if (purchaseType != PurchaseType::ADS) {
        if (onSuccess) onSuccess(true);
        return;
    }
    auto answer = [onSuccess](bool watched) {
        if (onSuccess) onSuccess(watched);
    };
    // The bound hook wins over AdsSystem, and exactly one of them is asked. Both get the same
    // `answer`, which tolerates an empty onSuccess. With neither, the request is still answered,
    // with false, so the requester isn't left waiting.
    if (ShowRewardedAd) {
        ShowRewardedAd(kInventoryPurchasePlacement, answer);
        return;
    }
    // Otherwise the shell's advert front, when the system scene has one.
    if (Ads::AdsSystem* ads = Ads::AdsSystem::Instance) {
        ads->ShowRewardedAd(Ads::AdPlacementType::InventoryPurchase, answer);
        return;
    }
    engine::Log::Warn("roster: no advert service; the item request is declined");
    answer(false);
}

void PlayerDataManager::OnInventoryLogEvent(InventoryType inventoryType, const std::string& itemId,
                                            PurchaseType purchaseType, int count) {
    if (AnalyticsInventoryLogEvent) AnalyticsInventoryLogEvent(inventoryType, itemId, purchaseType, count);
}

void PlayerDataManager::LoadInventory() {
    InventoryManager* inventory = InventoryManager::Instance;
    PlayerRepository* repository = PlayerRepository::Instance;
    if (!inventory || !repository) return;
    // Binding comes before LoadSaveData, so that events the model raises from then on reach the
    // relays.
    BindInventory();
    if (!repository->player) {
        engine::Log::Warn("roster: no current player; the inventory was not loaded");
        return;
    }
    std::shared_ptr<InventorySystem::InventorySaveData> data = repository->GetInventorySaveData();
    // Fresh defaults are used as they are; only an existing save is merged with the catalogue.
    if (!data || data->itemData.empty())
        data = inventory->GetDefaultData();
    else
        inventory->MergeWithCatalogue(*data);
    // Overrides are applied last, so the merge can't put catalogue prices back over them. The
    // repository and the model are then handed the same shared object, which is how a grant made
    // in the inventory ends up in the player document that PayForItem saves.
    InventoryManager::ApplyPriceOverrides(*data, remoteData);
    repository->InventoryUpdate(data);
    inventory->LoadSaveData(data);
}

} // namespace Kelvane
