/*
 * Loads the lookup lists from JSON and answers picture, colour and object requests from them or
 * from the inventory. Creation loads the lists first and then fills the computer avatar pool from
 * m_BotAvatarList, so that order matters. The loaded lists stay unchanged by lookups, while
 * botAvatarList shrinks with each computer avatar handed out and is topped up from the loaded one.
 * Lookups by item id or worn item go through InventoryManager::Instance at call time and give an
 * empty result when there is no inventory.
 */
#include "economy/AssetsManager.h"

#include "economy/FieldReader.h"
#include "economy/InventoryManager.h"
#include "economy/ShuffleList.h"
#include "match/Pawn.h"
#include "match/Player.h"
#include "platform/core/DataPaths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/AtomicFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

namespace Kelvane {

namespace {

using InventorySystem::InventoryManager;
using InventorySystem::InventoryType;

// "#RRGGBB" or "#RRGGBBAA".
std::optional<engine::Color> ParseColor(const std::string& text) {
    // Seven characters are '#' plus six digits, nine add two for alpha; so at most eight hex
    // digits reach strtoul and the value fits in 32 bits.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    char* end = nullptr;
    const unsigned long v = std::strtoul(text.c_str() + 1, &end, 16);
    // strtoul stops at the first character that is not a hex digit, so "#12G456" leaves end on the
    // 'G' and is rejected.
    if (*end != '\0') return std::nullopt;
    return engine::Color::Hex(static_cast<uint32_t>(v), text.size() == 9);
}

// The component of what a template built; a built object without one is destroyed again.
template <class T> T* Spawned(engine::GameObject* object, const char* what) {
    if (!object) {
        engine::Log::Error("asset lookup: the {} template built nothing", what);
        return nullptr;
    }
    if (T* component = object->GetComponent<T>()) return component;
    // Logged before Destroy because the message reads the object's name.
    engine::Log::Error("asset lookup: the {} template built {} without a {} component", what, object->name(),
                       what);
    engine::GameObject::Destroy(object);
    return nullptr;
}

// Sets position and rotation relative to the parent, so call it after any SetParent. Scale stays
// as the template made it.
void Place(engine::GameObject* object) {
    object->transform().SetLocalPosition({0, 0, 0});
    object->transform().SetLocalEulerAngles({0, 0, 0});
}

} // namespace

void AssetsManager::Awake() {
    LoadContent();
    ResetAvatar();
}

std::string AssetsManager::DefaultContentPath() {
    return engine::DataPaths::Assets() + "/content/assets_lookup.json";
}

bool AssetsManager::LoadContent(const std::string& path) {
    // Cleared before reading, so a failed reload leaves these lists empty instead of keeping old
    // content. The pool botAvatarList is not touched here; only ResetAvatar adds to it.
    m_BotAvatarList.clear();
    pawnHolderInfos.clear();
    battleSpriteData.clear();
    groupBackgroundColors.clear();
    std::optional<std::string> text = engine::AtomicFile::Read(path);
    // Parsing with exceptions off yields a discarded value for broken JSON, the same value used
    // for an unreadable file. Neither is an object, so both end in the one failure branch below,
    // as does valid JSON with another root type.
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false)
                            : nlohmann::json(nlohmann::json::value_t::discarded);
    if (!j.is_object()) {
        engine::Log::Error("asset lookup: {} could not be used; no computer avatars, holders or badges",
                           path);
        return false;
    }
    FieldReader root(j, "asset lookup");
    // Returns a reference into j, or to a static empty array that outlives the call, so the loops
    // below can iterate it directly. A missing list is reported and simply yields no entries.
    auto list = [&](const char* key) -> const nlohmann::json& {
        static const nlohmann::json kEmpty = nlohmann::json::array();
        const nlohmann::json* v = root.Find(key);
        if (v && v->is_array()) return *v;
        root.Problem(fmt::format("{} is missing or not a list", key));
        return kEmpty;
    };
    for (const auto& e : list("botAvatars"))
        if (e.is_string()) m_BotAvatarList.emplace_back(e.get<std::string>());
    // Entries whose colour comes out as NONE are dropped without a log line. Duplicates are kept,
    // but GetHolderSprite scans from the front, so the first one wins.
    for (const auto& e : list("pawnHolders")) {
        FieldReader r(e, "pawn holder");
        InventorySystem::PawnItemInfo info{ParsePawnColor(r.String("color", "NONE")), r.String("icon", "")};
        if (info.color != PawnColor::NONE) pawnHolderInfos.push_back(info);
    }
    for (const auto& e : list("battleSprites")) {
        FieldReader r(e, "battle badge");
        BattleSpriteData data{ParsePawnColor(r.String("color", "NONE")), r.String("badgeIcon", ""),
                              r.String("battleIcon", "")};
        if (data.color != PawnColor::NONE) battleSpriteData.push_back(data);
    }
    for (const auto& e : list("groupBackgroundColors")) {
        FieldReader r(e, "group colour");
        const PawnColor color = ParsePawnColor(r.String("colorType", "NONE"));
        const std::string hex = r.String("color", "");
        // Needs both a readable colour value and a real pawn colour; otherwise the whole entry is
        // logged and the loop goes on.
        if (auto c = ParseColor(hex); c && color != PawnColor::NONE)
            groupBackgroundColors.push_back({color, *c});
        else
            r.Problem(fmt::format("skipped {}", e.dump()));
    }
    // True means the root object was usable; individual lists may still be missing or have skipped
    // entries.
    return true;
}

