#pragma once
// The board of a board scene: the picture, the shared track, the per-colour point sets, the pawn
// houses, the seat panels, the board labels and the pawn-home particles. The scene builder
// (MatchScene) fills the scene parts in; the match drives it through IBoardManager.
#include "board/BoardBuilder.h"
#include "play/IBoardManager.h"

#include <array>
#include <functional>
#include <vector>

namespace engine::ui {
class SpriteRenderer;
}

namespace EmojiSystem {
class EmojiManager;
}

namespace Kelvane::GamePlay {

class Point;
class WinParticles;

class BoardManager : public IBoardManager {
public:
    static constexpr float kParticleDelay = 0.3f;
    // The pawns' emoji bubbles: canvas pixels wide, and drawn over the board, under the seat panels.
    static constexpr float kEmojiPinSize = 120;
    static constexpr int kEmojiSortingOrder = -1;

    // Scene parts.
    engine::Transform* BoardImage = nullptr;            // turned by the layout angle (points with it)
    engine::ui::SpriteRenderer* boardPicture = nullptr; // the picture (none without pictures)
    std::vector<PlayerUI*> PlayerUIList;
    WinParticles* ParticleSystem = nullptr;
    std::vector<BoardData> BoardDatas;
    std::vector<Point*> CommonPoints;
    std::vector<PointData> PointDatas;
    std::vector<PawnHouse*> PawnHouses;
    std::vector<BoardInfo*> BoardInfoes;
    BuiltBoard built; // the points as the builder made them

    // The search timer of the scene (forwarded to when the board has one).
    std::function<void(bool)> searchTimerHook;
    // The local player's emoji menu (switched off: it hides itself); none on a board without pictures.
    EmojiSystem::EmojiManager* emojiManager = nullptr;

    // Takes the points of a built board (CommonPoints, PointDatas, lastPointIndex, radii).
    void Adopt(BuiltBoard board);
    // The current turn of the picture (degrees about the view axis).
    float BoardRotationZ() const;

    void SetupBoard(bool isBattleMode) override;
    PointData* GetPointData(PawnColor pawnColor) override;
    PawnHouse* GetPawnHouse(PawnColor pawnColor) override;
    BoardInfo* GetBoardInfo(PlayerPosition playerPosition) override;
    bool HasBoardInfo() const override { return !BoardInfoes.empty(); }
    void PawnWinParticlePlay() override;
    void SetActivePawnHouse(PawnColor pawnColor, bool active) override;
    std::vector<BoardData>& GetBoardDatas(const SelectionData& selectionData) override;
    void PlayerUiSetActive(bool isActive, const PlayerData& playerData, bool isFlip) override;
    void PlayerUiSetActive(bool isActive) override;
    PlayerUI* GetPlayerUI(PlayerPosition playerPosition, bool isInput) override;
    void DeathPointsSetActive(bool isActive, PawnColor pawnColor) override;
    void SetSprite(const engine::Sprite& sprite) override;
    void SearchTimerActive(bool isActive) override;
    void EmojiManagerSetActive(bool active) override;
    void PawnCreated(Pawn& pawn) override;
    bool pawnPictures = false; // dress every pawn with its pictures

    // A hook the board calls after it turned (the scene places labels and panels by it).
    std::function<void(float rotationZ)> onBoardTurned;

protected:
    void Start() override;

private:
    // Where each seat place's panel was last found in PlayerUIList (checked before it is used).
    std::array<size_t, 7> panelAt_{};
    // With nothing drawn: how many yards the last switch left dark (0 once something is drawn).
    size_t darkYards_ = 0;
    void SwitchYards(PawnColor pawnColor, bool active);
};

} // namespace Kelvane::GamePlay
