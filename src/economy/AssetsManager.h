#pragma once
// The one place the match and the selection screens get their pictures and spawned objects: seat
// and pawn objects from templates, avatar and frame pictures by item id, pawn pictures by set and
// colour, the worn board's picture, dice pictures, colour-keyed badges and colours, and a pool of
// computer-player avatars that avoids repeats.
//
// Its content (computer avatars, pawn holders, battle badges, colours per pawn colour) is read from
// assets/content/assets_lookup.json when the component is created; the seat and pawn templates are
// functions the match scene sets (they build the object and return it).
#include "economy/ItemData.h"
#include "match/MatchTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Sprite.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Kelvane::GamePlay {
class Pawn;
class Player;
} // namespace Kelvane::GamePlay

namespace Kelvane {

struct BattleSpriteData {
    PawnColor color = PawnColor::NONE;
    engine::Sprite badgeIcon;
    engine::Sprite battleIcon;
};

struct GroupBackgroundColorData {
    PawnColor colorType = PawnColor::NONE;
    engine::Color color;
};

class AssetsManager : public engine::Service<AssetsManager> {
public:
    using Template = std::function<engine::GameObject*()>;

    Template seatTemplate; // builds a seat object carrying the seat component (GamePlay::Player)
    Template pawnTemplate; // builds a pawn object carrying the pawn component (GamePlay::Pawn)
    engine::Ref<engine::GameObject> m_PoolHolder;
    std::vector<engine::Sprite> m_BotAvatarList;
    std::vector<InventorySystem::PawnItemInfo> pawnHolderInfos;
    std::vector<BattleSpriteData> battleSpriteData;
    std::vector<GroupBackgroundColorData> groupBackgroundColors;

    std::vector<engine::Sprite> botAvatarList; // the pictures still to hand out

    // Reads the content file; false (logged; lists left empty) when it cannot be used.
    bool LoadContent(const std::string& path = DefaultContentPath());
    static std::string DefaultContentPath();

    // A new seat object at the origin with no rotation, under m_PoolHolder (keeping its local
    // layout), and its seat component. Null (logged) without a template, or when what the template
    // built has no seat component (that object is destroyed again).
    GamePlay::Player* GetNewPlayer();
    // A new pawn object at the origin with no rotation, unparented, and its pawn component; null
    // (logged) likewise.
    static GamePlay::Pawn* GetNewPawn();
    // Destroys the pawn's object.
    static void DestroyPawn(GamePlay::Pawn* pawn);

    // A computer player's avatar from the pool (no repeats until it is refilled), or the picture of
    // the avatar item with that id; empty (logged) when the item is missing.
    engine::Sprite GetAvatar(const std::string& itemId, bool isBotAvatar);
    engine::Sprite GetFrame(const std::string& itemId) const;
    // The worn pawn set, or null.
    std::shared_ptr<InventorySystem::PawnItemData> PawnItemData() const;
    engine::Sprite GetPawnIcon(const std::string& itemId, PawnColor color) const;
    engine::Sprite GetHolderSprite(PawnColor color) const;
    // The worn board's picture of that kind; empty when no board is worn or it lacks that kind.
    engine::Sprite GetBoardSprite(BoardType boardType, bool isBattleMode) const;
    std::optional<BattleSpriteData> GetBattleSpriteData(PawnColor color) const;
    // White (logged) for a colour the content does not list.
    engine::Color GetGroupBackgroundColor(PawnColor color) const;
    std::shared_ptr<InventorySystem::DiceItemData> GetDiceInfo(const std::string& itemId) const;
    // Appends every computer avatar to the pool again and shuffles it.
    void ResetAvatar();

    // The pool is refilled when a request finds this many pictures or fewer.
    static constexpr size_t kRefillAt = 9;

protected:
    void Awake() override;
};

} // namespace Kelvane
