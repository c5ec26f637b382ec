/*
 * Registers four preview scenes that show the game-over screen with made-up matches: a four-seat
 * ranking and a three-team ranking, each opening on either the ranking or the dice view. A scene
 * function draws the backdrop, creates the menu and fills a preview component with the match. That
 * component's Start then finds the menu through its Instance and shows it, so the menu has to
 * exist by then.
 */
#include "results/GameOverScenes.h"

#include "match/DiceRecord.h"
#include "match/PlayerData.h"
#include "match/SelectionData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "results/GameOverMenu.h"

#include <memory>
#include <vector>

namespace Kelvane::GamePlay {

namespace {

namespace ui = engine::ui;

// Sets no pictures; a caller wanting some must add them to the returned seat.
PlayerData Seat(const char* name, PawnColor color, bool ai, PlayerGroup group = PlayerGroup::NONE,
                int kills = 0) {
    PlayerData d;
    d.SetPlayerName(name);
    d.pawnColor = color;
    d.AI = ai;
    d.playerGroup = group;
    d.pawnKillCount = kills;
    return d;
}

// Shows the screen once the scene is up.
class GameOverPreview final : public engine::Component {
public:
    std::vector<PlayerData> ranking;
    std::shared_ptr<SelectionData> selection;
    bool win = true;
    DiceRecord dice;
    bool startWithDice = false;

protected:
    // Reads fields the scene functions assign after AddComponent returns, so it relies on running
    // later than that. Without a menu instance it does nothing.
    void Start() override {
        if (GameOverMenu* menu = GameOverMenu::Instance)
            menu->Show(
                ranking,
                [](bool again) {
                    engine::Log::Info("game over preview: {}", again ? "play again" : "lobby");
                },
                win, selection, dice);
        // Has to follow Show, which hands over the dice record; the dice view is unavailable
        // without one.
        if (GameOverMenu* menu = GameOverMenu::Instance; menu && startWithDice) menu->ShowDice(true);
    }
};

// A plausible match's rolls: per seat, the count of each face 1 to 6.
DiceRecord SampleDice(const std::vector<PlayerData>& ranking) {
    // Rows go by position in the ranking, not by colour, and columns are faces 1 to 6. The first
    // seat therefore gets nine ones and thirteen sixes, 58 rolls in all.
    static constexpr int kFaces[6][6] = {{9, 7, 11, 8, 10, 13}, {8, 12, 9, 10, 7, 9},  {11, 9, 8, 12, 10, 6},
                                         {7, 10, 12, 9, 11, 8}, {10, 8, 9, 7, 12, 11}, {9, 11, 10, 8, 9, 10}};
    DiceRecord record;
    // The limit of six matches the table's rows; further seats would get no rolls. Each count is
    // replayed as single rolls, with f + 1 turning the column into a face.
    for (size_t s = 0; s < ranking.size() && s < 6; ++s)
        for (int f = 0; f < 6; ++f)
            for (int n = 0; n < kFaces[s][f]; ++n)
                record.Add(ranking[s].pawnColor, f + 1);
    return record;
}

// Uses sorting order 0, below the menu's default of 40, so the screen covers this board.
void Backdrop() {
    ui::Canvas* c = ui::CreateCanvas("Board", 0);
    ui::Image* bg = ui::CreateImage("Background", &c->gameObject(), "art/background.svg",
                                    {ui::kCanvasWidth, ui::kCanvasHeight});
    bg->rectTransform().SetStretch();
    ui::CreateImage("Board", &c->gameObject(), "art/boards/board_four.svg", {1040, 1040}, {0, 0});
}

// The local seat, red and not AI, finishes second and `win` is false, so this previews a loss.
// Online play with one amount per seat lets the prize appear as well.
void RankingScene(bool dice) {
    Backdrop();
    GameOverMenu::Create();
    auto* preview = engine::GameObject::Create("Preview")->AddComponent<GameOverPreview>();
    preview->selection = std::make_shared<SelectionData>(4, PawnColor::RED);
    preview->selection->playerType = PlayerType::ONLINE;
    preview->selection->winAmounts = {6000, 2500, 1000, 0};
    preview->ranking = {Seat("Sofia Marin", PawnColor::BLUE, true), Seat("YOU", PawnColor::RED, false),
                        Seat("Liam Okafor", PawnColor::GREEN, true),
                        Seat("Mia Chen", PawnColor::YELLOW, true)};
    preview->win = false;
    preview->dice = SampleDice(preview->ranking);
    preview->startWithDice = dice;
}

// Seats of a team must stay next to each other, because the ranking is passed team by team. The
// kill counts fit the order: 5 + 2 = 7 for the first team, 3 + 1 = 4 for the second and 0 + 1 = 1
// for the last.
void TeamsScene(bool dice) {
    Backdrop();
    GameOverMenu::Create();
    auto* preview = engine::GameObject::Create("Preview")->AddComponent<GameOverPreview>();
    preview->selection = std::make_shared<SelectionData>(6, PawnColor::RED);
    preview->selection->playerType = PlayerType::COMPUTER;
    preview->selection->isTeam = true;
    preview->selection->gameMode = GameMode::BATTLE;
    preview->ranking = {Seat("YOU (A)", PawnColor::RED, false, PlayerGroup::TEAM_A, 5),
                        Seat("GREEN (A)", PawnColor::GREEN, true, PlayerGroup::TEAM_A, 2),
                        Seat("BLUE (B)", PawnColor::BLUE, true, PlayerGroup::TEAM_B, 3),
                        Seat("PINK (B)", PawnColor::PINK, true, PlayerGroup::TEAM_B, 1),
                        Seat("YELLOW (C)", PawnColor::YELLOW, true, PlayerGroup::TEAM_C, 0),
                        Seat("PURPLE (C)", PawnColor::PURPLE, true, PlayerGroup::TEAM_C, 1)};
    preview->win = true;
    preview->dice = SampleDice(preview->ranking);
    preview->startWithDice = dice;
}

} // namespace

// The dice scenes open on the dice view of the same matches.
void RegisterGameOverScenes() {
    engine::SceneManager::Register("GameOver", [](engine::Scene&) { RankingScene(false); });
    engine::SceneManager::Register("GameOverDice", [](engine::Scene&) { RankingScene(true); });
    engine::SceneManager::Register("GameOverTeams", [](engine::Scene&) { TeamsScene(false); });
    engine::SceneManager::Register("GameOverTeamsDice", [](engine::Scene&) { TeamsScene(true); });
}

} // namespace Kelvane::GamePlay
