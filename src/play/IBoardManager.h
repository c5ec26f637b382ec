#pragma once
// The board of a match scene as the match sees it: seat list, colour paths, pawn houses, seat
// panels and board labels, looked up by colour or seat place. BoardManager is the one board of
// every board scene; the match reaches it through GameplayController.
#include "match/BoardData.h"
#include "match/MatchTypes.h"
#include "match/PointData.h"
#include "match/SelectionData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Sprite.h"

#include <vector>

namespace engine {
class Transform;
}

namespace Kelvane::GamePlay {

class BoardInfo;
class Pawn;
class PawnHouse;
class PlayerUI;
struct PlayerData;

class IBoardManager : public engine::Component {
public:
    float PawnScaleSize = 1.0f;
    float activePawnRadius = 0.12f;
    float defaultPawnRadius = 0.05f;
    int lastPointIndex = -1;
    Kelvane::BoardType BoardType = Kelvane::BoardType::NONE;
    engine::Transform* PawnHolder = nullptr;
    engine::Event<PlayerPosition> OnProfileViewEvent;

    virtual void SetupBoard(bool isBattleMode) = 0;
    virtual PointData* GetPointData(PawnColor pawnColor) = 0;
    virtual PawnHouse* GetPawnHouse(PawnColor pawnColor) = 0;
    virtual BoardInfo* GetBoardInfo(PlayerPosition playerPosition) = 0;
    // The board shows labels at all (a headless board has none to keep up to date).
    virtual bool HasBoardInfo() const { return true; }
    virtual void PawnWinParticlePlay() = 0;
    virtual void SetActivePawnHouse(PawnColor pawnColor, bool active) = 0;
    virtual std::vector<BoardData>& GetBoardDatas(const SelectionData& selectionData) = 0;
    virtual void PlayerUiSetActive(bool isActive, const PlayerData& playerData, bool isFlip) = 0;
    virtual void PlayerUiSetActive(bool isActive) = 0;
    virtual PlayerUI* GetPlayerUI(PlayerPosition playerPosition, bool isInput) = 0;
    virtual void DeathPointsSetActive(bool isActive, PawnColor pawnColor) = 0;

    virtual void SetSprite(const engine::Sprite& sprite) = 0;
    void Init(const engine::Sprite& boardSprite, bool isBattleMode);
    virtual void SearchTimerActive(bool isActive) = 0;
    // The emoji menu of the local player is switched on by Init (it stays hidden until asked for).
    virtual void EmojiManagerSetActive(bool /*active*/) {}
    // Told of every pawn the match creates on this board (a drawn board dresses it).
    virtual void PawnCreated(Pawn& /*pawn*/) {}
};

} // namespace Kelvane::GamePlay
