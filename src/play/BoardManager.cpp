/*
 * Runs the drawn side of a board: its paths, yards, seat labels, player panels, pawn bubbles and
 * win effect. Adopt takes over a built board's lists, and Init then sets up the paths, hides the
 * panels and sets the picture. GetBoardDatas picks the seat layout for a selection and turns the
 * board; label lookup on the larger boards depends on the seats it stores. During play, callers
 * ask for points, yards, labels and panels by colour or place and get null when there is none.
 */
#include "play/BoardManager.h"

#include "board/BoardDataHelper.h"
#include "match/Pawn.h"
#include "match/PlayerData.h"
#include "match/Point.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/UiFactory.h"
#include "play/BoardInfo.h"
#include "play/Dice.h"
#include "play/PawnHouse.h"
#include "play/PawnView.h"
#include "play/PlayerUI.h"
#include "play/WinParticles.h"
#include "play/emoji/EmojiManager.h"
#include "play/emoji/EmojiPin.h"
#include <fmt/format.h>

namespace Kelvane::GamePlay {

void IBoardManager::Init(const engine::Sprite& boardSprite, bool isBattleMode) {
    SetupBoard(isBattleMode);
    PlayerUiSetActive(false);
    SetSprite(boardSprite);
    EmojiManagerSetActive(true);
}

void BoardManager::Adopt(BuiltBoard board) {
    built = std::move(board);
    CommonPoints = built.CommonPoints;
    PointDatas = built.PointDatas;
    lastPointIndex = built.lastPointIndex;
    activePawnRadius = built.activePawnRadius;
    defaultPawnRadius = built.defaultPawnRadius;
    BoardType = built.boardType;
}

// Passes each panel's profile event on as the board's own, so listeners need only the board.
// Panels must be in the list by now: one added later is not subscribed.
void BoardManager::Start() {
    for (PlayerUI* ui : PlayerUIList)
        if (ui)
            ui->OnProfileViewEvent.Subscribe(this,
                                             [this](PlayerPosition p) { OnProfileViewEvent.Invoke(p); });
}

float BoardManager::BoardRotationZ() const {
    return BoardImage ? BoardImage->localEulerAngles().z : 0.0f;
}

void BoardManager::SetupBoard(bool isBattleMode) {
    // The path building is shared with the headless board: hand our lists to it and take them back.
    built.CommonPoints = CommonPoints;
    built.PointDatas = std::move(PointDatas); // taken back below
    built.lastPointIndex = lastPointIndex;
    built.SetupBoard(isBattleMode);
    PointDatas = built.PointDatas;
}

// Refreshes the death points from the yard and the radii from the board on each call, so later
// changes to either reach the caller. The pointer leads into PointDatas, whose contents SetupBoard
// replaces, so do not keep it across that call.
PointData* BoardManager::GetPointData(PawnColor pawnColor) {
    for (PointData& data : PointDatas) {
        if (data.PawnColor != pawnColor) continue;
        if (PawnHouse* house = GetPawnHouse(pawnColor)) data.DeathPoints = house->DeathPoints;
        data.SetRadius(activePawnRadius, defaultPawnRadius);
        return &data;
    }
    return nullptr;
}

PawnHouse* BoardManager::GetPawnHouse(PawnColor pawnColor) {
    for (PawnHouse* house : PawnHouses)
        if (house && house->PawnColor == pawnColor) return house;
    return nullptr;
}

// On four-player and mini boards a label is tied to a place. On the others it is tied to a colour,
// so the place is first turned into a colour through BoardDatas; before GetBoardDatas has filled
// that list the answer may be null.
BoardInfo* BoardManager::GetBoardInfo(PlayerPosition playerPosition) {
    if (BoardInfoes.empty()) return nullptr;
    if (BoardType == Kelvane::BoardType::FOUR_PLAYER || BoardType == Kelvane::BoardType::MINI) {
        for (BoardInfo* info : BoardInfoes)
            if (info && info->playerPosition == playerPosition) return info;
        return nullptr;
    }
    for (const BoardData& seat : BoardDatas) {
        if (seat.playerPosition != playerPosition) continue;
        for (BoardInfo* info : BoardInfoes)
            if (info && info->pawnColor == seat.pawnColor) return info;
        return nullptr;
    }
    return nullptr;
}

void BoardManager::PawnWinParticlePlay() {
    if (!ParticleSystem) return;
    Invoke(
        [this] {
            // Tested again because the effect may have been cleared during the delay.
            if (ParticleSystem) ParticleSystem->Play();
        },
        kParticleDelay);
}

void BoardManager::SetActivePawnHouse(PawnColor pawnColor, bool active) {
    // Twice a roll. With nothing drawn a yard goes dark at its first switch and then has nothing
    // to change: once every yard of the list is dark, the switches are answered here.
    if (engine::World::NothingDrawn() && darkYards_ == PawnHouses.size() && darkYards_ > 0) return;
    SwitchYards(pawnColor, active);
}

// (kept out of the answer above, which then needs no registers saved)
[[gnu::noinline]] void BoardManager::SwitchYards(PawnColor pawnColor, bool active) {
    size_t dark = 0;
    // At most the yards of the given colour light up; all others go dark, and with active false
    // every yard does. A null entry is not counted, so a list that holds one never reaches the
    // full count and always takes this path.
    for (PawnHouse* house : PawnHouses)
        if (house) {
            house->SetActive(active && house->PawnColor == pawnColor);
            dark += house->Dark() ? 1 : 0;
        }
    // Zeroed while things are drawn, so that when drawing stops again the yards have to go dark
    // anew before the short answer applies.
    darkYards_ = engine::World::NothingDrawn() ? dark : 0;
}

// When no layout fits the selection, the board is not turned and the former seats are returned.
// The reference is to the member itself, so the next call changes what the caller sees.
std::vector<BoardData>& BoardManager::GetBoardDatas(const SelectionData& selectionData) {
    const std::optional<PlayerBoardData> layout = BoardDataHelper::GetPlayerBoardData(
        selectionData.playerCount, selectionData.pawnColor, selectionData.isTeam);
    if (!layout) return BoardDatas;
    if (BoardImage) BoardImage->SetLocalEulerAngles({0, 0, layout->BoardRotationZ});
    BoardDatas = layout->BoardDatas;
    // Called last, so a listener that asks for the seats already gets the new ones.
    if (onBoardTurned) onBoardTurned(layout->BoardRotationZ);
    return BoardDatas;
}

// Meant to be called once per player: only the panel at the player's place is shown and dressed,
// and the others keep their visibility. The flip, however, is set anew on every panel, so the last
// call decides it for all.
void BoardManager::PlayerUiSetActive(bool isActive, const PlayerData& playerData, bool isFlip) {
    if (!isActive) {
        PlayerUiSetActive(false);
        return;
    }
    for (PlayerUI* ui : PlayerUIList) {
        if (!ui) continue;
        if (ui->playerPosition == playerData.playerPosition) {
            ui->SetActive(true);
            ui->SetProfile(playerData.profilePicture);
            ui->SetFrame(playerData.frameIcon);
            ui->SetPlayerGroup(playerData.playerGroup);
            if (ui->dice) {
                ui->dice->Setup(playerData.idleSprite, playerData.baseMap);
                ui->DiceRestyled();
            }
        }
        // Reset first, so a panel flipped for an earlier match does not stay so. With isFlip only
        // the top places turn, including the top centre on a six-player board.
        ui->SetFlip(false);
        if (isFlip) {
            const PlayerPosition p = ui->playerPosition;
            if (p == PlayerPosition::TOP_LEFT || p == PlayerPosition::TOP_RIGHT ||
                (BoardType == Kelvane::BoardType::SIX_PLAYER && p == PlayerPosition::TOP_CENTER))
                ui->SetFlip(true);
        }
    }
}

void BoardManager::PlayerUiSetActive(bool isActive) {
    for (PlayerUI* ui : PlayerUIList)
        if (ui) ui->SetActive(isActive);
}

PlayerUI* BoardManager::GetPlayerUI(PlayerPosition playerPosition, bool isInput) {
    // Asked at every roll: the panel found last time for the place is tried first.
    PlayerUI* found = nullptr;
    const auto place = size_t(playerPosition);
    // The remembered index is only a hint: it is checked against the list's size and the panel's
    // present place, so a changed list leads to a new search, not a wrong panel.
    if (place < panelAt_.size() && panelAt_[place] < PlayerUIList.size()) {
        PlayerUI* ui = PlayerUIList[panelAt_[place]];
        if (ui && ui->playerPosition == playerPosition) found = ui;
    }
    if (!found)
        for (size_t i = 0; i < PlayerUIList.size(); ++i)
            if (PlayerUI* ui = PlayerUIList[i]; ui && ui->playerPosition == playerPosition) {
                found = ui;
                if (place < panelAt_.size()) panelAt_[place] = i;
                break;
            }
    // Input moves to the found panel and is taken from all others. If none was found, the input
    // state is left alone.
    if (found && isInput)
        for (PlayerUI* ui : PlayerUIList)
            if (ui) ui->SetInputActive(ui == found);
    return found;
}

// PawnColor::NONE stands for every yard here.
void BoardManager::DeathPointsSetActive(bool isActive, PawnColor pawnColor) {
    for (PawnHouse* house : PawnHouses) {
        if (!house || (pawnColor != PawnColor::NONE && house->PawnColor != pawnColor)) continue;
        for (Point* slot : house->DeathPoints)
            if (slot) slot->gameObject().SetActive(isActive);
    }
}

void BoardManager::SetSprite(const engine::Sprite& sprite) {
    if (boardPicture) boardPicture->SetSprite(sprite);
}

void BoardManager::SearchTimerActive(bool isActive) {
    if (searchTimerHook) searchTimerHook(isActive);
}

void BoardManager::PawnCreated(Pawn& pawn) {
    if (!pawnPictures) return;
    PawnView::Attach(pawn);
    // The pawn's emoji bubble: a small canvas of its own that stands on the pawn and keeps the same
    // size on the screen whatever the board's cell size (one widget unit is one canvas pixel).
    engine::GameObject* viewRoot = pawn.m_PawnImage ? pawn.m_PawnImage->Parent() : nullptr;
    if (!viewRoot) return;
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas("EmojiCanvas", kEmojiSortingOrder, viewRoot);
    canvas->renderMode = engine::ui::RenderMode::World;
    if (auto* rect = engine::ui::RectTransform::Of(canvas->gameObject())) rect->SetSizeDelta({200, 200});
    const float viewScale = viewRoot->transform().lossyScale().x;
    // Cancels the view's own scale: at a view scale of 0.5 this gives 0.02, and 0.02 * 0.5 = 0.01
    // whatever the cell size. A zero scale falls back to 1 to avoid the division.
    const float scale = viewScale > 0 ? 0.01f / viewScale : 1.0f;
    canvas->transform().SetLocalScale(scale);
    // Just above the pawn's head (the picture is 100 view units tall, standing on its point).
    const float head = 78.0f / scale;
    // The offset is in canvas units, hence the division above: 78 view units at a scale of 0.02
    // are 3900 canvas units.
    EmojiSystem::EmojiPin* pin =
        EmojiSystem::EmojiPin::Create(&canvas->gameObject(), {0, head}, kEmojiPinSize);
    // The pawn's hooks hold this reference and ask it at each call, so showing or hiding after the
    // pin is gone does nothing.
    engine::Ref<EmojiSystem::EmojiPin> ref(pin);
    pawn.EmojiPin.onShow = [ref](const std::vector<EmojiSystem::EmojiType>& types) {
        if (EmojiSystem::EmojiPin* p = ref.Get()) p->Show(types);
    };
    pawn.EmojiPin.onHide = [ref] {
        if (EmojiSystem::EmojiPin* p = ref.Get()) p->Hide();
    };
}

void BoardManager::EmojiManagerSetActive(bool active) {
    if (emojiManager) emojiManager->SetActive(active);
}

} // namespace Kelvane::GamePlay
