/*
 * Plugs a results card into the match's game-over hooks and fills it with one row per ranked seat.
 * Build makes the card once and leaves it hidden; Show then rebuilds the rows from the data it is
 * handed and pops the card up. Both buttons answer through the single callback that came with that
 * data, true for a replay and false for the lobby.
 */
#include "play/MatchResults.h"

#include "match/PositionString.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include <fmt/format.h>

namespace Kelvane::GamePlay {

using namespace engine::ui;
using engine::Color;

namespace {
// Tells this card's own hook from a foreign one, so a repeated Install is not stopped by the hook
// it set itself.
bool gInstalled = false;
}

void MatchResults::Install() {
    if (GameplayManager::seams.showGameOver && !gInstalled) return;
    gInstalled = true;
    GameplayManager::seams.showGameOver = [](const GameplayManager::GameOverData& data) {
        // The instance is looked up when the hook runs, not captured, so the hook does nothing
        // while no card exists.
        if (MatchResults* r = Instance) r->Show(data);
    };
    GameplayManager::seams.hideGameOver = [] {
        if (MatchResults* r = Instance) r->Hide();
    };
}

MatchResults* MatchResults::Build(engine::GameObject* canvas) {
    RectTransform* rect = CreateRect("MatchResults", canvas, {1080, 1920});
    auto* results = rect->gameObject().AddComponent<MatchResults>();
    Image* veil = CreatePanel("Veil", &rect->gameObject(), Color(0.04f, 0.03f, 0.16f, 0.72f), {1080, 2400});
    // Takes the clicks that miss the card, so they do not reach what lies beneath.
    veil->raycastTarget = true;
    Image* card = CreateImage("Card", &rect->gameObject(), "art/popup_panel.svg", {880, 1020}, {0, 20});
    card->raycastTarget = true;
    // This is the root, not the "Card" image: switching it hides or shows the veil along with the
    // panel.
    results->card_ = &rect->gameObject();
    Image* header = CreateImage("Header", &card->gameObject(), "art/popup_header.svg", {640, 150}, {0, 480});
    header->raycastTarget = false;
    Text* title =
        CreateText("Title", &header->gameObject(), "RESULT", 56, Color::White(), {600, 110}, {0, 8});
    title->SetAlignment(TextAnchor::MiddleCenter);
    title->SetBold(true);
    title->SetEffect(Text::Effect::Outline, Color::Hex(0x9c430a), 4);
    results->rows_ = &CreateRect("Rows", &card->gameObject(), {760, 700}, {0, 60})->gameObject();
    Button* again = CreateButton("PlayAgain", &card->gameObject(), "art/button_primary.svg", "PLAY AGAIN",
                                 {380, 120}, {-200, -400}, 40);
    Button* lobby = CreateButton("Lobby", &card->gameObject(), "art/button_secondary.svg", "LOBBY",
                                 {340, 120}, {210, -400}, 40);
    again->onClick.AddListener([results] {
        // Calls a copy, so the running function stays alive even if the callback replaces the
        // stored one or destroys this component.
        if (auto cb = results->onPlayAgain_) cb(true);
    });
    lobby->onClick.AddListener([results] {
        if (auto cb = results->onPlayAgain_) cb(false);
    });
    rect->gameObject().SetActive(false);
    return results;
}

bool MatchResults::Shown() const {
    return card_ && card_->activeSelf();
}

void MatchResults::Show(const GameplayManager::GameOverData& data) {
    onPlayAgain_ = data.onPlayAgain;
    if (!card_) return;
    for (engine::GameObject* row : rows_->Children())
        engine::GameObject::Destroy(row);
    // Rows are 100 high, which leaves gaps of 18. Six rows sit at 300, 182, 64, -54, -172 and
    // -290; the last ends at -340, just inside the 700-high holder (-350).
    const float step = 118;
    float y = 300;
    int place = 1;
    // The list must arrive in finishing order, since a seat's place is simply its position here.
    for (const PlayerData& p : data.winnerPlayerDatas) {
        Image* row = CreatePanel(fmt::format("Row{}", place), rows_,
                                 place == 1 ? Color::Hex(0xfff1a6) : Color::White(), {740, 100}, {0, y}, 30);
        row->raycastTarget = false;
        row->outlineWidth = 3;
        row->outlineColor = Color::Hex(0xc8d0f2);
        engine::GameObject* r = &row->gameObject();
        if (place <= 3) {
            Image* cup =
                CreateImage("Trophy", r, fmt::format("art/trophy_{}.svg", place), {80, 80}, {-310, 0});
            cup->raycastTarget = false;
        } else {
            Text* t = CreateText("Place", r, PositionString::GetText(place), 36, Color::Hex(0x2b2d5b),
                                 {100, 80}, {-310, 0});
            t->SetAlignment(TextAnchor::MiddleCenter);
            t->SetBold(true);
        }
        Image* pawn = CreateImage("Pawn", r, p.pawnIcon, {56, 72}, {-215, 0});
        pawn->raycastTarget = false;
        Text* name = CreateText("Name", r, p.PlayerName(), 40, Color::Hex(0x2b2d5b), {420, 80}, {50, 0});
        name->SetAlignment(TextAnchor::MiddleLeft);
        name->SetBold(true);
        Text* rank = CreateText("Rank", r, PositionString::GetText(place), 34, Color::Hex(0x5447d6),
                                {120, 80}, {300, 0});
        rank->SetAlignment(TextAnchor::MiddleCenter);
        rank->SetBold(true);
        y -= step;
        ++place;
    }
    card_->SetActive(true);
    // Reset on every call, so a card shown before grows from 0.6 again; OutBack overshoots full
    // size briefly before settling.
    card_->transform().SetLocalScale(0.6f);
    engine::tween::Scale(card_->transform(), 1.0f, 0.3f).SetEase(engine::tween::Ease::OutBack);
}

void MatchResults::Hide() {
    // Rows and callback stay until the next Show replaces them.
    if (card_) card_->SetActive(false);
}

} // namespace Kelvane::GamePlay
