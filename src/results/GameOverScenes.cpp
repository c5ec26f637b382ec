#include "results/GameOverScenes.h"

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

protected:
    void Start() override {
        if (GameOverMenu* menu = GameOverMenu::Instance)
            menu->Show(
                ranking,
                [](bool again) {
                    engine::Log::Info("game over preview: {}", again ? "play again" : "lobby");
                },
                win, selection);
    }
};

void Backdrop() {
    ui::Canvas* c = ui::CreateCanvas("Board", 0);
    ui::Image* bg = ui::CreateImage("Background", &c->gameObject(), "art/background.svg",
                                    {ui::kCanvasWidth, ui::kCanvasHeight});
    bg->rectTransform().SetStretch();
    ui::CreateImage("Board", &c->gameObject(), "art/boards/board_four.svg", {1040, 1040}, {0, 0});
}

} // namespace

void RegisterGameOverScenes() {
    engine::SceneManager::Register("GameOver", [](engine::Scene&) {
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
    });
    engine::SceneManager::Register("GameOverTeams", [](engine::Scene&) {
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
    });
}

} // namespace Kelvane::GamePlay