GamePlay::Player* AssetsManager::GetNewPlayer() {
    if (!seatTemplate) {
        engine::Log::Error("asset lookup: no seat template");
        return nullptr;
    }
    GamePlay::Player* seat = Spawned<GamePlay::Player>(seatTemplate(), "seat");
    if (!seat) return nullptr;
    // Without a pool holder the seat keeps whatever parent the template gave it.
    if (engine::GameObject* holder = m_PoolHolder.Get())
        seat->transform().SetParent(&holder->transform(), false);
    Place(&seat->gameObject());
    return seat;
}

// Static, so it reaches the template through Instance and also fails, with the same log line, when
// no manager exists.
GamePlay::Pawn* AssetsManager::GetNewPawn() {
    AssetsManager* self = Instance;
    if (!self || !self->pawnTemplate) {
        engine::Log::Error("asset lookup: no pawn template");
        return nullptr;
    }
    GamePlay::Pawn* pawn = Spawned<GamePlay::Pawn>(self->pawnTemplate(), "pawn");
    if (!pawn) return nullptr;
    // Once detached, the pawn's local position equals its world position, so Place puts it at the
    // world origin.
    if (pawn->gameObject().Parent()) pawn->transform().SetParent(nullptr, false);
    Place(&pawn->gameObject());
    return pawn;
}

void AssetsManager::DestroyPawn(GamePlay::Pawn* pawn) {
    if (pawn) engine::GameObject::Destroy(&pawn->gameObject());
}

engine::Sprite AssetsManager::GetAvatar(const std::string& itemId, bool isBotAvatar) {
    // Runs before the branch, so requests for an item's avatar can refill the pool too. With 20
    // loaded avatars, 11 picks leave 9; the next request adds 20, making 29 with those 9 present
    // twice.
    if (botAvatarList.size() <= kRefillAt) ResetAvatar();
    if (isBotAvatar) {
        // Still empty after a refill only if no computer avatars were loaded.
        if (botAvatarList.empty()) return {};
        // Relies on Range leaving out its upper bound: with 12 pictures the index has to stay
        // within 0 to 11.
        const size_t at =
            static_cast<size_t>(engine::Random::Range(0, static_cast<int>(botAvatarList.size())));
        // Copied out first, because erase removes the element from the pool.
        engine::Sprite picked = botAvatarList[at];
        botAvatarList.erase(botAvatarList.begin() + static_cast<std::ptrdiff_t>(at));
        return picked;
    }
    InventoryManager* inventory = InventoryManager::Instance;
    // A missing inventory and an unknown id both become a null item and share the warning below.
    auto item = inventory ? inventory->GetItemData(InventoryType::AVATAR, itemId) : nullptr;
    if (!item) {
        engine::Log::Warn("GetItemById  : {}", itemId);
        return {};
    }
    return item->preview;
}

engine::Sprite AssetsManager::GetFrame(const std::string& itemId) const {
    InventoryManager* inventory = InventoryManager::Instance;
    auto item = inventory ? inventory->GetItemData(InventoryType::FRAME, itemId) : nullptr;
    return item ? item->preview : engine::Sprite{};
}

std::shared_ptr<InventorySystem::PawnItemData> AssetsManager::PawnItemData() const {
    InventoryManager* inventory = InventoryManager::Instance;
    if (!inventory) return nullptr;
    // The cast gives null both when nothing is selected and when the item is of another type.
    return std::dynamic_pointer_cast<InventorySystem::PawnItemData>(
        inventory->GetSelectedItem(InventoryType::PAWN));
}

engine::Sprite AssetsManager::GetPawnIcon(const std::string& itemId, PawnColor color) const {
    InventoryManager* inventory = InventoryManager::Instance;
    if (!inventory) return {};
    auto set = std::dynamic_pointer_cast<InventorySystem::PawnItemData>(
        inventory->GetItemData(InventoryType::PAWN, itemId));
    return set ? set->GetPawnIcon(color) : engine::Sprite{};
}

engine::Sprite AssetsManager::GetHolderSprite(PawnColor color) const {
    for (const auto& info : pawnHolderInfos)
        if (info.color == color) return info.icon;
    engine::Log::Warn("asset lookup: no pawn holder picture for {}", ToString(color));
    return {};
}

engine::Sprite AssetsManager::GetBoardSprite(BoardType boardType, bool isBattleMode) const {
    InventoryManager* inventory = InventoryManager::Instance;
    if (!inventory) return {};
    auto board = std::dynamic_pointer_cast<InventorySystem::BoardItemData>(
        inventory->GetSelectedItem(InventoryType::BOARD));
    return board ? board->GetBoardSprite(boardType, isBattleMode) : engine::Sprite{};
}

// Unlike the holder and group colour lookups, a miss is not logged; the caller sees it as nullopt.
std::optional<BattleSpriteData> AssetsManager::GetBattleSpriteData(PawnColor color) const {
    for (const auto& data : battleSpriteData)
        if (data.color == color) return data;
    return std::nullopt;
}

engine::Color AssetsManager::GetGroupBackgroundColor(PawnColor color) const {
    for (const auto& data : groupBackgroundColors)
        if (data.colorType == color) return data.color;
    engine::Log::Warn("asset lookup: no group colour for {}", ToString(color));
    return engine::Color::White();
}

std::shared_ptr<InventorySystem::DiceItemData> AssetsManager::GetDiceInfo(const std::string& itemId) const {
    InventoryManager* inventory = InventoryManager::Instance;
    if (!inventory) return nullptr;
    return std::dynamic_pointer_cast<InventorySystem::DiceItemData>(
        inventory->GetItemData(InventoryType::DICE, itemId));
}

// Appends without clearing, so pictures still waiting stay in the pool; shuffling afterwards mixes
// them with the new ones.
void AssetsManager::ResetAvatar() {
    botAvatarList.insert(botAvatarList.end(), m_BotAvatarList.begin(), m_BotAvatarList.end());
    ShuffleList::Shuffle(botAvatarList);
}

} // namespace Kelvane
